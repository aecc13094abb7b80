// The picture work of the title and the start-up: two turned 56-pixel buttons over a
// background copy each frame, a line of text, and decoding a full-screen PNG.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/detail/engine_state.h"
#include "engine/detail/frames.h"
#include "engine/detail/png_decode.h"
#include "engine/detail/png_write.h"
#include "engine/fonts.h"
#include "engine/picture.h"
#include "engine/screen.h"
#include "engine/sprites.h"

namespace {

using namespace engine;

// A disc of varied opaque colours, as wide as the picture, on the transparent colour. For 56 x 56
// the limit is 784, which is 28 squared: the corner (0, 0) gives 1568 and is transparent. Pixels
// are appended row by row, the order in which they are stored.
Picture pattern(int width, int height) {
    Picture p;
    p.width = width;
    p.height = height;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            p.pixels.push_back((x - width / 2) * (x - width / 2) +
                                           (y - height / 2) * (y - height / 2) >
                                       width * width / 4
                                   ? transparent_key
                                   : 0xFF000000u | (x * 2654435761u ^ y * 40503u));
    return p;
}

// A folder of its own holding the pictures, the working folder while it lives.
class Pictures {
  public:
    // The old working folder is noted before the change, and the change comes before the writes,
    // because the pictures are written and loaded by bare names.
    Pictures() {
        folder_ = std::filesystem::temp_directory_path() /
                  ("tovrak-bench-video-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(folder_);
        write_png("background.png", pattern(320, 240), false);
        write_png("button.png", pattern(56, 56), false);
        reset_engine_state();
        screen::resize(320, 240);
        load_sprite("button.png", 23);
        set_background_picture("background.png");
    }
    // The process leaves the folder before it is deleted, so that it does not stand in a removed
    // directory.
    ~Pictures() {
        std::filesystem::current_path(previous_);
        std::filesystem::remove_all(folder_);
    }

  private:
    std::filesystem::path folder_, previous_;
};

void BM_TitleFrame(benchmark::State& state) {
    Pictures pictures;
    int angle = 0;
    for (auto _ : state) {
        draw_sprite_rotated(23, 87, 141, angle);
        draw_sprite_rotated(23, 169, 141, 360 - angle);
        screen::finish_frame();
        // The buttons turn in opposite directions: 0 and 360, then 2 and 358. The remainder by 362
        // lets the angle reach 360 before it returns to 0, which makes 181 steps.
        angle = (angle + 2) % 362;
    }
    benchmark::DoNotOptimize(presented_frame().pixels.data());
}
BENCHMARK(BM_TitleFrame);

void BM_PrintLine(benchmark::State& state) {
    Pictures pictures;
    // No frame is finished here, so the text is drawn over itself in one frame and only the
    // printing is timed.
    for (auto _ : state) print_text("Press A for Game Controls!", 32, 223);
    benchmark::DoNotOptimize(frame_being_drawn().pixels.data());
}
BENCHMARK(BM_PrintLine);

void BM_DecodeFullScreenPng(benchmark::State& state) {
    Pictures pictures;
    std::ifstream in("background.png", std::ios::binary);
    // The file is read into memory before the loop, so the timing covers decoding without disk
    // access. The bare name works only while pictures is alive.
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    for (auto _ : state) benchmark::DoNotOptimize(decode_png(bytes.data(), bytes.size()));
}
BENCHMARK(BM_DecodeFullScreenPng);

}  // namespace

BENCHMARK_MAIN();
