/*
 * Turns level-file text into levels and levels back into text. On the way in, bytes are cut into
 * lines, a block is looked up by its number line, and its rows become walls, bases, coins and a
 * player. On the way out, a level is drawn cell by cell, less the one-cell margin that parsing
 * adds. No state is kept between calls, but the writer must avoid rows that the block lookup could
 * take for a number line.
 */
#include "tools/levels/level_file.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace levels {

std::vector<std::string> split_lines(const std::string& bytes) {
    // Each read takes at most 1023 bytes, up to and including a "\n".
    std::vector<std::string> lines;
    // A line of exactly 1023 characters before its "\n" gives two entries, the text and then an
    // empty line, since the "\n" is left for the next piece. A final "\n" adds no empty line.
    size_t k = 0;
    while (k < bytes.size()) {
        std::string piece;
        while (k < bytes.size() && piece.size() < 1023) {
            piece.push_back(bytes[k++]);
            if (piece.back() == '\n') break;
        }
        if (piece.back() == '\n') {
            piece.pop_back();
            if (!piece.empty() && piece.back() == '\r') piece.pop_back();
        }
        lines.push_back(piece);
    }
    return lines;
}

bool read_file(const std::string& path, std::string& bytes) {
    // Binary mode keeps "\r\n" as it stands, so the stripping is left to split_lines. `bytes` is
    // untouched when the file can't be opened.
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream all;
    all << in.rdbuf();
    bytes = all.str();
    return true;
}

Block find_block(const std::vector<std::string>& lines, int number) {
    Block b;
    b.number = number;
    const std::string marker = std::to_string(number);
    size_t k = 0;
    while (k < lines.size() && lines[k] != marker) ++k;
    if (k == lines.size()) return b;
    b.number_line = static_cast<int>(k) + 1;
    for (++k; k < lines.size(); ++k) {
        if (lines[k] == "~") {
            b.end_line = static_cast<int>(k) + 1;
            return b;
        }
        // The "~" test comes first, so 19 rows and then "~" end normally. Another line after the
        // 19th row sets `overflow`, leaves `end_line` at 0 and is not stored.
        if (b.rows.size() == 19) {
            b.overflow = true;
            return b;
        }
        b.rows.push_back(lines[k]);
        b.row_lines.push_back(static_cast<int>(k) + 1);
    }
    return b;
}

Parsed parse_block(const Block& block) {
    Parsed p;
    const size_t rows = std::min<size_t>(block.rows.size(), kMaxRowLines);
    for (size_t r = 0; r < rows; ++r) {
        const std::string& row = block.rows[r];
        for (size_t c = 0; c < row.size() && c < kMaxRowCells; ++c) {
            // Text starts at column 1, row 1 of the board: the first character of the first row is
            // cell 1 * 22 + 1 = 23. The scan order also leaves the coins in reading order.
            const int cell = cell_of(static_cast<int>(c) + 1, static_cast<int>(r) + 1);
            switch (row[c]) {
                case '1':
                    p.level.wall[cell] = 1;
                    break;
                case '7':
                    p.level.base[cell] = 1;
                    break;
                case '6':
                    ++p.coin_total;
                    if (p.level.coins.size() < kMaxCoins) p.level.coins.push_back(cell);
                    break;
                case '9':
                    ++p.players;
                    p.level.player = cell;
                    break;
                default:
                    break;
            }
        }
    }
    return p;
}

std::string format_level(int number, const Level& level) {
    // Floor that the walls enclose is written "0"; the outside stays blank, and a row
    // ends with its last wall.
    const CellFlags outside = reach(level, 0, nullptr);
    std::string out = std::to_string(number) + "\n";
    int last_row = 0;
    for (int c = 0; c < kCells; ++c)
        if (level.wall[c]) last_row = std::max(last_row, row_of(c));
    for (int y = 1; y <= last_row; ++y) {
        std::string row;
        int last = 0;
        for (int x = 1; x <= kMaxRowCells; ++x)
            if (level.wall[cell_of(x, y)]) last = x;
        for (int x = 1; x <= last; ++x) {
            const int c = cell_of(x, y);
            char ch = outside[c] ? ' ' : '0';
            if (level.wall[c])
                ch = '1';
            else if (level.player == c)
                ch = '9';
            else if (level.base[c])
                ch = '7';
            else if (std::find(level.coins.begin(), level.coins.end(), c) != level.coins.end())
                ch = '6';
            row.push_back(ch);
        }
        // A row that reads as a level number would be taken for a number line.
        bool digits = !row.empty() && row[0] != '0';
        for (char ch : row) digits = digits && ch >= '0' && ch <= '9';
        // A row "11" in an early level would otherwise be found as level 11. The added space
        // breaks the match, and parse_block ignores it.
        if (digits && row.size() <= 3) row.push_back(' ');
        out += row + "\n";
    }
    return out + "~\n";
}

std::string format_file(const std::vector<Level>& levels) {
    std::string out;
    for (size_t k = 0; k < levels.size(); ++k)
        out += format_level(static_cast<int>(k) + 1, levels[k]);
    return out;
}

std::vector<std::pair<int, std::string>> read_solutions(const std::string& bytes) {
    std::vector<std::pair<int, std::string>> out;
    std::istringstream in(bytes);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        int number = 0;
        std::string moves;
        // Lines that don't begin with a number are skipped; a number alone is kept with empty
        // moves.
        if (fields >> number) {
            fields >> moves;
            out.emplace_back(number, moves);
        }
    }
    return out;
}

}  // namespace levels
