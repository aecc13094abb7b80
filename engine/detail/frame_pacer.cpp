#include "engine/detail/frame_pacer.h"

#include <cmath>

namespace engine {

FramePacer::FramePacer(double start_ms, double frames_per_second) : origin_ms_(start_ms) {
    set_frame_rate_limit(frames_per_second);
}

void FramePacer::set_frame_rate_limit(double frames_per_second) {
    origin_ms_ = deadline();
    frames_ = 0;
    frame_ms_ = frames_per_second > 0 ? 1000.0 / frames_per_second : 0;
    if (!std::isfinite(frame_ms_)) frame_ms_ = 0;
}

double FramePacer::deadline() const {
    return origin_ms_ + static_cast<double>(frames_) * frame_ms_;
}

double FramePacer::next_deadline(double now_ms) {
    if (frame_ms_ == 0) {
        // No limit: the frame may start at once.
        origin_ms_ = std::isfinite(now_ms) ? now_ms : origin_ms_;
        frames_ = 0;
        return origin_ms_;
    }
    ++frames_;
    if (now_ms > deadline() && std::isfinite(now_ms)) {
        // Late: skip the whole frame times already gone, at once rather than one by
        // one, then settle the last one exactly by the comparison itself.
        double behind = std::floor((now_ms - deadline()) / frame_ms_);
        if (behind > 1e12) {
            // Behind by more than any run lasts (a clock that jumped): start afresh.
            origin_ms_ = now_ms;
            frames_ = 1;
            return deadline();
        }
        if (behind > 1) frames_ += static_cast<std::int64_t>(behind) - 1;
        while (now_ms > deadline()) ++frames_;
    }
    return deadline();
}

}  // namespace engine
