#include "joystick.h"

#include <SDL.h>

namespace skarvel {

namespace {
// Axis positions are scaled to -300..300 with a dead zone of 50 either side of the centre.
constexpr int axisRange = 300;
constexpr int deadZone = 50;

int scaled(Sint16 value)
{
    return int(value) * axisRange / 32768;
}
} // namespace

Joystick::Joystick()
{
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    // SDL would otherwise take SIGINT and SIGTERM for its own event queue, which nobody reads.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    m_ready = SDL_InitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER) == 0;
}

Joystick::~Joystick()
{
    if (m_device)
        SDL_JoystickClose(static_cast<SDL_Joystick *>(m_device));
    if (m_ready)
        SDL_QuitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER);
}

JoystickState Joystick::poll()
{
    JoystickState state;
    if (!m_ready)
        return state;
    SDL_PumpEvents();
    SDL_JoystickUpdate();
    auto *stick = static_cast<SDL_Joystick *>(m_device);
    if (stick && !SDL_JoystickGetAttached(stick)) {
        SDL_JoystickClose(stick);
        m_device = stick = nullptr;
    }
    if (!stick) {
        if (m_retry-- > 0)
            return state;
        m_retry = 60; // look for a new joystick about every two seconds
        if (SDL_NumJoysticks() > 0)
            m_device = stick = SDL_JoystickOpen(0);
        if (!stick)
            return state;
    }
    if (SDL_JoystickNumAxes(stick) >= 2) {
        const int x = scaled(SDL_JoystickGetAxis(stick, 0));
        const int y = scaled(SDL_JoystickGetAxis(stick, 1));
        state.up = y < -deadZone;
        state.down = y > deadZone;
        state.right = x > deadZone;
    }
    if (SDL_JoystickNumHats(stick) > 0) {
        const Uint8 hat = SDL_JoystickGetHat(stick, 0);
        state.up = state.up || (hat & SDL_HAT_UP);
        state.down = state.down || (hat & SDL_HAT_DOWN);
        state.right = state.right || (hat & SDL_HAT_RIGHT);
    }
    return state;
}

} // namespace skarvel
