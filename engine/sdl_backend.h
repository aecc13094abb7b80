// The desktop backend: an SDL2 window showing the frame scaled by a whole factor,
// the keyboard and gamepads as the console's controls, and a silent sound output.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/backend.h"
#include "engine/engine_start.h"

struct SDL_Window;
struct SDL_Surface;
struct _SDL_GameController;
union SDL_Event;

namespace engine {

// Where a frame goes in an output of the given size: the largest whole factor that
// fits (at least 1), centred, the rest left black.
struct Viewport {
    int x = 0, y = 0, width = 0, height = 0, factor = 1;
};
Viewport whole_scale_viewport(int output_width, int output_height, int frame_width,
                              int frame_height);

// The smallest rectangle holding every pixel in which two frames of one size differ
// (empty when they are the same): what presenting `next` over `shown` has to redraw.
struct FrameRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool empty() const { return width <= 0 || height <= 0; }
};
FrameRect changed_rect(const Picture& shown, const Picture& next);

// The console control of a gamepad stick position past the dead zone (axes -32768..32767).
ControlSet stick_controls(int axis_x, int axis_y);

// The desktop run: the window titled as the engine is started, and a seed from the
// system's random device.
Platform sdl_platform();

class SdlBackend : public Backend {
  public:
    // Opens the window (or ends the program, status 1, when there is no display) and
    // the sound output (which may fail: the game plays no sound anyway).
    explicit SdlBackend(const std::string& title);
    ~SdlBackend() override;

    ControlSet read_controls() override;
    void present(const Picture& frame) override;
    double now_ms() override;
    void wait_until_ms(double deadline_ms) override;
    void idle_wait_ms(double ms) override;
    void shutdown() override;

    // How often the window has been drawn: frames that differed from the one on
    // screen, and redraws after an expose or a change of size.
    std::uint64_t window_updates() const { return window_updates_; }
    // The window, for tests that look at what it shows.
    SDL_Window* window() const { return window_; }

  private:
    void handle(const SDL_Event& event);
    void pump();
    void redraw();
    void draw(SDL_Surface* surface, const FrameRect& part);
    void wait_for_event(double ms);
    void find_letter_keys();
    ControlSet keyboard_controls() const;
    ControlSet gamepad_controls() const;

    SDL_Window* window_ = nullptr;
    // The window surface the frame on screen was drawn into, and its size then: any
    // other (a new window size) is drawn anew, borders and all.
    SDL_Surface* surface_ = nullptr;
    int surface_width_ = 0, surface_height_ = 0;
    Picture shown_;                    // the frame on screen
    std::vector<std::uint32_t> line_;  // one scaled row, as the surface holds it
    std::uint64_t window_updates_ = 0;
    double pumped_ms_ = -1e300;          // when the events were last fetched
    std::vector<int> letter_scancodes_;  // of letter_keys, in the keyboard's layout
    unsigned audio_device_ = 0;
    std::vector<_SDL_GameController*> gamepads_;
    bool closed_ = false;
    bool sdl_started_ = false;
    std::chrono::steady_clock::time_point start_;
};

}  // namespace engine
