/*
 * Reads a tip file into a list of lines and keeps the number of one drawn at random. LoadTips()
 * fills the list and makes the first draw; ShowRandomTip() can then draw again from the same list.
 * The number counts from 1, and 0 means that nothing is drawn, for which currentTip() gives an
 * empty text.
 */
#include "shell/tips.h"

#include "platform/programfolder.h"
#include "platform/randomsource.h"
#include "platform/settingsstore.h"
#include "shell/tipsatstartup.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace brivola {

QString Tips::missingFileText()
{
    const QString name = QString::fromLatin1(FileName);
    return QStringLiteral("That the ") + name + QStringLiteral(" file was not found? ") + QStringLiteral("\r\n\r\n")
           + QStringLiteral("Create a text file named ") + name
           + QStringLiteral(" using NotePad with 1 tip per line. ")
           + QStringLiteral("Then place it in the same directory as the application. ");
}

QString Tips::filePath() { return ProgramFolder::file(QString::fromLatin1(FileName)); }

// A missing file leaves the tips loaded before untouched. True says that the file exists, not that
// it gave tips, so count() may still be 0.
bool Tips::LoadTips(const QString &fileName)
{
    if (fileName.isEmpty() || !QFileInfo(fileName).isFile())
        return false;
    m_tips.clear();
    m_current = 0;
    QFile file(fileName);
    if (file.open(QIODevice::ReadOnly)) {
        const QByteArray bytes = file.readAll();
        // The tips are UTF-8; a file saved in an older single-byte code page is read as Latin-1.
        QStringDecoder utf8(QStringDecoder::Utf8);
        QString text = utf8.decode(bytes);
        if (utf8.hasError())
            text = QString::fromLatin1(bytes);
        if (text.startsWith(QChar(0xFEFF)))
            text.remove(0, 1);
        // Pairs go first; otherwise each CR LF would become two line ends and put a blank tip
        // after every line.
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        // Every line is a tip, blank ones too; a line end at the very end closes the last tip.
        if (text.endsWith(QLatin1Char('\n')))
            text.chop(1);
        // Splitting an empty text would give one blank tip, so an empty file is kept apart and
        // gives none.
        if (!bytes.isEmpty())
            m_tips = text.split(QLatin1Char('\n'));
    }
    ShowRandomTip();
    return true;
}

void Tips::ShowRandomTip()
{
    if (m_tips.isEmpty())
        return;
    // With 4 tips a draw of 0.6 gives 3.4, cut to tip 3. The bounds below keep the number within
    // the list.
    const int n = int(RandomSource::instance().next() * double(m_tips.size()) + 1.0);
    m_current = qBound(1, n, int(m_tips.size()));
}

QString Tips::currentTip() const
{
    if (m_current < 1 || m_current > m_tips.size())
        return QString();
    return m_tips.at(m_current - 1);
}

// Stricter than TipsAtStartup::enabled(): a stored "2" or "yes" is false here but true there.
bool Tips::showAtStartup()
{
    const QString value = SettingsStore::get(QString::fromLatin1(TipsAtStartup::Section),
                                             QString::fromLatin1(TipsAtStartup::Key), QStringLiteral("1"));
    bool ok = false;
    return value.trimmed().toDouble(&ok) == 1.0 && ok;
}

} // namespace brivola
