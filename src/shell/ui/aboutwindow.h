#pragma once
// The about window: program name and version, the update check, the system information
// program, the maker's two links and the data licences.

#include <QDialog>
#include <functional>

class QLabel;
class QPushButton;

namespace brivola {

class HyperLink;

namespace AboutTexts {
inline constexpr const char *ProgramTitle = "Chinese Brivola Trainer";
inline constexpr const char *CaptionPrefix = "About ";
inline constexpr const char *SysInfoUnavailable = "System Information Is Unavailable At This Time";
inline constexpr const char *Attribution =
    "Dictionary data: CC-CEDICT, licensed under Creative Commons Attribution-ShareAlike 4.0 (CC BY-SA 4.0). "
    "Character data: the Unicode Han Database (Unihan), under the Unicode data licence.";
inline constexpr const char *Licences = "Licences...";
inline constexpr const char *NoLicenceTexts = "The licence texts are not in the program folder.";
} // namespace AboutTexts

class AboutWindow : public QDialog {
    Q_OBJECT
public:
    explicit AboutWindow(QWidget *parent = nullptr);

    // Asks the registered update check (see ProgramUpdates) for the newest version.
    void checkForUpdates();
    void StartSysInfo();
    void showLicences();

    // The system information programs looked for, in order.
    static QStringList sysInfoPrograms();
    // Starts a program detached; replaceable in tests. Returns false when it could not start.
    using Launcher = std::function<bool(const QString &program)>;
    static void setLauncher(Launcher launcher);
    // The licence texts of the program folder ("licenses" folder): file name and text.
    static QList<QPair<QString, QString>> licenceTexts();

private:
    QLabel *m_title = nullptr;
    QLabel *m_version = nullptr;
    QLabel *m_licences = nullptr;
    QPushButton *m_okButton = nullptr;
    QPushButton *m_updateButton = nullptr;
    QPushButton *m_sysInfoButton = nullptr;
    QPushButton *m_licencesButton = nullptr;
    HyperLink *m_forumLink = nullptr;
    HyperLink *m_homePageLink = nullptr;
};

} // namespace brivola
