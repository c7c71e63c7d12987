#pragma once
// With BRIVOLA_SHOTS set to a folder, each window is saved there as a picture for a look.

#include <QString>
#include <QWidget>

namespace brivola::test {

inline void shot(QWidget *w, const QString &name)
{
    const QString folder = qEnvironmentVariable("BRIVOLA_SHOTS");
    if (!folder.isEmpty())
        w->grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

} // namespace brivola::test
