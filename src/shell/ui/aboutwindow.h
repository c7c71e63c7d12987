#pragma once
// The about window: program name and version, the update check against the web service, the
// system information program, the maker's two links and the data licences.

#include "platform/http.h"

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

class frmAbout : public QDialog {
    Q_OBJECT
public:
    explicit frmAbout(QWidget *parent = nullptr, HttpTransport &transport = HttpTransport::instance());

    QLabel *lblTitle = nullptr;
    QLabel *lblVersion = nullptr;
    QLabel *lblLicences = nullptr;
    QPushButton *Command1 = nullptr;   // Check for updates
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdSysInfo = nullptr;
    QPushButton *cmdLicences = nullptr;
    HyperLink *Hyperlink1 = nullptr;   // forum
    HyperLink *Hyperlink2 = nullptr;   // home page

    void Command1_Click();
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
    HttpTransport &m_transport;
};

} // namespace brivola
