/*
 * Routes each message box request to the installed sink, or to a recording one when none is set.
 * Messages::show() cuts the text and fills in the title before the sink sees the message, so a
 * sink called directly gets neither.
 */
#include "platform/messages.h"

namespace brivola {

MessageAnswer RecordingMessageSink::show(const Message &message)
{
    messages.append(message);
    // Queued answers win over the defaults and are returned whatever buttons the message has.
    if (!answers.isEmpty())
        return answers.takeFirst();
    switch (message.buttons) {
    case MessageButtons::Ok:
    case MessageButtons::OkCancel:
        return MessageAnswer::Ok;
    default:
        return MessageAnswer::Yes;
    }
}

QStringList RecordingMessageSink::texts() const
{
    QStringList out;
    for (const Message &m : messages)
        out << m.text;
    return out;
}

namespace Messages {
namespace {
MessageSink *g_sink = nullptr;
RecordingMessageSink &fallback()
{
    static RecordingMessageSink s;
    return s;
}
} // namespace

QString applicationTitle() { return QStringLiteral("brivola"); }

void setSink(MessageSink *sink) { g_sink = sink; }

MessageSink &sink() { return g_sink ? *g_sink : fallback(); }

QString shortened(const QString &text)
{
    // Exactly 2000 characters pass whole; 2001 give the first 2000 plus the note, so the result
    // can exceed the limit.
    if (text.size() <= MaxTextLength)
        return text;
    // Said as a part of the whole, which is always more than one character.
    return text.left(MaxTextLength)
           + QStringLiteral("\r\n... (the first %1 of %2 characters are shown)").arg(MaxTextLength).arg(text.size());
}

MessageAnswer show(const QString &text, const QString &title, MessageButtons buttons, MessageIcon icon)
{
    Message m{shortened(text), title.isEmpty() ? applicationTitle() : title, buttons, icon};
    return sink().show(m);
}
} // namespace Messages

} // namespace brivola
