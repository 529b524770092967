#pragma once

namespace corvane::app {

// Lets pending window events run from inside a long handler.
class EventPump {
  public:
    virtual ~EventPump() = default;
    virtual void pump() = 0;
};

class QtEventPump : public EventPump {
  public:
    void pump() override;
};

} // namespace corvane::app
