#include "engine/detail/engine_state.h"

namespace engine {

Picture black_frame(int width, int height) {
    Picture frame;
    frame.width = width;
    frame.height = height;
    frame.pixels.assign(static_cast<std::size_t>(width) * height, 0xFF000000u);
    return frame;
}

EngineState& engine_state() {
    static EngineState state;
    return state;
}

void reset_engine_state() {
    engine_state() = EngineState{};
}

}  // namespace engine
