// What the SDL backend's window shows, on SDL's offscreen driver: a frame is drawn
// only when it differs from the one on screen, and whatever may have lost or rescaled
// the picture (an expose, a new window size) draws the last frame again, scaled by
// the largest whole factor, centred, black around it, pixel for pixel.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "engine/sdl_backend.h"

namespace {

using namespace engine;

constexpr int frame_w = 320, frame_h = 240;

std::uint32_t pattern(int x, int y) {
    return 0xFF000000u | static_cast<std::uint32_t>((x * 7 + y * 3) % 251) << 16 |
           static_cast<std::uint32_t>((x * 5 + y * 11) % 253) << 8 | ((x ^ y) & 0xFF);
}

Picture pattern_frame() {
    Picture p;
    p.width = frame_w;
    p.height = frame_h;
    for (int y = 0; y < frame_h; ++y)
        for (int x = 0; x < frame_w; ++x) p.pixels.push_back(pattern(x, y));
    return p;
}

class SdlPresent : public testing::Test {
  protected:
    void SetUp() override {
        ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        backend_ = std::make_unique<SdlBackend>("Tovrak");
    }
    void TearDown() override {
        backend_.reset();
        ::unsetenv("SDL_VIDEODRIVER");
        ::unsetenv("SDL_AUDIODRIVER");
    }

    SDL_Surface* surface() const { return SDL_GetWindowSurface(backend_->window()); }
    std::uint32_t shown(int x, int y) const {
        SDL_Surface* s = surface();
        const auto* row = reinterpret_cast<const std::uint32_t*>(
            static_cast<const Uint8*>(s->pixels) + static_cast<std::size_t>(y) * s->pitch);
        return row[x] & 0xFFFFFFu;
    }
    // Every window pixel: the frame scaled by `factor` with its top-left at (left, top),
    // black elsewhere. Returns how many differ (and reports the first few).
    int differences(const Picture& frame, int factor, int left, int top) const {
        SDL_Surface* s = surface();
        int wrong = 0;
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x) {
                const int fx = (x - left) / factor, fy = (y - top) / factor;
                const bool inside = x >= left && y >= top && fx < frame.width && fy < frame.height;
                const std::uint32_t want = inside ? frame.at(fx, fy) & 0xFFFFFFu : 0;
                if (shown(x, y) != want && ++wrong <= 3)
                    ADD_FAILURE() << "window pixel " << x << "," << y << " is " << std::hex
                                  << shown(x, y) << ", not " << want;
            }
        return wrong;
    }

    std::unique_ptr<SdlBackend> backend_;
};

TEST_F(SdlPresent, OnlyAFrameThatDiffersIsDrawn) {
    Picture frame = pattern_frame();
    backend_->present(frame);
    const std::uint64_t first = backend_->window_updates();
    ASSERT_EQ(surface()->w, 960);
    EXPECT_EQ(differences(frame, 3, 0, 0), 0);

    backend_->present(frame);
    backend_->present(frame);
    EXPECT_EQ(backend_->window_updates(), first) << "the same frame was drawn again";

    frame.pixels[static_cast<std::size_t>(100) * frame_w + 200] = 0xFF00FF00u;
    backend_->present(frame);
    EXPECT_EQ(backend_->window_updates(), first + 1) << "a changed pixel was not drawn";
    EXPECT_EQ(differences(frame, 3, 0, 0), 0);
}

TEST_F(SdlPresent, AnExposeDrawsTheLastFrameAgain) {
    const Picture frame = pattern_frame();
    backend_->present(frame);
    backend_->wait_until_ms(0);  // takes in the events of the window's opening
    backend_->present(frame);    // not drawn
    const std::uint64_t before = backend_->window_updates();
    // Whatever the window held is gone, as when another window lay over it.
    SDL_FillRect(surface(), nullptr, SDL_MapRGB(surface()->format, 200, 10, 10));
    SDL_Event expose{};
    expose.type = SDL_WINDOWEVENT;
    expose.window.event = SDL_WINDOWEVENT_EXPOSED;
    expose.window.windowID = SDL_GetWindowID(backend_->window());
    SDL_PushEvent(&expose);
    backend_->wait_until_ms(0);  // every wait takes in the events that came
    EXPECT_EQ(backend_->window_updates(), before + 1);
    EXPECT_EQ(differences(frame, 3, 0, 0), 0);
}

TEST_F(SdlPresent, ANewWindowSizeDrawsTheLastFrameAtItsScale) {
    const Picture frame = pattern_frame();
    backend_->present(frame);
    struct Size {
        int w, h, factor;
    };
    for (const Size& size : {Size{700, 500, 2}, Size{1000, 800, 3}, Size{300, 200, 1}}) {
        SDL_SetWindowSize(backend_->window(), size.w, size.h);
        backend_->wait_until_ms(0);  // no new frame: the window's change alone
        ASSERT_EQ(surface()->w, size.w);
        ASSERT_EQ(surface()->h, size.h);
        EXPECT_EQ(differences(frame, size.factor, (size.w - frame_w * size.factor) / 2,
                              (size.h - frame_h * size.factor) / 2),
                  0)
            << size.w << " x " << size.h;
    }
}

}  // namespace
