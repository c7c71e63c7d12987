#pragma once
// BackupWindow: backups of the word database, with one click or to a place the learner picks.

#include "shell/backup.h"

#include <QMainWindow>
#include <functional>
#include <optional>

namespace brivola {

class PictureBox;
class PictureButton;

class BackupWindow : public QMainWindow {
    Q_OBJECT
public:
    static constexpr const char *Caption = "Backup";
    static constexpr const char *OneClickCaption = "One click backup to default location";
    static constexpr const char *CustomCaption = "Click to create backup to custom location";
    static constexpr const char *HelpFile = "backups.rtf";

    explicit BackupWindow(QWidget *parent = nullptr);

    // Asks for the name of a custom backup, starting in `folder`; empty on cancel. Tests replace it.
    using SaveDialog = std::function<std::optional<QString>(QWidget *parent, const QString &folder)>;
    static void setSaveDialog(SaveDialog dialog);

    void oneClickBackup();
    void customBackup();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void report(const Backup::Result &result);
    void drawButtons();
    PictureBox *m_oneClickButton = nullptr;
    PictureBox *m_customButton = nullptr;
    PictureButton *m_oneClickFace = nullptr;
    PictureButton *m_customFace = nullptr;
};

} // namespace brivola
