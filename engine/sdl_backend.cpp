#include "engine/sdl_backend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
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
constexpr double pump_interval_ms = 1;
constexpr double idle_wait_ms_at_least = 250;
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

FrameRect changed_rect(const Picture& shown, const Picture& next) {
    const int w = next.width, h = next.height;
    auto row = [w](const Picture& p, int y) { return &p.pixels[static_cast<std::size_t>(y) * w]; };
    auto same_row = [&](int y) {
        return std::memcmp(row(shown, y), row(next, y), sizeof(std::uint32_t) * w) == 0;
    };
    int top = 0;
    while (top < h && same_row(top)) ++top;
    if (top == h) return {};
    int bottom = h;
    while (same_row(bottom - 1)) --bottom;
    // The columns: each changed row can only widen what the rows before found.
    int left = w, right = 0;
    for (int y = top; y < bottom; ++y) {
        const std::uint32_t* a = row(shown, y);
        const std::uint32_t* b = row(next, y);
        int x = 0;
        while (x < left && a[x] == b[x]) ++x;
        left = std::min(left, x);
        x = w;
        while (x > right && a[x - 1] == b[x - 1]) --x;
        right = std::max(right, x);
    }
    return {left, top, right - left, bottom - top};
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
    // The frame goes into the window's own surface, scaled here. Where the X server
    // takes it straight (shared memory), that costs far less than a texture drawn by
    // a GL renderer, which without a GPU is drawn in software, the whole window every
    // frame. Elsewhere SDL keeps its own way of showing a window surface.
    if (driver && (std::strcmp(driver, "x11") == 0 || std::strcmp(driver, "offscreen") == 0))
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               console_width * initial_factor, console_height * initial_factor,
                               SDL_WINDOW_RESIZABLE);
    if (!window_ || !SDL_GetWindowSurface(window_)) {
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
        } else {
            // No sound output: the audio subsystem goes, and with it the thread that
            // would look for new sound devices ten times a second for nothing.
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        }
    }

    find_letter_keys();
    redraw();  // black until the first frame
}

SdlBackend::~SdlBackend() {
    shutdown();
}

void SdlBackend::shutdown() {
    if (audio_device_ != 0) SDL_CloseAudioDevice(audio_device_);
    audio_device_ = 0;
    for (SDL_GameController* pad : gamepads_) SDL_GameControllerClose(pad);
    gamepads_.clear();
    surface_ = nullptr;  // the window's own, freed with it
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
            // The frame on screen is drawn again whenever the window may have lost it
            // or changed its size, since frames that did not change are not presented.
            switch (event.window.event) {
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                case SDL_WINDOWEVENT_RESIZED:
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    redraw();
                    break;
                default:
                    break;
            }
            break;
        case SDL_KEYMAPCHANGED:
            find_letter_keys();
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

// Where the letters lie on the keyboard: asked once and again when the layout changes,
// since SDL looks through every key to answer.
void SdlBackend::find_letter_keys() {
    letter_scancodes_.clear();
    for (const LetterControl& k : letter_keys)
        letter_scancodes_.push_back(SDL_GetScancodeFromKey(k.key));
}

ControlSet SdlBackend::keyboard_controls() const {
    int count = 0;
    const Uint8* keys = SDL_GetKeyboardState(&count);
    auto down = [&](int s) { return s > SDL_SCANCODE_UNKNOWN && s < count && keys[s]; };
    ControlSet c = 0;
    for (const KeyControl& k : position_keys)
        if (down(k.scancode)) c |= k.controls;
    for (std::size_t k = 0; k < letter_scancodes_.size(); ++k)
        if (down(letter_scancodes_[k])) c |= letter_keys[k].controls;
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
    // The game asks for the buttons hundreds of times a frame (its key sampling asks
    // every code), and fetching the X server's events costs system calls each time:
    // they are fetched at most once a millisecond (and in every wait), so that a press
    // is seen within a millisecond, far below a frame's 41. The keyboard's state is
    // read every time; gamepads, when there are any, are asked every time too.
    const double now = now_ms();
    if (!(now - pumped_ms_ < pump_interval_ms)) {
        pump();
        pumped_ms_ = now;
    } else if (!gamepads_.empty()) {
        SDL_GameControllerUpdate();
    }
    // Closing the window ends the program as the escape combination does.
    if (closed_) end_program_ok();
    return keyboard_controls() | gamepad_controls();
}

void SdlBackend::present(const Picture& frame) {
    if (frame.empty() || !window_) return;
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!surface) return;
    if (surface != surface_ || surface->w != surface_width_ || surface->h != surface_height_ ||
        frame.width != shown_.width || frame.height != shown_.height) {
        shown_.width = frame.width;
        shown_.height = frame.height;
        shown_.pixels = frame.pixels;
        redraw();
        return;
    }
    // Only what changed is drawn; a frame the same as the one on screen is not
    // presented at all.
    const FrameRect part = changed_rect(shown_, frame);
    if (part.empty()) return;
    for (int y = part.y; y < part.y + part.height; ++y) {
        const std::size_t at = static_cast<std::size_t>(y) * frame.width + part.x;
        std::copy_n(frame.pixels.begin() + at, part.width, shown_.pixels.begin() + at);
    }
    draw(surface, part);
}

void SdlBackend::redraw() {
    if (!window_) return;
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!surface) return;
    surface_ = surface;
    surface_width_ = surface->w;
    surface_height_ = surface->h;
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
    draw(surface, FrameRect{0, 0, shown_.width, shown_.height});
}

// Draws `part` of the frame on screen, scaled, into the surface and shows that part
// (the whole window when it is the whole frame, borders included).
void SdlBackend::draw(SDL_Surface* surface, const FrameRect& part) {
    const Viewport v = whole_scale_viewport(surface->w, surface->h, shown_.width, shown_.height);
    const int f = v.factor;
    // The scaled part in window pixels, cut to the window.
    const int left = std::max(0, v.x + part.x * f);
    const int right = std::min(surface->w, v.x + (part.x + part.width) * f);
    const int top = std::max(0, v.y + part.y * f);
    const int bottom = std::min(surface->h, v.y + (part.y + part.height) * f);
    const bool whole =
        part.x == 0 && part.y == 0 && part.width == shown_.width && part.height == shown_.height;
    if (left < right && top < bottom && !shown_.empty()) {
        if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
        // The frame's pixels are 0xAARRGGBB, as a 32-bit X surface holds them; any
        // other surface format is converted a row at a time.
        const Uint32 format = surface->format->format;
        const bool direct = format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_RGB888;
        const int bytes = surface->format->BytesPerPixel;
        const std::size_t row_bytes = static_cast<std::size_t>(right - left) * bytes;
        line_.resize(static_cast<std::size_t>(right - left));
        auto* pixels = static_cast<Uint8*>(surface->pixels);
        for (int oy = top; oy < bottom;) {
            // Window row oy shows frame row fy, as do the rows up to the next multiple.
            const int fy = (oy - v.y) / f;
            const int rows_end = std::min(bottom, v.y + (fy + 1) * f);
            const std::uint32_t* from = &shown_.pixels[static_cast<std::size_t>(fy) * shown_.width];
            for (int ox = left; ox < right; ++ox)
                line_[static_cast<std::size_t>(ox - left)] = from[(ox - v.x) / f];
            Uint8* first = pixels + static_cast<std::size_t>(oy) * surface->pitch +
                           static_cast<std::size_t>(left) * bytes;
            if (direct)
                std::memcpy(first, line_.data(), row_bytes);
            else
                SDL_ConvertPixels(right - left, 1, SDL_PIXELFORMAT_ARGB8888, line_.data(),
                                  static_cast<int>(line_.size() * 4), format, first,
                                  surface->pitch);
            for (int k = oy + 1; k < rows_end; ++k)
                std::memcpy(first + static_cast<std::size_t>(k - oy) * surface->pitch, first,
                            row_bytes);
            oy = rows_end;
        }
        if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    }
    if (whole) {
        SDL_UpdateWindowSurface(window_);
    } else {
        const SDL_Rect rect{left, top, right - left, bottom - top};
        SDL_UpdateWindowSurfaceRects(window_, &rect, 1);
    }
    ++window_updates_;
}

double SdlBackend::now_ms() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start_)
        .count();
}

void SdlBackend::wait_until_ms(double deadline_ms) {
    // Blocks on the event queue for the time left, handling each event that comes,
    // so that a closed window ends even a long wait at once.
    for (;;) {
        pump();
        if (closed_) return;
        const double left = deadline_ms - now_ms();
        if (!(left > 0)) return;
        wait_for_event(std::min(left, 1000.0));
    }
}

void SdlBackend::idle_wait_ms(double ms) {
    // Any event ends the wait at once, so it may be far longer than asked: a press is
    // still seen without delay, and a waiting screen wakes four times a second.
    wait_for_event(std::max(ms, idle_wait_ms_at_least));
}

void SdlBackend::wait_for_event(double ms) {
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, static_cast<int>(std::ceil(std::clamp(ms, 0.0, 1000.0)))))
        handle(event);
}

}  // namespace engine
