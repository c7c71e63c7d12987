#pragma once
// The message sink of the running program: real message boxes.

#include "platform/messages.h"

namespace brivola {

class QtMessageSink : public MessageSink {
public:
    MessageAnswer show(const Message &message) override;
};

} // namespace brivola
