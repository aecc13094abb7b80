#include "engine/detail/blit.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <immintrin.h>
#endif

namespace engine {
namespace {

constexpr std::uint32_t opaque = 0xFF000000u;

}  // namespace

void find_opaque_runs(Picture& picture) {
    picture.runs.clear();
    picture.run_rows.clear();
    if (picture.pixels.size() != static_cast<std::size_t>(picture.width) * picture.height) return;
    picture.run_rows.reserve(static_cast<std::size_t>(picture.height) + 1);
    for (int y = 0; y < picture.height; ++y) {
        picture.run_rows.push_back(static_cast<std::uint32_t>(picture.runs.size()));
        const std::uint32_t* row = &picture.pixels[static_cast<std::size_t>(y) * picture.width];
        for (int x = 0; x < picture.width;) {
            if ((row[x] & opaque) == 0) {
                ++x;
                continue;
            }
            PixelRun run{x, x};
            while (run.end < picture.width && (row[run.end] & opaque) != 0) ++run.end;
            picture.runs.push_back(run);
            x = run.end;
        }
    }
    picture.run_rows.push_back(static_cast<std::uint32_t>(picture.runs.size()));
}

namespace {

bool has_runs(const Picture& picture) {
    return picture.run_rows.size() == static_cast<std::size_t>(picture.height) + 1;
}

// `count` pixels drawn opaque, four at a time where the processor can: a run of four
// or more ends with four that overlap the ones before (a picture is never drawn into
// itself, so `out` and `in` never overlap).
struct CopyByFour {
    [[gnu::always_inline]] void operator()(std::uint32_t* out, const std::uint32_t* in,
                                           std::int64_t count) const {
#if defined(__SSE2__)
        if (count >= 4) {
            const __m128i alpha = _mm_set1_epi32(static_cast<int>(opaque));
            auto four = [out, in, alpha](std::int64_t k) {
                const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + k));
                _mm_storeu_si128(reinterpret_cast<__m128i*>(out + k), _mm_or_si128(v, alpha));
            };
            for (std::int64_t k = 0; k < count - 4; k += 4) four(k);
            four(count - 4);
            return;
        }
#endif
        for (std::int64_t k = 0; k < count; ++k) out[k] = in[k] | opaque;
    }
};

#if defined(__x86_64__) && defined(__GNUC__)
#define TOVRAK_BLIT_AVX2 1
// The same eight at a time, on processors that have AVX2 (asked once at start): a
// sprite's row of 13 pixels is then two copies.
struct CopyByEight {
    __attribute__((target("avx2"))) void operator()(std::uint32_t* out, const std::uint32_t* in,
                                                    std::int64_t count) const {
        if (count < 8) return CopyByFour{}(out, in, count);
        const __m256i alpha = _mm256_set1_epi32(static_cast<int>(opaque));
        auto eight = [ out, in, alpha ](std::int64_t k) __attribute__((target("avx2"))) {
            const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + k));
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + k), _mm256_or_si256(v, alpha));
        };
        for (std::int64_t k = 0; k < count - 8; k += 8) eight(k);
        eight(count - 8);
    }
};

bool processor_has_avx2() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2");
}
const bool has_avx2 = processor_has_avx2();
#endif

// Draws the runs of the source rows from `sy` on that fall in the source columns
// [from, to), one row after another from target row `top` to `bottom`; source column c
// lands on target column c + shift.
template <class Copy>
[[gnu::always_inline]] inline void copy_runs(Copy copy, Picture& target, const Picture& source,
                                             std::int64_t sy, std::int64_t top, std::int64_t bottom,
                                             std::int64_t from, std::int64_t to,
                                             std::int64_t shift) {
    // Everything the loop needs is read once: the pixel stores could otherwise stand
    // for any of it, and each would be read again after every store.
    const PixelRun* const runs = source.runs.data();
    const std::uint32_t* row_start = source.run_rows.data() + sy;
    const std::size_t in_width = static_cast<std::size_t>(source.width);
    const std::size_t out_width = static_cast<std::size_t>(target.width);
    const std::uint32_t* in = source.pixels.data() + sy * in_width;
    std::uint32_t* out = target.pixels.data() + top * out_width;
    for (std::int64_t ty = top; ty < bottom; ++ty, ++row_start, in += in_width, out += out_width) {
        const PixelRun* r = runs + row_start[0];
        const PixelRun* const last = runs + row_start[1];
        // A font sheet's rows hold many glyphs' runs: find the first one in the cell.
        if (r != last && r->end <= from)
            r = std::partition_point(r, last, [&](const PixelRun& run) { return run.end <= from; });
        for (; r != last; ++r) {
            const PixelRun run = *r;
            if (run.begin >= to) break;
            const std::int64_t begin = std::max<std::int64_t>(run.begin, from);
            const std::int64_t end = std::min<std::int64_t>(run.end, to);
            copy(out + (begin + shift), in + begin, end - begin);
        }
    }
}

#ifdef TOVRAK_BLIT_AVX2
__attribute__((target("avx2"), flatten)) void blit_runs_by_eight(
    Picture& target, const Picture& source, std::int64_t sy, std::int64_t top, std::int64_t bottom,
    std::int64_t from, std::int64_t to, std::int64_t shift) {
    copy_runs(CopyByEight{}, target, source, sy, top, bottom, from, to, shift);
}
#endif

void blit_runs(Picture& target, const Picture& source, std::int64_t sy, std::int64_t top,
               std::int64_t bottom, std::int64_t from, std::int64_t to, std::int64_t shift) {
#ifdef TOVRAK_BLIT_AVX2
    if (has_avx2) return blit_runs_by_eight(target, source, sy, top, bottom, from, to, shift);
#endif
    copy_runs(CopyByFour{}, target, source, sy, top, bottom, from, to, shift);
}

}  // namespace

void blit(Picture& target, const Picture& source, int sx, int sy, int width, int height,
          std::int64_t x, std::int64_t y) {
    // Clip the destination rectangle, then walk the part that is left.
    std::int64_t left = std::max<std::int64_t>(x, 0);
    std::int64_t top = std::max<std::int64_t>(y, 0);
    std::int64_t right = std::min<std::int64_t>(x + width, target.width);
    std::int64_t bottom = std::min<std::int64_t>(y + height, target.height);
    if (left >= right || top >= bottom) return;
    if (has_runs(source))
        return blit_runs(target, source, sy + (top - y), top, bottom, sx + (left - x),
                         sx + (right - x), x - sx);
    for (std::int64_t ty = top; ty < bottom; ++ty) {
        const std::uint32_t* from =
            &source.pixels[static_cast<std::size_t>(sy + (ty - y)) * source.width + sx];
        std::uint32_t* to = &target.pixels[static_cast<std::size_t>(ty) * target.width];
        for (std::int64_t tx = left; tx < right; ++tx) {
            std::uint32_t pixel = from[tx - x];
            if ((pixel & opaque) != 0) to[tx] = pixel | opaque;
        }
    }
}

void blit(Picture& target, const Picture& source, std::int64_t x, std::int64_t y) {
    if (source.empty()) return;
    blit(target, source, 0, 0, source.width, source.height, x, y);
}

void copy_opaque(Picture& target, const Picture& picture) {
    const int width = std::min(target.width, picture.width);
    const int height = std::min(target.height, picture.height);
    for (int y = 0; y < height; ++y) {
        std::uint32_t* to = target.pixels.data() + static_cast<std::size_t>(y) * target.width;
        const std::uint32_t* from =
            picture.pixels.data() + static_cast<std::size_t>(y) * picture.width;
        CopyByFour{}(to, from, width);
    }
}

// Every frame starts with this, so it runs at copying speed: the first run of pixels
// is filled, and the rest is copied from what is already filled, doubling each time.
void fill_black(Picture& target) {
    std::uint32_t* pixels = target.pixels.data();
    const std::size_t total = target.pixels.size();
    if (total == 0) return;
    const std::size_t first = std::min<std::size_t>(total, 64);
    std::fill(pixels, pixels + first, opaque);
    for (std::size_t done = first; done < total;) {
        const std::size_t run = std::min(done, total - done);
        std::memcpy(pixels + done, pixels, run * sizeof(std::uint32_t));
        done += run;
    }
}

}  // namespace engine
