#include "engine/screen.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "engine/blit.h"
#include "engine/video_state.h"

namespace engine::screen {
namespace {

constexpr int start_width = 640;
constexpr int start_height = 480;
constexpr int max_side = 4096;

Picture black_frame(int width, int height) {
    Picture frame;
    frame.width = width;
    frame.height = height;
    frame.pixels.assign(static_cast<std::size_t>(width) * height, 0xFF000000u);
    return frame;
}

struct State {
    Picture drawing = black_frame(start_width, start_height);
    Picture presented = black_frame(start_width, start_height);
    std::optional<Picture> background;
};

State& state() {
    static State s;
    return s;
}

// A new frame: the background picture, opaque, where it reaches; black elsewhere.
void start_frame(Picture& frame) {
    fill_black(frame);
    if (state().background) copy_opaque(frame, *state().background);
}

}  // namespace

Picture& drawing() {
    return state().drawing;
}
const Picture& presented() {
    return state().presented;
}

void resize(int width, int height) {
    // The frames are never empty, so every drawing operation has somewhere to draw.
    width = std::clamp(width, 1, max_side);
    height = std::clamp(height, 1, max_side);
    state().drawing = black_frame(width, height);
    state().presented = black_frame(width, height);
}

void finish_frame() {
    State& s = state();
    std::swap(s.presented, s.drawing);
    if (s.drawing.width != s.presented.width || s.drawing.height != s.presented.height)
        s.drawing = black_frame(s.presented.width, s.presented.height);
    start_frame(s.drawing);
}

void reset() {
    State& s = state();
    s.drawing = black_frame(start_width, start_height);
    s.presented = black_frame(start_width, start_height);
    s.background.reset();
    sprites::reset();
    fonts::reset();
}

void set_background(Picture picture) {
    State& s = state();
    s.background = std::move(picture);
    copy_opaque(s.drawing, *s.background);
}

void clear_background() {
    state().background.reset();
    fill_black(state().drawing);
}

const Picture* background() {
    return state().background ? &*state().background : nullptr;
}

}  // namespace engine::screen
