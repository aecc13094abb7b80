// make_grafica OUTDIR: draws the game's pictures and its bitmap font from the code and
// pixel maps in this folder and writes them to OUTDIR/grafica/ (the repository's own
// grafica/ when OUTDIR is the repository's root). The same program always writes the
// same bytes.
#include <cstdio>

#include "tools/grafica/art.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_grafica OUTDIR   (writes OUTDIR/grafica/...)\n");
        return 2;
    }
    return grafica::write_all(argv[1]) ? 0 : 1;
}
