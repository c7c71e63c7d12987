#pragma once
// The message sink of the running program: real message boxes.

#include "platform/messages.h"

class QMessageBox;

namespace brivola {

class QtMessageSink : public MessageSink {
public:
    MessageAnswer show(const Message &message) override;
    // Fills `box` with the message: title, text, icon and buttons, and makes it wide enough for
    // a title bar that shows the whole title.
    static void prepare(QMessageBox &box, const Message &message);
    // The width a title bar needs for `title` (its text, the window icon and the bar's buttons).
    static int titleBarWidth(const QString &title);
};

} // namespace brivola
