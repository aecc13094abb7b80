#include "engine/detail/frame_pacer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::FramePacer;

struct Call {
    double now_ms;
    int expected_frames;  // the deadline returned, in whole frame times from the start
};

struct PacingCase {
    const char* name;
    double start_ms;
    double fps;
    std::vector<Call> calls;
};

void PrintTo(const PacingCase& c, std::ostream* os) {
    *os << c.name;
}

class Pacing : public testing::TestWithParam<PacingCase> {};

TEST_P(Pacing, DeadlineMovesByWholeFrameTimes) {
    const PacingCase& c = GetParam();
    FramePacer pacer(c.start_ms, c.fps);
    const double frame = 1000.0 / c.fps;
    for (std::size_t i = 0; i < c.calls.size(); ++i) {
        double deadline = pacer.next_deadline(c.calls[i].now_ms);
        EXPECT_NEAR(deadline, c.start_ms + c.calls[i].expected_frames * frame, 1e-6)
            << c.name << ", call " << i + 1 << " at " << c.calls[i].now_ms;
    }
}

// 24 frames a second: a frame time of 41.666... ms.
INSTANTIATE_TEST_SUITE_P(
    FakeClock, Pacing,
    testing::Values(
        // Each frame called right at its deadline: one frame time each.
        PacingCase{"on time", 0, 24, {{0, 1}, {41.6667, 2}, {83.3334, 3}, {125, 4}}},
        // Called early (the frame took no time): still one frame time each.
        PacingCase{"early", 0, 24, {{0, 1}, {10, 2}, {20, 3}}},
        // Exactly at the moved-on deadline is not late.
        PacingCase{"at the deadline", 0, 24, {{0, 1}, {83.33333333, 2}}},
        // One frame late: the deadline skips one whole frame time.
        PacingCase{"one frame late", 0, 24, {{0, 1}, {90, 3}, {130, 4}}},
        PacingCase{"late then on time", 0, 24, {{50, 2}, {83.4, 3}, {124, 4}}},
        // Several frames late: as many frame times as needed to pass the clock.
        PacingCase{"several late", 0, 24, {{0, 1}, {300, 8}, {301, 9}}},
        PacingCase{"far behind", 0, 24, {{100010, 2401}, {100011, 2402}}},
        // Pacing counts from when the engine started.
        PacingCase{"start offset", 1000, 60, {{1000, 1}, {1000, 2}, {1040, 3}, {1101, 7}}}));

TEST(Pacing, ChangedLimitCountsFromTheDeadlineReached) {
    FramePacer pacer(0, 60);
    EXPECT_NEAR(pacer.next_deadline(0), 1000.0 / 60, 1e-9);
    pacer.set_frame_rate_limit(24);
    EXPECT_NEAR(pacer.frame_ms(), 1000.0 / 24, 1e-9);
    EXPECT_NEAR(pacer.next_deadline(16.7), 1000.0 / 60 + 1000.0 / 24, 1e-9);
}

TEST(Pacing, LongRunDoesNotDrift) {
    FramePacer pacer(0, 24);
    double deadline = 0;
    for (int i = 0; i < 24 * 3600; ++i) deadline = pacer.next_deadline(deadline);
    EXPECT_DOUBLE_EQ(deadline, 3600.0 * 1000.0);
}

TEST(Pacing, NoLimitMeansNoWait) {
    for (double fps : {0.0, -5.0}) {
        FramePacer pacer(0, fps);
        EXPECT_EQ(pacer.next_deadline(12.5), 12.5) << fps;
        EXPECT_EQ(pacer.next_deadline(13), 13) << fps;
    }
}

}  // namespace
