/*
 * Catches pastes with one event filter on the application and carries them out itself. Paste keys
 * and middle clicks are handled and swallowed in the filter, while a context menu is rewired as it
 * is shown, so that its action comes back here later. All three routes end in pasteInto(), which
 * finds the text box, checks that it can be edited, reads the text and inserts it. Events that are
 * not a paste, or that concern a read-only box, go on to Qt unchanged.
 */
#include "common/ui/textboxpaste.h"

#include "platform/clipboard.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace brivola::TextBoxPaste {

namespace {

bool isTextBox(const QWidget *w)
{
    return qobject_cast<const QLineEdit *>(w) || qobject_cast<const QTextEdit *>(w) || qobject_cast<const QPlainTextEdit *>(w);
}

// The text box `object` is, or whose view it is (a text box's mouse events and context menu
// come to its view).
QWidget *textBoxOf(QObject *object)
{
    auto *w = qobject_cast<QWidget *>(object);
    if (!w)
        return nullptr;
    if (isTextBox(w))
        return w;
    // Only the viewport counts as the view: another child of the scroll area gives null.
    auto *area = qobject_cast<QAbstractScrollArea *>(w->parentWidget());
    return area && area->viewport() == w && isTextBox(area) ? area : nullptr;
}

bool editable(const QWidget *box)
{
    if (auto *line = qobject_cast<const QLineEdit *>(box))
        return !line->isReadOnly();
    // The interaction flag is what lets a user type, so a box made read-only through either
    // setReadOnly() or its flags is refused.
    if (auto *edit = qobject_cast<const QTextEdit *>(box))
        return edit->textInteractionFlags() & Qt::TextEditable;
    if (auto *plain = qobject_cast<const QPlainTextEdit *>(box))
        return plain->textInteractionFlags() & Qt::TextEditable;
    return false;
}

bool selectionPastes() { return QGuiApplication::clipboard()->supportsSelection(); }

// The standard context menu of a text box: its "Paste" pastes through the guard too. The menu
// is made anew each time (a line edit's is its child, a text box's the child of its view).
void guardMenu(QMenu *menu)
{
    static constexpr const char *Guarded = "brivolaPasteGuarded";
    QWidget *box = textBoxOf(menu->parentWidget());
    // The mark keeps a menu that is shown again from being rewired twice.
    if (!box || menu->property(Guarded).toBool())
        return;
    menu->setProperty(Guarded, true);
    auto *line = qobject_cast<QLineEdit *>(box);
    // A line edit's action is known by its translated text before the tab, so "&Paste" followed by
    // a tab and the shortcut still matches. The result of disconnect() decides the rest: the new
    // handler is added only where an old one was cut, so one click cannot paste twice.
    for (QAction *action : menu->actions()) {
        bool paste = false;
        if (line)
            paste = action->text().section(QLatin1Char('\t'), 0, 0) == QLineEdit::tr("&Paste")
                    && QObject::disconnect(action, nullptr, line, nullptr);
        else if (action->objectName() == QLatin1String("edit-paste"))
            paste = QObject::disconnect(action, &QAction::triggered, nullptr, nullptr);
        if (paste)
            QObject::connect(action, &QAction::triggered, box, [box] { pasteInto(box); });
    }
}

class Guard : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress: {
            auto *key = static_cast<QKeyEvent *>(event);
            if (!key->matches(QKeySequence::Paste))
                break;
            QWidget *box = textBoxOf(watched);
            // Keys are taken only at the box itself; a null box differs from the watched object
            // too, so editable() is not reached with it.
            if (box != watched || !editable(box))
                break;
            // Ctrl+Shift+Insert pastes the selection where there is one, as in Qt's boxes.
            const bool selection = selectionPastes() && key->key() == Qt::Key_Insert
                                   && key->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier);
            pasteInto(box, selection ? Source::Selection : Source::Clipboard);
            key->accept();
            // Returning true keeps the key from the box, whose own paste would otherwise follow.
            return true;
        }
        case QEvent::MouseButtonRelease: {
            auto *mouse = static_cast<QMouseEvent *>(event);
            if (mouse->button() != Qt::MiddleButton || !selectionPastes())
                break;
            QWidget *box = textBoxOf(watched);
            if (!box || !editable(box))
                break;
            // A line edit took the place of the click when the button went down; a text box takes
            // it now.
            if (auto *line = qobject_cast<QLineEdit *>(box))
                line->deselect();
            else if (auto *edit = qobject_cast<QTextEdit *>(box))
                edit->setTextCursor(edit->cursorForPosition(mouse->position().toPoint()));
            else if (auto *plain = qobject_cast<QPlainTextEdit *>(box))
                plain->setTextCursor(plain->cursorForPosition(mouse->position().toPoint()));
            // No text is selected at this point in any of the three kinds, so the paste adds at
            // the cursor and replaces nothing.
            pasteInto(box, Source::Selection);
            mouse->accept();
            return true;
        }
        case QEvent::Show:
            if (auto *menu = qobject_cast<QMenu *>(watched))
                guardMenu(menu);
            // The event goes on, so the menu still opens.
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void install()
{
    static Guard *guard = nullptr;
    // Without an application nothing is recorded, so a later call can still install the guard.
    if (guard || !qApp)
        return;
    guard = new Guard(qApp);
    qApp->installEventFilter(guard);
}

bool pasteInto(QWidget *target, Source source)
{
    QWidget *box = textBoxOf(target);
    if (!box || !editable(box))
        return false;
    const Clipboard &clipboard = Clipboard::instance();
    const QString text = source == Source::Selection ? clipboard.selectionText() : clipboard.text();
    if (auto *line = qobject_cast<QLineEdit *>(box)) {
        // Inserting an empty text deletes the selection: "abc" with "b" selected becomes "ac".
        // With neither text nor selection the line is left alone.
        if (!text.isEmpty() || line->hasSelectedText())
            line->insert(text);
        return true;
    }
    if (auto *edit = qobject_cast<QTextEdit *>(box)) {
        // HTML is asked for only when the box takes it; X11's selection is pasted as plain text.
        const QString html = source == Source::Clipboard && edit->acceptRichText() ? clipboard.html() : QString();
        if (!html.isEmpty())
            edit->insertHtml(html);
        else if (!text.isEmpty())
            edit->insertPlainText(text);
        edit->ensureCursorVisible();
        return true;
    }
    // The cast holds because textBoxOf() lets through three kinds and two have returned above.
    // Here an empty text leaves the selection standing, and the result is still true: it tells
    // that the box could take a paste, not that something was inserted.
    auto *plain = static_cast<QPlainTextEdit *>(box);
    if (!text.isEmpty())
        plain->insertPlainText(text);
    plain->ensureCursorVisible();
    return true;
}

} // namespace brivola::TextBoxPaste
