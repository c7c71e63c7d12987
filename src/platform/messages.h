#pragma once
// Every message box of the program goes through one sink, so tests can read the exact texts
// without a screen. The window layer installs a sink that shows real message boxes.

#include <QString>
#include <QStringList>
#include <functional>

namespace brivola {

enum class MessageButtons { Ok, YesNo, YesNoCancel, OkCancel };
enum class MessageIcon { None, Information, Warning, Critical, Question };
enum class MessageAnswer { Ok, Yes, No, Cancel };

struct Message {
    QString text;
    QString title;
    MessageButtons buttons = MessageButtons::Ok;
    MessageIcon icon = MessageIcon::None;
};

class MessageSink {
public:
    virtual ~MessageSink() = default;
    virtual MessageAnswer show(const Message &message) = 0;
};

// A sink that records the messages and answers from a queue (default: Ok / Yes).
class RecordingMessageSink : public MessageSink {
public:
    MessageAnswer show(const Message &message) override;
    QList<Message> messages;
    QList<MessageAnswer> answers; // consumed front first
    QStringList texts() const;
    QString last() const { return messages.isEmpty() ? QString() : messages.last().text; }
};

namespace Messages {
// The application's title, used when a message names none.
QString applicationTitle();
void setSink(MessageSink *sink); // not owned; nullptr restores the default recording sink
// A message box shows at most this many characters of a text (a long error page or server
// answer is cut, with a note of how much was left out).
inline constexpr qsizetype MaxTextLength = 2000;
QString shortened(const QString &text);
MessageSink &sink();
MessageAnswer show(const QString &text, const QString &title = QString(),
                   MessageButtons buttons = MessageButtons::Ok, MessageIcon icon = MessageIcon::None);
inline void info(const QString &text) { show(text); }
inline bool askYesNo(const QString &text, const QString &title, MessageIcon icon = MessageIcon::Question)
{
    return show(text, title, MessageButtons::YesNo, icon) == MessageAnswer::Yes;
}
} // namespace Messages

} // namespace brivola
