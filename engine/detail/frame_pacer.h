// Frame pacing: when the next frame may start. Pure arithmetic on a clock that the
// caller reads, so that it can be driven by a fake clock.
#pragma once

#include <cstdint>

namespace engine {

class FramePacer {
  public:
    // The first deadline is one frame time after `start_ms`.
    explicit FramePacer(double start_ms = 0, double frames_per_second = 60);

    // A limit of n frames a second makes the minimum frame time 1000/n ms; a limit that
    // is not above 0 means no pacing at all. The deadline reached so far stays the
    // point from which the new frame time counts.
    void set_frame_rate_limit(double frames_per_second);
    double frame_ms() const { return frame_ms_; }

    // Called once a frame at `now_ms`: the deadline moves on by one frame time and,
    // while `now_ms` is already past it, by further whole frame times. Returns the
    // deadline to wait for.
    double next_deadline(double now_ms);
    double deadline() const;

  private:
    // The deadline is kept as a whole count of frame times from an origin, so that
    // it does not drift by rounding over a long run.
    double origin_ms_;
    std::int64_t frames_ = 0;
    double frame_ms_ = 0;
};

}  // namespace engine
