#pragma once
// The character information pop-up: one large label per character of the word on show and, for
// the chosen character, its translations, readings, radical and stroke counts. A borderless
// window of its own (no owner, so it stays when the dictionary closes); a click on a character
// shows that character's rows.

#include "dictionary/characterinfo.h"
#include "platform/database.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <array>

class QLabel;

namespace brivola {

class CharacterInfoWindow : public QWidget {
    Q_OBJECT
public:
    static inline const QString Caption = QStringLiteral("Info");
    static inline const QString Hint = QStringLiteral("Click on each character for more info.");
    static inline const QString CloseTip = QStringLiteral("Close");

    // Shows the pop-up for `codes` (each a character's `nummer`), creating it when it is not open
    // and filling it afresh when it is.
    static CharacterInfoWindow *showFor(const QStringList &codes, bool simplified);
    // The open pop-up, or nullptr.
    static CharacterInfoWindow *instance();

    explicit CharacterInfoWindow(QWidget *parent = nullptr);
    ~CharacterInfoWindow() override;

    // Rebuilds the labels (one per entry, empty for an unknown character) and shows entry 0.
    void setEntries(const QStringList &codes, bool simplified);
    // Shows the rows of entry `index` (nothing for an index without entry).
    void showCharInfo(int index);

    QString rowText(int row) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    Database m_characters;
    QStringList m_codes;
    QList<QLabel *> m_labels;
    std::array<QLabel *, CharacterInfo::RowCount> m_values{};
    QLabel *m_close = nullptr;
};

} // namespace brivola
