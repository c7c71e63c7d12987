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

class Id3TagWindow : public QDialog {
    Q_OBJECT
public:
    // Stores into `target` (the process's pending tag unless given).
    explicit Id3TagWindow(QWidget *parent = nullptr, ID3tag *target = nullptr);

    // "Ok".
    void ok();

private:
    QLineEdit *m_title = nullptr;
    QLineEdit *m_album = nullptr;
    QLineEdit *m_artist = nullptr;
    QLineEdit *m_year = nullptr;
    QComboBox *m_genre = nullptr;
    QLineEdit *m_comments = nullptr;
    QLineEdit *m_track = nullptr;
    QPushButton *m_ok = nullptr;

    ID3tag *m_target;
};

} // namespace brivola
