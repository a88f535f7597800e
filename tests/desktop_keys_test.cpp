// The desktop's keys and controller buttons as the game's keys.
#include <gtest/gtest.h>

#ifdef SUMVALE_DESKTOP_PATH

#include "frontends/desktop/desktop_input.hpp"

namespace {

using corvane::Sumvale::Desktop::DesktopInput;
using engine::Key;

// One row of the table: a key symbol with its modifiers held, and the game key expected of them.
// The modifiers matter because SDL gives Tab the same symbol with or without Shift.
struct KeyCase {
    SDL_Keycode sym;
    Uint16 mod;
    Key key;
};

class DesktopKeys : public ::testing::TestWithParam<KeyCase> {};

// KeyOf answers twice, by its return value and through `key`. The ASSERT ends the case when there
// is no mapping, so an unfilled `key` is not compared.
TEST_P(DesktopKeys, KeyboardKeysBecomeTheGamesKeys) {
    SDL_Keysym keysym{};
    keysym.sym = GetParam().sym;
    keysym.mod = GetParam().mod;
    Key key{};
    ASSERT_TRUE(DesktopInput::KeyOf(keysym, key));
    EXPECT_EQ(key, GetParam().key);
}

// The prefix names this suite Keys/DesktopKeys, which keeps it apart from the plain DesktopKeys
// suite of the TESTs below. GoogleTest fails tests that share a suite name but not a fixture
// class.
INSTANTIATE_TEST_SUITE_P(Keys, DesktopKeys,
                         ::testing::Values(KeyCase{SDLK_0, 0, Key::Digit0}, KeyCase{SDLK_7, 0, Key::Digit7},
                                           KeyCase{SDLK_KP_0, 0, Key::Digit0}, KeyCase{SDLK_KP_9, 0, Key::Digit9},
                                           KeyCase{SDLK_RETURN, 0, Key::Enter}, KeyCase{SDLK_KP_ENTER, 0, Key::Enter},
                                           KeyCase{SDLK_BACKSPACE, 0, Key::Backspace}, KeyCase{SDLK_TAB, 0, Key::Tab},
                                           KeyCase{SDLK_TAB, KMOD_LSHIFT, Key::ShiftTab}, KeyCase{SDLK_UP, 0, Key::Up},
                                           KeyCase{SDLK_RIGHT, 0, Key::Right}, KeyCase{SDLK_SPACE, 0, Key::Space},
                                           KeyCase{SDLK_ESCAPE, 0, Key::Esc}));

TEST(DesktopKeys, OtherKeysAreNotTheGames) {
    SDL_Keysym keysym{};
    keysym.sym = SDLK_a;
    Key key{};
    EXPECT_FALSE(DesktopInput::KeyOf(keysym, key));
    keysym.sym = SDLK_F11;  // the window's own: fullscreen
    EXPECT_FALSE(DesktopInput::KeyOf(keysym, key));
}

TEST(DesktopKeys, TheControllersDpadAAndB) {
    const std::pair<Uint8, Key> buttons[] = {
        {SDL_CONTROLLER_BUTTON_DPAD_UP, Key::Up},     {SDL_CONTROLLER_BUTTON_DPAD_DOWN, Key::Down},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, Key::Left}, {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, Key::Right},
        {SDL_CONTROLLER_BUTTON_A, Key::Enter},        {SDL_CONTROLLER_BUTTON_B, Key::Esc}};
    // The button is printed as an int because a Uint8 would stream as a character. A button with
    // no mapping ends the whole test, while a wrong key lets the loop go on.
    for (const auto& [button, expected] : buttons) {
        Key key{};
        ASSERT_TRUE(DesktopInput::ControllerKeyOf(button, key)) << int(button);
        EXPECT_EQ(key, expected) << int(button);
    }
    Key key{};
    EXPECT_FALSE(DesktopInput::ControllerKeyOf(SDL_CONTROLLER_BUTTON_START, key));
}

}  // namespace

#endif
