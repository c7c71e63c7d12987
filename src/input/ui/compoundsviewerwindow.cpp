/*
 * Turns a character number into a listing: CompoundSearch looks the number up in the character and
 * word databases, and the text it builds fills a read-only box. Both databases are local to one
 * call, so between listings the window keeps just the text.
 */
#include "input/ui/compoundsviewerwindow.h"

#include "common/charcodelist.h"
#include "common/ui/twips.h"
#include "common/referencedatabases.h"
#include "input/compoundsearch.h"
#include "platform/database.h"
#include "common/ui/windowhabits.h"

#include <QMenuBar>
#include <QTextEdit>

namespace brivola {

CompoundsViewerWindow::CompoundsViewerWindow(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QString::fromLatin1(CompoundsViewerKey));
    setWindowTitle(CompoundTexts::Caption);
    // "Return" drops the window: the next listing starts from a fresh one.
    setAttribute(Qt::WA_DeleteOnClose);
    m_listing = new QTextEdit(this);
    m_listing->setObjectName(QStringLiteral("txtChinese"));
    m_listing->setReadOnly(true);
    m_listing->setPlaceholderText(CompoundTexts::ViewerEmpty);
    setCentralWidget(m_listing);
    resize(px(9525), px(6870));
    CentreWindow(this);
    menuBar()->addMenu(QStringLiteral("File"))->addAction(CompoundTexts::Return, this, [this] { close(); });
}

// A code above 32767 does not fit the signed parameter: 39640 arrives as -25896, and
// fromSigned16() converts it before the lookup. If either database fails to open, the text is
// built from an empty word list.
void CompoundsViewerWindow::GetCompounds(std::int16_t number)
{
    using Kind = ReferenceDatabases::Kind;
    QFont font = m_listing->font();
    font.setPointSize(20);
    m_listing->setFont(font);
    QList<ListedCompound> words;
    Database characters, dictionary;
    if (ReferenceDatabases::open(characters, Kind::Characters) && ReferenceDatabases::open(dictionary, Kind::Words))
        words = CompoundSearch(characters, dictionary).listing(fromSigned16(number));
    m_listing->setPlainText(CompoundSearch::listingText(words).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    // textCursor() returns a copy, so the move takes effect when it is set back.
    QTextCursor start = m_listing->textCursor();
    start.movePosition(QTextCursor::Start);
    m_listing->setTextCursor(start);
}

} // namespace brivola
