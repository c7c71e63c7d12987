#pragma once
// The first joystick through SDL (joystick subsystem only), polled once a frame. Without SDL
// joystick support or without a joystick every direction reads as released.

namespace skarvel {

struct JoystickState {
    bool up = false, down = false, right = false;
};

class Joystick {
public:
    Joystick();
    ~Joystick();
    Joystick(const Joystick &) = delete;
    Joystick &operator=(const Joystick &) = delete;

    JoystickState poll();

private:
    bool m_ready = false;
    void *m_device = nullptr;
    int m_retry = 0;
};

} // namespace skarvel
