/*
 * Draws the game's pictures and writes them to disk. A fixed table ties each PNG's path to its
 * drawing function and its alpha choice; write_all makes the folder, goes through the table in
 * order and ends with the font sheet as a BMP. It stops at the first failure and leaves the files
 * already written in place.
 */
#include "tools/grafica/art.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "engine/detail/png_write.h"
#include "tools/grafica/backgrounds.h"
#include "tools/grafica/buttons.h"
#include "tools/grafica/font_sheet.h"
#include "tools/grafica/panels.h"
#include "tools/grafica/tiles.h"

namespace grafica {

const std::vector<PictureFile>& picture_files() {
    // Built on the first call and kept, so the returned reference stays good for later callers.
    static const std::vector<PictureFile> files = {
        {"grafica/muro13.png", wall_tile, false},
        {"grafica/soldoe.png", coin_sprite, true},
        {"grafica/soldobase3.png", base_tile, false},
        {"grafica/omino13.png", player_sprite, true},
        {"grafica/pannello.png", side_panel, true},
        {"grafica/paninfo.png", controls_panel, true},
        {"grafica/livello.png", results_panel, true},
        {"grafica/tastob.png", b_button, true},
        {"grafica/tastoa.png", a_button, true},
        {"grafica/titolo.png", title_background, false},
        {"grafica/pelmsplash.png", splash_background, false},
    };
    return files;
}

bool write_all(const std::string& folder) {
    const std::filesystem::path root(folder);
    std::error_code ec;
    std::filesystem::create_directories(root / "grafica", ec);
    // A folder that already exists is not an error.
    if (ec) {
        std::fprintf(stderr, "make_grafica: cannot make %s: %s\n",
                     (root / "grafica").string().c_str(), ec.message().c_str());
        return false;
    }
    for (const PictureFile& file : picture_files()) {
        // The names already begin with "grafica/", so they are joined to the root: "out" gives
        // out/grafica/muro13.png.
        const std::string path = (root / file.name).string();
        if (!engine::write_png(path, file.draw().picture(), file.with_alpha)) {
            std::fprintf(stderr, "make_grafica: cannot write %s\n", path.c_str());
            return false;
        }
    }
    const std::string font_path = (root / font_file).string();
    if (!write_bmp24(font_path, font_sheet())) {
        std::fprintf(stderr, "make_grafica: cannot write %s\n", font_path.c_str());
        return false;
    }
    return true;
}

}  // namespace grafica
