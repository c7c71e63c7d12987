/*
 * Reads and writes the system clipboard through Qt, behind a process-wide instance that can be
 * swapped and falls back to a built-in fake.
 */
#include "platform/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace brivola {

namespace {
FakeClipboard g_fake;
Clipboard *g_clipboard = nullptr;

const QMimeData *mime(QClipboard::Mode mode = QClipboard::Clipboard)
{
    // Qt's clipboard needs a QGuiApplication. Under a plain QCoreApplication, or before any
    // application exists, this yields null and the readers return empty strings.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return nullptr;
    return QGuiApplication::clipboard()->mimeData(mode);
}
} // namespace

Clipboard &Clipboard::instance() { return g_clipboard ? *g_clipboard : g_fake; }
void Clipboard::setInstance(Clipboard *clipboard) { g_clipboard = clipboard; }

QString QtClipboard::text() const
{
    const QMimeData *m = mime();
    return m && m->hasText() ? m->text() : QString();
}

QString QtClipboard::rtf() const
{
    const QMimeData *m = mime();
    if (!m)
        return {};
    // The same RTF travels under several type names; the first one present wins.
    for (const char *type : {"text/rtf", "application/rtf", "text/richtext"}) {
        const QString t = QString::fromLatin1(type);
        if (m->hasFormat(t))
            return QString::fromLatin1(m->data(t)); // RTF is 7-bit text with escapes
    }
    return {};
}

QString QtClipboard::html() const
{
    const QMimeData *m = mime();
    return m && m->hasHtml() ? m->html() : QString();
}

QString QtClipboard::selectionText() const
{
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()) || !QGuiApplication::clipboard()->supportsSelection())
        return {};
    const QMimeData *m = mime(QClipboard::Selection);
    return m && m->hasText() ? m->text() : QString();
}

void QtClipboard::setText(const QString &text)
{
    // mime() serves as the test for a reachable clipboard here; what it holds does not matter.
    if (mime())
        QGuiApplication::clipboard()->setText(text);
}

bool QtClipboard::ownedHere() const
{
    return QGuiApplication::clipboard()->ownsClipboard();
}

quint64 QtClipboard::changeCount() const
{
    static quint64 changes = 0;
    static bool counting = false;
    // Calls made before the GUI application exists return 0 and leave the flag unset, so a later
    // call can still connect. Once set, it prevents a second connection, which would count each
    // change twice.
    if (!counting && qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        counting = true;
        QObject::connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, [] { ++changes; });
    }
    return changes;
}

void QtClipboard::clear()
{
    if (mime())
        QGuiApplication::clipboard()->clear();
}

} // namespace brivola
