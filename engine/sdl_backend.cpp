#include "engine/sdl_backend.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <random>

#include "engine/program.h"

namespace engine {

namespace {

// The console's screen is 320 x 240; the window starts at three times that.
constexpr int console_width = 320;
constexpr int console_height = 240;
constexpr int initial_factor = 3;

constexpr int stick_dead_zone = 8000;
constexpr ControlSet both_volume = control_vol_up | control_vol_down;

// Keys by position: the keypad and the keys without a letter.
struct KeyControl {
    SDL_Scancode scancode;
    ControlSet controls;
};
constexpr KeyControl position_keys[] = {
    {SDL_SCANCODE_UP, control_up},
    {SDL_SCANCODE_DOWN, control_down},
    {SDL_SCANCODE_LEFT, control_left},
    {SDL_SCANCODE_RIGHT, control_right},
    {SDL_SCANCODE_KP_8, control_up},
    {SDL_SCANCODE_KP_2, control_down},
    {SDL_SCANCODE_KP_4, control_left},
    {SDL_SCANCODE_KP_6, control_right},
    {SDL_SCANCODE_KP_7, control_up | control_left},
    {SDL_SCANCODE_KP_9, control_up | control_right},
    {SDL_SCANCODE_KP_1, control_down | control_left},
    {SDL_SCANCODE_KP_3, control_down | control_right},
    {SDL_SCANCODE_RETURN, control_start},
    {SDL_SCANCODE_KP_ENTER, control_start},
    {SDL_SCANCODE_TAB, control_select},
    {SDL_SCANCODE_BACKSPACE, control_select},
    {SDL_SCANCODE_SPACE, control_click},
    {SDL_SCANCODE_KP_PLUS, control_vol_up},
    {SDL_SCANCODE_KP_MINUS, control_vol_down},
    {SDL_SCANCODE_ESCAPE, both_volume},
};

// Keys by the letter they type, whatever the keyboard's layout.
struct LetterControl {
    SDL_Keycode key;
    ControlSet controls;
};
constexpr LetterControl letter_keys[] = {
    {SDLK_a, control_a}, {SDLK_b, control_b}, {SDLK_x, control_x},
    {SDLK_y, control_y}, {SDLK_q, control_l}, {SDLK_e, control_r},
};

struct PadControl {
    SDL_GameControllerButton button;
    ControlSet controls;
};
constexpr PadControl pad_buttons[] = {
    {SDL_CONTROLLER_BUTTON_A, control_a},
    {SDL_CONTROLLER_BUTTON_B, control_b},
    {SDL_CONTROLLER_BUTTON_X, control_x},
    {SDL_CONTROLLER_BUTTON_Y, control_y},
    {SDL_CONTROLLER_BUTTON_START, control_start},
    {SDL_CONTROLLER_BUTTON_BACK, control_select},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, control_l},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, control_r},
    {SDL_CONTROLLER_BUTTON_LEFTSTICK, control_click},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, control_up},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, control_down},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, control_left},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, control_right},
};

// The game plays no sound; the output runs, as on the console, and plays silence.
void fill_silence(void* userdata, Uint8* stream, int length) {
    const Uint8 silence = *static_cast<const Uint8*>(userdata);
    std::memset(stream, silence, static_cast<std::size_t>(length));
}
Uint8 silence_value = 0;

}  // namespace

Platform sdl_platform() {
    Platform platform;
    platform.make_backend = [](const text& title, int, int) {
        return std::make_unique<SdlBackend>(title);
    };
    std::random_device device;
    platform.seed = (static_cast<std::uint64_t>(device()) << 32) ^ device();
    return platform;
}

Viewport whole_scale_viewport(int output_width, int output_height, int frame_width,
                              int frame_height) {
    Viewport v;
    if (frame_width <= 0 || frame_height <= 0) return v;
    v.factor = std::max(1, std::min(output_width / frame_width, output_height / frame_height));
    v.width = frame_width * v.factor;
    v.height = frame_height * v.factor;
    v.x = (output_width - v.width) / 2;
    v.y = (output_height - v.height) / 2;
    return v;
}

ControlSet stick_controls(int axis_x, int axis_y) {
    ControlSet c = 0;
    if (axis_x < -stick_dead_zone) c |= control_left;
    if (axis_x > stick_dead_zone) c |= control_right;
    if (axis_y < -stick_dead_zone) c |= control_up;
    if (axis_y > stick_dead_zone) c |= control_down;
    return c;
}

SdlBackend::SdlBackend(const std::string& title) : start_(std::chrono::steady_clock::now()) {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::string why = SDL_GetError();
        SDL_Quit();
        fail(1, "no display can be opened: " + why);
    }
    sdl_started_ = true;
    // Without any display SDL falls back to drawing nowhere; that is no window unless
    // it was asked for by name.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    if (driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0) &&
        !(asked && std::strstr(asked, driver))) {
        shutdown();
        fail(1, "no display can be opened (no X11 or Wayland display answers)");
    }
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               console_width * initial_factor, console_height * initial_factor,
                               SDL_WINDOW_RESIZABLE);
    if (window_) renderer_ = SDL_CreateRenderer(window_, -1, 0);
    if (!renderer_) {
        std::string why = SDL_GetError();
        shutdown();
        fail(1, "no window can be opened: " + why);
    }

    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {
        for (int i = 0; i < SDL_NumJoysticks(); ++i)
            if (SDL_IsGameController(i))
                if (SDL_GameController* pad = SDL_GameControllerOpen(i)) gamepads_.push_back(pad);
    }

    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
        SDL_AudioSpec want{};
        want.freq = 44100;
        want.format = AUDIO_S16SYS;
        want.channels = 2;
        want.samples = 256;
        want.callback = fill_silence;
        want.userdata = &silence_value;
        SDL_AudioSpec have{};
        audio_device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
        if (audio_device_ != 0) {
            silence_value = have.silence;
            SDL_PauseAudioDevice(audio_device_, 0);
        }
    }

    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderPresent(renderer_);
}

SdlBackend::~SdlBackend() {
    shutdown();
}

void SdlBackend::shutdown() {
    if (audio_device_ != 0) SDL_CloseAudioDevice(audio_device_);
    audio_device_ = 0;
    for (SDL_GameController* pad : gamepads_) SDL_GameControllerClose(pad);
    gamepads_.clear();
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = nullptr;
    if (renderer_) SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
    if (sdl_started_) SDL_Quit();
    sdl_started_ = false;
}

void SdlBackend::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            closed_ = true;
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) closed_ = true;
            if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                redraw();
            break;
        case SDL_CONTROLLERDEVICEADDED:
            if (SDL_GameController* pad = SDL_GameControllerOpen(event.cdevice.which)) {
                if (std::find(gamepads_.begin(), gamepads_.end(), pad) == gamepads_.end())
                    gamepads_.push_back(pad);
                else
                    SDL_GameControllerClose(pad);  // opened twice: drop the extra reference
            }
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            for (auto it = gamepads_.begin(); it != gamepads_.end(); ++it) {
                SDL_Joystick* stick = SDL_GameControllerGetJoystick(*it);
                if (stick && SDL_JoystickInstanceID(stick) == event.cdevice.which) {
                    SDL_GameControllerClose(*it);
                    gamepads_.erase(it);
                    break;
                }
            }
            break;
        default:
            break;
    }
}

void SdlBackend::pump() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) handle(event);
}

ControlSet SdlBackend::keyboard_controls() const {
    int count = 0;
    const Uint8* keys = SDL_GetKeyboardState(&count);
    auto down = [&](SDL_Scancode s) { return s > SDL_SCANCODE_UNKNOWN && s < count && keys[s]; };
    ControlSet c = 0;
    for (const KeyControl& k : position_keys)
        if (down(k.scancode)) c |= k.controls;
    for (const LetterControl& k : letter_keys)
        if (down(SDL_GetScancodeFromKey(k.key))) c |= k.controls;
    return c;
}

ControlSet SdlBackend::gamepad_controls() const {
    ControlSet c = 0;
    for (SDL_GameController* pad : gamepads_) {
        for (const PadControl& b : pad_buttons)
            if (SDL_GameControllerGetButton(pad, b.button)) c |= b.controls;
        c |= stick_controls(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTX),
                            SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTY));
    }
    return c;
}

ControlSet SdlBackend::read_controls() {
    pump();
    // Closing the window ends the program as the escape combination does.
    if (closed_) end_program_ok();
    return keyboard_controls() | gamepad_controls();
}

void SdlBackend::present(const Picture& frame) {
    if (frame.empty() || !renderer_) return;
    if (!texture_ || texture_width_ != frame.width || texture_height_ != frame.height) {
        if (texture_) SDL_DestroyTexture(texture_);
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                     SDL_TEXTUREACCESS_STREAMING, frame.width, frame.height);
        texture_width_ = texture_ ? frame.width : 0;
        texture_height_ = texture_ ? frame.height : 0;
        if (!texture_) return;
        SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
    }
    SDL_UpdateTexture(texture_, nullptr, frame.pixels.data(),
                      frame.width * static_cast<int>(sizeof(std::uint32_t)));
    redraw();
}

void SdlBackend::redraw() {
    if (!renderer_) return;
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    if (texture_) {
        int out_w = 0, out_h = 0;
        SDL_GetRendererOutputSize(renderer_, &out_w, &out_h);
        Viewport v = whole_scale_viewport(out_w, out_h, texture_width_, texture_height_);
        SDL_Rect target{v.x, v.y, v.width, v.height};
        SDL_RenderCopy(renderer_, texture_, nullptr, &target);
    }
    SDL_RenderPresent(renderer_);
}

double SdlBackend::now_ms() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start_)
        .count();
}

void SdlBackend::wait_until_ms(double deadline_ms) {
    // Small steps, pumping events, so that a closed window ends even a long wait.
    for (;;) {
        pump();
        if (closed_) return;
        double left = deadline_ms - now_ms();
        if (!(left > 0)) return;
        SDL_Delay(static_cast<Uint32>(std::clamp(left, 1.0, 4.0)));
    }
}

void SdlBackend::idle_wait_ms(double ms) {
    // Returns at once when an event comes, so that a press is seen without delay.
    SDL_Event event;
    int timeout = static_cast<int>(std::clamp(ms, 0.0, 1000.0));
    if (SDL_WaitEventTimeout(&event, timeout)) handle(event);
}

}  // namespace engine
