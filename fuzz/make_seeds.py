#!/usr/bin/env python3
"""Writes the hand-made seed inputs of the fuzz targets into fuzz/corpus/<target>/.

Run from anywhere: python3 fuzz/make_seeds.py. The files are small on purpose; the
fuzzers grow their own corpora from them in a scratch folder."""
import io
import os
import struct
import zipfile
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))


def put(target, name, data):
    folder = os.path.join(HERE, "corpus", target)
    os.makedirs(folder, exist_ok=True)
    if isinstance(data, str):
        data = data.encode("latin-1")
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


# Level files ----------------------------------------------------------------------

def block(number, rows, end="\n"):
    return end.join([number] + rows + ["~"]) + end


def level_seeds():
    example = ["11111", "19671", "11111"]
    put("level_file", "worked_example", block("3", example))
    put("level_file", "crlf_line_ends", block("1", example, "\r\n") + block("2", example, "\r\n"))
    put("level_file", "no_final_line_end", block("1", example).rstrip("\n"))
    put("level_file", "last_block_without_end", block("1", example) + "2\n11111\n19671\n")
    put("level_file", "marker_forms", "01\n1 \n 1\n" + block("1", example) + block("0", ["9"]))
    put("level_file", "row_line_as_marker", block("2", ["1", "11111", "19671", "11111"]) +
        block("1", example))
    put("level_file", "eighteen_rows", block("1", ["1" * 20] + ["1" + "0" * 18 + "1"] * 16 +
                                               ["19" + "6" * 2 + "7" * 2 + "0" * 13 + "1"]))
    put("level_file", "nineteen_rows", block("1", ["1" * 20] * 18 + ["9"]))
    put("level_file", "twenty_rows", block("1", ["1" * 20] * 20))
    coins39 = ["1" * 22] + ["1" + "67" * 10 + "1"] * 3 + ["1" + "6" * 9 + "9" + "7" * 10 + "1",
                                                         "1" * 22]
    put("level_file", "thirty_nine_coins", block("1", coins39))
    put("level_file", "forty_coins", block("1", ["6" * 20, "6" * 20, "9"]))
    put("level_file", "long_rows", block("1", ["1" * 25, "1" + "9" * 1100 + "1", "1" * 3]) +
        "x" * 2047 + "\n" + block("2", example))
    put("level_file", "all_characters", block("1", ["1" * 22, "1" + "".join(
        chr(c) for c in range(32, 127) if chr(c) not in "\n")[:19] + "1", "1" * 22]))
    put("level_file", "open_to_the_ring", block("1", ["9607", "0000"]) + block("2", ["6", "9"]))
    put("level_file", "several_players", block("1", ["1111", "9999", "1671"]))
    put("level_file", "only_number_and_end", "1\n~\n100\n~\n")
    put("level_file", "empty", "")
    put("level_file", "only_end_lines", "~\n~\n~")
    put("level_file", "game_levels",
        block("1", ["1111111", "1960071", "1111111"]) +
        block("2", ["111111", "190001", "106001", "100701", "111111"]) +
        block("3", ["11111111", "10000001", "17609671", "10000001", "11111111"]))


# INI files ------------------------------------------------------------------------

def ini_seeds():
    save = "[sezione]\r\nIoLo=4800\r\nIoNo=4753\r\nIoOo=4750\r\nIoSi=6213\r\n"
    put("ini", "save_file", save)
    put("ini", "save_file_lf", save.replace("\r\n", "\n"))
    put("ini", "save_without_last_line_end", save[:-2])
    put("ini", "missing_key", "[sezione]\r\nIoLo=4800\r\nIoOo=4750\r\n")
    put("ini", "not_numbers", "[sezione]\r\nIoLo=abc\r\nIoNo=-\r\nIoOo=1e5\r\nIoSi= 12 \r\n")
    put("ini", "blanks_comments_junk",
        "; comment\r\n# another\r\n\r\n  [ sezione ]  \r\nIoLo = 1\r\njunk line\r\n=nokey\r\n"
        "[other]\r\nk=v=w\r\n[sezione]\r\nIoLo=2\r\n")
    put("ini", "keys_before_section", "IoLo=1\r\n[]\r\nIoNo=2\r\n[sezione\r\nIoOo=3\r\n")
    put("ini", "duplicate_sections", "[a]\r\nk=1\r\n[b]\r\nk=2\r\n[a]\r\nk=3\r\nj=4\r\n")
    put("ini", "carriage_returns", "[s]\r\r\nk=v\r\r\n\r[t]\rk=w\r\n")
    put("ini", "long_value", "[sezione]\r\nIoLo=" + "9" * 3000 + "\r\n")
    put("ini", "empty", "")


# PNG pictures ---------------------------------------------------------------------

def chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(
        ">I", zlib.crc32(kind + body) & 0xFFFFFFFF)


def png(width, height, colour_type, depth, rows, palette=None, trns=None, interlace=0,
        split_idat=False, extra=b""):
    out = b"\x89PNG\r\n\x1a\n"
    out += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, depth, colour_type, 0, 0,
                                      interlace))
    if palette is not None:
        out += chunk(b"PLTE", bytes(palette))
    if trns is not None:
        out += chunk(b"tRNS", bytes(trns))
    out += extra
    if interlace:
        data = zlib.compress(adam7(rows, width, height, len(rows[0]) // width))
    else:
        data = zlib.compress(b"".join(b"\x00" + r for r in rows))
    if split_idat:
        half = len(data) // 2
        out += chunk(b"IDAT", data[:half]) + chunk(b"IDAT", data[half:])
    else:
        out += chunk(b"IDAT", data)
    return out + chunk(b"IEND", b"")


def adam7(rows, width, height, pixel_bytes):
    """The seven interlace passes of whole-byte pixels, each row with filter 0."""
    passes = [(0, 0, 8, 8), (4, 0, 8, 8), (0, 4, 4, 8), (2, 0, 4, 4), (0, 2, 2, 4), (1, 0, 2, 2),
              (0, 1, 1, 2)]
    out = b""
    for x0, y0, dx, dy in passes:
        if x0 >= width or y0 >= height:
            continue
        for y in range(y0, height, dy):
            out += b"\x00" + b"".join(rows[y][x * pixel_bytes:(x + 1) * pixel_bytes]
                                      for x in range(x0, width, dx))
    return out


def packed(values, depth):
    """A row of samples of `depth` bits packed into bytes, high bits first."""
    bits = "".join(format(v, "0%db" % depth) for v in values)
    bits += "0" * (-len(bits) % 8)
    return bytes(int(bits[i:i + 8], 2) for i in range(0, len(bits), 8))


def png_seeds():
    w, h = 3, 2
    for depth in (1, 2, 4, 8):
        top = (1 << depth) - 1
        rows = [packed([0, top, top // 2], depth), packed([top, 0, 1 % (top + 1)], depth)]
        put("png", "grey_%d" % depth, png(w, h, 0, depth, rows))
    put("png", "grey_16", png(w, h, 0, 16, [b"\x00\x00\xff\xff\x80\x00"] * h))
    put("png", "grey_8_trns", png(w, h, 0, 8, [b"\x00\x7f\xff"] * h, trns=b"\x00\x7f"))
    put("png", "rgb_8", png(w, h, 2, 8, [b"\xff\x00\x80\x00\xff\x00\x00\x00\xff"] * h))
    put("png", "rgb_16", png(w, h, 2, 16, [b"\xff\xff\x00\x00\x80\x80" * w] * h))
    put("png", "rgb_8_trns", png(w, h, 2, 8, [b"\x01\x02\x03\xff\x00\x80\x10\x20\x30"] * h,
                                 trns=b"\x00\x01\x00\x02\x00\x03"))
    palette = [255, 0, 128, 0, 0, 0, 255, 255, 255, 10, 200, 30]
    for depth in (1, 2, 4, 8):
        rows = [packed([0, 1, (1 << depth) - 1 if depth > 1 else 1], depth)] * h
        put("png", "palette_%d" % depth, png(w, h, 3, depth, rows, palette=palette))
    put("png", "palette_8_trns", png(w, h, 3, 8, [b"\x00\x01\x02"] * h, palette=palette,
                                     trns=b"\x00\x80"))
    put("png", "grey_alpha_8", png(w, h, 4, 8, [b"\x00\x00\x7f\x80\xff\xff"] * h))
    put("png", "grey_alpha_16", png(w, h, 4, 16, [b"\x00\x00\x00\x00\xff\xff\x00\x01" +
                                                  b"\x12\x34\xff\xff"] * h))
    put("png", "rgba_8", png(w, h, 6, 8, [b"\xff\x00\x80\xff\x00\xff\x00\x00\x01\x02\x03\x80"] * h))
    put("png", "rgba_16", png(w, h, 6, 16, [b"\xff\xff\x00\x00\x80\x80\x00\x00" * w] * h))
    put("png", "interlaced_rgb", png(9, 9, 2, 8, [bytes(range(27))] * 9, interlace=1))
    put("png", "split_idat", png(w, h, 2, 8, [b"\x10\x20\x30" * w] * h, split_idat=True))
    put("png", "with_text_chunks", png(1, 1, 0, 8, [b"\x00"], extra=chunk(b"tEXt", b"Title\x00x") +
                                       chunk(b"zTXt", b"k\x00\x00" + zlib.compress(b"v" * 50)) +
                                       chunk(b"ruSt", b"private")))
    put("png", "one_pixel", png(1, 1, 6, 8, [b"\x00\x00\x00\x00"]))
    put("png", "truncated", png(w, h, 2, 8, [b"\x10\x20\x30" * w] * h)[:40])
    put("png", "signature_only", b"\x89PNG\r\n\x1a\n")


# BMP fonts ------------------------------------------------------------------------

def bmp(width, height, bpp, pixel_rows, palette=b"", top_down=False, os2=False):
    """pixel_rows: the rows from the top, each already in the file's pixel form."""
    stride = (width * bpp + 31) // 32 * 4
    rows = [r + b"\x00" * (stride - len(r)) for r in pixel_rows]
    body = b"".join(rows if top_down else rows[::-1])
    if os2:
        header = struct.pack("<IHHHH", 12, width, height, 1, bpp)
    else:
        header = struct.pack("<IiiHHIIiiII", 40, width, -height if top_down else height, 1, bpp,
                             0, len(body), 2835, 2835, len(palette) // 4 if bpp <= 8 else 0, 0)
    offset = 14 + len(header) + len(palette)
    return b"BM" + struct.pack("<IHHI", offset + len(body), 0, 0, offset) + header + palette + body


def font_seeds():
    key = b"\x80\x00\xff"  # blue, green, red: the transparent colour
    ink = b"\xff\xff\xff"
    rows = [b"".join(ink if (x + y) % 3 == 0 else key for x in range(16)) for y in range(16)]
    put("font", "cells_1x1_24bit", bmp(16, 16, 24, rows))
    rows32 = [b"".join((ink if x % 2 else key) + b"\xff" for x in range(32)) for y in range(48)]
    put("font", "cells_2x3_32bit", bmp(32, 48, 32, rows32))
    palette = b"\x80\x00\xff\x00" + b"\xff\xff\xff\x00"
    rows8 = [bytes((x + y) % 2 for x in range(16)) for y in range(32)]
    put("font", "cells_1x2_8bit", bmp(16, 32, 8, rows8, palette=palette))
    rows1 = [packed([(x * y) % 2 for x in range(32)], 1) for y in range(32)]
    put("font", "cells_2x2_1bit", bmp(32, 32, 1, rows1, palette=palette))
    rows4 = [packed([x % 2 for x in range(16)], 4) for y in range(16)]
    put("font", "cells_1x1_4bit", bmp(16, 16, 4, rows4, palette=palette))
    put("font", "top_down", bmp(16, 16, 24, rows, top_down=True))
    put("font", "os2_header", bmp(16, 16, 24, rows, os2=True))
    put("font", "uneven_cells", bmp(15, 16, 24, [r[:45] for r in rows]))
    put("font", "truncated", bmp(16, 16, 24, rows)[:70])
    put("font", "header_only", bmp(16, 16, 24, rows)[:54])


# Media packs ----------------------------------------------------------------------

STAMP = (2020, 1, 1, 0, 0, 0)  # a fixed time, so that the seeds come out the same


def zip_bytes(members, compression=zipfile.ZIP_DEFLATED):
    out = io.BytesIO()
    with zipfile.ZipFile(out, "w") as z:
        for name, data in members:
            info = zipfile.ZipInfo(name, STAMP)
            info.compress_type = zipfile.ZIP_STORED if name.endswith("/") else compression
            z.writestr(info, data)
    return out.getvalue()


def media_seeds():
    font = bmp(16, 16, 24, [b"\x80\x00\xff" * 16] * 16)
    picture = png(1, 1, 6, 8, [b"\x00\x00\x00\x00"])
    put("media_pack", "stored", zip_bytes([("grafica/font2b.bmp", font)], zipfile.ZIP_STORED))
    put("media_pack", "deflated", zip_bytes([("grafica/font2b.bmp", font),
                                             ("grafica/muro13.png", picture)]))
    put("media_pack", "with_folder", zip_bytes([("grafica/", b""), ("grafica/x.png", picture)]))
    put("media_pack", "bzip2", zip_bytes([("a", b"bz" * 100)], zipfile.ZIP_BZIP2))
    put("media_pack", "lzma", zip_bytes([("a", b"xz" * 100)], zipfile.ZIP_LZMA))
    put("media_pack", "empty_member", zip_bytes([("grafica/muro13.png", b"")]))
    put("media_pack", "utf8_name", zip_bytes([("grafica/\u00e9t\u00e9.png", picture)]))
    put("media_pack", "same_name_twice", zip_bytes([("a", b"first"), ("a", b"second")]))
    out = io.BytesIO()
    with zipfile.ZipFile(out, "w") as z:
        with z.open(zipfile.ZipInfo("big", STAMP), "w", force_zip64=True) as member:
            member.write(b"z" * 300)
    put("media_pack", "zip64", out.getvalue())
    put("media_pack", "empty_archive", zip_bytes([]))
    put("media_pack", "not_a_zip", b"PK\x03\x04 not really")


# Input scripts of the headless backend --------------------------------------------

def script_seeds():
    put("input_script", "title_and_quit", "press B\nframes 1\nrelease B\nms 500\nsnap title\nend\n")
    put("input_script", "every_control",
        "# comment\n\n  press UP LEFT  \nframes 3\nrelease UP LEFT\n"
        "press A B X Y START SELECT DOWN RIGHT L R CLICK VOLUP VOLDOWN\nms 0\nsnap a-b_c.1\n")
    put("input_script", "press_nothing", "press\n")
    put("input_script", "negative_frames", "frames -1\n")
    put("input_script", "snap_with_slash", "snap ../x\n")
    put("input_script", "unknown_command_crlf",
        "jump 3\r\nframes 99999999999999999999999\r\n")
    put("input_script", "huge_numbers", "ms 18446744073709551616\nframes 5 6\n")
    put("input_script", "empty", "")


# Recipes of sound PNG pictures: colour type, depth, width, height, flags, then
# palette, transparency and samples, as the png_recipe target reads them --------------

def recipe_seeds():
    seeds = {
        "grey_1bit": bytes([0, 0, 5, 3, 0]) + bytes(range(40)),
        "grey_16bit_key": bytes([0, 4, 4, 4, 2, 0x12, 0x34]) + bytes([0x12, 0x34, 0, 0, 0xff,
                                                                       0xff] * 10),
        "rgb_8bit_interlaced": bytes([1, 0, 9, 9, 1]) + bytes(range(0, 250, 1)),
        "rgb_8bit_colour_key": bytes([1, 0, 2, 1, 0, 255, 0, 128, 1, 2, 3]),
        "rgb_16bit_key": bytes([1, 1, 3, 2, 2, 0, 10, 0, 20, 0, 30]) + bytes([0, 10, 0, 20, 0, 30,
                                                                              9, 9, 9, 9, 9,
                                                                              9] * 3),
        "palette_2bit_alpha": bytes([2, 1, 7, 3, 3, 4]) + bytes([255, 0, 128, 1, 2, 3, 4, 5, 6, 7,
                                                                 8, 9]) + bytes([2, 0, 128]) +
        bytes(range(21)),
        "palette_8bit": bytes([2, 3, 4, 4, 0, 10]) + bytes(range(30)) + bytes(range(16)),
        "grey_alpha_8bit": bytes([3, 0, 3, 3, 1]) + bytes([0, 0, 9, 1, 200, 255] * 4),
        "rgba_16bit": bytes([4, 1, 2, 2, 0]) + bytes(range(32)),
    }
    for name, data in seeds.items():
        put("png_recipe", name, data)


# The game's own pictures and font, where the tree has them -------------------------

def real_file_seeds():
    art = os.path.join(HERE, "..", "grafica")

    def read(name):
        path = os.path.join(art, name)
        if not os.path.exists(path):
            return None
        with open(path, "rb") as f:
            return f.read()

    for name in ("muro13.png", "soldoe.png", "omino13.png", "soldobase3.png"):
        data = read(name)
        if data is not None:
            put("png", "game_" + name, data)
    font = read("font2b.bmp")
    if font is not None:
        put("font", "game_font2b.bmp", font)
    members = [("grafica/" + n, read(n)) for n in ("muro13.png", "soldoe.png")]
    if all(data is not None for _, data in members):
        put("media_pack", "game_pictures", zip_bytes(members))


if __name__ == "__main__":
    level_seeds()
    ini_seeds()
    png_seeds()
    font_seeds()
    media_seeds()
    script_seeds()
    recipe_seeds()
    real_file_seeds()
    # The whole game runs on a few of the level files.
    for name in ("game_levels", "worked_example", "open_to_the_ring", "last_block_without_end",
                 "forty_coins", "empty", "only_number_and_end"):
        with open(os.path.join(HERE, "corpus", "level_file", name), "rb") as f:
            put("game_run", name, f.read())
