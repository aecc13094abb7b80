/*
 * Keeps a pair of frames in the shared engine state: drawing goes into one while the other holds
 * what was last presented, and finish_frame swaps them. Each new frame starts again from black or
 * the background, so nothing drawn carries over by itself.
 */
#include "engine/detail/frames.h"

#include <algorithm>
#include <utility>

#include "engine/detail/blit.h"
#include "engine/detail/engine_state.h"

namespace engine::screen {
namespace {

constexpr int max_side = 4096;

ScreenState& state() {
    return engine_state().screen;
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
    ScreenState& s = state();
    // Swapping exchanges the pixel buffers rather than copying them; the old presented frame is
    // then painted over as the next drawing.
    std::swap(s.presented, s.drawing);
    if (s.drawing.width != s.presented.width || s.drawing.height != s.presented.height)
        s.drawing = black_frame(s.presented.width, s.presented.height);
    start_frame(s.drawing);
}

void set_background(Picture picture) {
    ScreenState& s = state();
    s.background = std::move(picture);
    // Where the picture does not reach, what was already drawn stays until the next frame.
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
