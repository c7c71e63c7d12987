#pragma once
// The tag editor "Edit ID3 Tag": the learner types the ID3 values that the next MP3 files of the
// sound window get. It touches no file: "Ok" stores the values in the pending tag and closes;
// "Return" (and the close box) closes without storing. The boxes start empty at every opening.

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace brivola {

class ID3tag;

class FrmID3 : public QDialog {
    Q_OBJECT
public:
    // Stores into `target` (the process's pending tag unless given).
    explicit FrmID3(QWidget *parent = nullptr, ID3tag *target = nullptr);

    // "Ok".
    void ok();

    QLineEdit *txtTitle = nullptr;
    QLineEdit *txtAlbum = nullptr;
    QLineEdit *txtArtist = nullptr;
    QLineEdit *txtYear = nullptr;
    QComboBox *cmbGenre = nullptr;
    QLineEdit *txtComments = nullptr;
    QLineEdit *txtTrackNo = nullptr;
    QPushButton *cmdOk = nullptr;

private:
    ID3tag *m_target;
};

} // namespace brivola
