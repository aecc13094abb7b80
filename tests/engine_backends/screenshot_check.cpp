// Checks a screenshot (binary PPM) of the probe's window: the frame must be the
// probe picture scaled by the largest whole factor that fits the window, centred,
// every pixel exactly, and everything around it black.
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "probe_pattern.h"

namespace {

// The next header word, past blanks and "#" comments (ImageMagick writes the window's
// name as one).
std::string header_word(std::istream& in) {
    std::string word;
    for (int c = in.get(); c != EOF; c = in.get()) {
        // A "#" opens a comment only between words; inside a word it is kept as an ordinary
        // character.
        if (c == '#' && word.empty()) {
            while (c != EOF && c != '\n') c = in.get();
        } else if (std::isspace(c)) {
            // Exactly one blank after the word is consumed. This matters after "255", where a
            // single blank separates the header from the pixels: skipping more could swallow pixel
            // bytes that happen to look like blanks.
            if (!word.empty()) break;
        } else {
            word += static_cast<char>(c);
        }
    }
    return word;
}

bool read_ppm(const char* path, int& width, int& height, std::vector<unsigned char>& rgb) {
    std::ifstream in(path, std::ios::binary);
    if (header_word(in) != "P6") return false;
    // atoi gives 0 for a word that isn't a number, and the range check below then refuses it.
    width = std::atoi(header_word(in).c_str());
    height = std::atoi(header_word(in).c_str());
    if (header_word(in) != "255") return false;
    if (width <= 0 || height <= 0 || width > 10000 || height > 10000) return false;
    // The cast comes first so that the whole product is computed as size_t; the range check keeps
    // it at 300 million bytes or less.
    rgb.resize(static_cast<std::size_t>(width) * height * 3);
    // A file that ends early makes the read fail, so a truncated picture is refused instead of
    // being compared half filled.
    return static_cast<bool>(
        in.read(reinterpret_cast<char*>(rgb.data()), static_cast<std::streamsize>(rgb.size())));
}

}  // namespace

// Exits with 0 when the picture matches, 1 when the window shows something else, and 2 when the
// arguments or the file can't be used.
int main(int argc, char** argv) {
    if (argc != 3 && argc != 5) {
        std::cerr << "usage: screenshot_check SHOT.ppm CHANGED(0|1) [WIDTH HEIGHT]\n";
        return 2;
    }
    const bool changed = std::string(argv[2]) == "1";
    int w = 0, h = 0;
    std::vector<unsigned char> rgb;
    if (!read_ppm(argv[1], w, h, rgb)) {
        std::cerr << "not a readable binary PPM: " << argv[1] << "\n";
        return 2;
    }
    if (argc == 5 && (w != std::atoi(argv[3]) || h != std::atoi(argv[4]))) {
        std::cerr << "the window is " << w << " x " << h << ", not " << argv[3] << " x " << argv[4]
                  << "\n";
        return 1;
    }
    // Packs the three bytes as 0xRRGGBB, the same form probe_rgb returns, so the two compare
    // directly.
    auto pixel = [&](int x, int y) {
        const unsigned char* p = &rgb[(static_cast<std::size_t>(y) * w + x) * 3];
        return (std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2];
    };

    // Where the frame is: the box of pixels that are not black.
    int left = w, top = h, right = -1, bottom = -1;
    // The box starts inside out, so the first pixel that isn't black sets all four sides. This
    // finds the true edges because no probe pixel is black; if right is still -1 afterwards, there
    // was none.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (pixel(x, y) != 0) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    if (right < 0) {
        std::cerr << "the window is all black\n";
        return 1;
    }
    const int shown_w = right - left + 1, shown_h = bottom - top + 1;
    // The smaller of the two whole factors, since both sides must fit: a 1000 x 700 window allows
    // 3 across but 2 down, so 2. A window smaller than the picture still counts as 1.
    const int fits =
        std::max(1, std::min(w / backends_test::probe_width, h / backends_test::probe_height));
    std::cout << "window " << w << " x " << h << ", frame shown at " << left << "," << top << " as "
              << shown_w << " x " << shown_h << "\n";
    if (shown_w != backends_test::probe_width * fits ||
        shown_h != backends_test::probe_height * fits) {
        std::cerr << "the frame is not scaled by " << fits << "\n";
        return 1;
    }
    // An odd remainder leaves the extra pixel on the right or at the bottom: in a 645 wide window
    // the frame is 640 wide and starts at 2, with 3 pixels after it.
    if (left != (w - shown_w) / 2 || top != (h - shown_h) / 2) {
        std::cerr << "the frame is not centred\n";
        return 1;
    }
    int wrong = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            bool inside = x >= left && x <= right && y >= top && y <= bottom;
            // The division maps each block of fits x fits screen pixels back to one probe pixel:
            // at 2x, columns 0 and 1 of the frame both give x = 0.
            std::uint32_t expected =
                inside ? backends_test::probe_rgb((x - left) / fits, (y - top) / fits, changed) : 0;
            // Each differing pixel is counted, but only the first five are printed. The order of
            // the conditions matters, as the count goes up only when the colours differ.
            if (pixel(x, y) != expected && ++wrong <= 5)
                std::fprintf(stderr, "pixel %d,%d is %06x, not %06x\n", x, y, pixel(x, y),
                             expected);
        }
    if (wrong) {
        std::cerr << wrong << " pixels differ\n";
        return 1;
    }
    std::cout << "the probe picture" << (changed ? " (changed)" : "") << " at " << fits << "x\n";
    return 0;
}
