#pragma once
// With BRIVOLA_SHOTS set to a folder, each window is saved there as a picture for a look.

#include <QLineEdit>
#include <QString>
#include <QStringList>
#include <QWidget>

namespace brivola::test {

inline void shot(QWidget *w, const QString &name)
{
    const QString folder = qEnvironmentVariable("BRIVOLA_SHOTS");
    if (!folder.isEmpty())
        w->grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

// The read-only one-line boxes of `w` that show a text and are not scrolled to its start
// (a text longer than its box then shows only its end); `shown` counts the boxes with a text.
inline QStringList boxesNotAtStart(QWidget *w, int *shown)
{
    QStringList out;
    *shown = 0;
    for (QLineEdit *box : w->findChildren<QLineEdit *>())
        if (box->isReadOnly() && !box->text().isEmpty()) {
            ++*shown;
            if (box->cursorPosition() != 0)
                out << box->text();
        }
    return out;
}

} // namespace brivola::test
