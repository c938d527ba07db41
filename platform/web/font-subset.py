# SPDX-FileCopyrightText: 2026 The Kormeth developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Makes the page's caption face: Noto Sans CJK SC cut down to the
characters the game can show, which a browser's Qt has no face for:
    font-subset.py FONT_COLLECTION OUT.ttf QM_FILE... -- SOURCE...
with the characters it has written out beside it, in OUT.txt.
Those are the printable ASCII range, every character of the game's own
sources beyond it, and Qt's words the page carries, from its translations.
The face keeps no OpenType layout tables: the page's Qt lays text out
without HarfBuzz and never reads them.
Its outlines are TrueType's, not the collection's CFF: in WebKit (Safari's
engine) FreeType's code for CFF outlines, built into the game, now and then
stops on an out-of-bounds access as it draws a glyph, which no other engine
shows."""

import pathlib
import sys

from fontTools import subset
from fontTools.pens.cu2quPen import Cu2QuPen
from fontTools.pens.ttGlyphPen import TTGlyphPen
from fontTools.ttLib import TTCollection, newTable

sys.dont_write_bytecode = True
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from qm_cut import translations  # noqa: E402

FAMILY = "Noto Sans CJK SC"


def shown_characters(qm_files, sources):
    characters = {chr(code) for code in range(0x20, 0x7F)}
    for path in sources:
        with open(path, encoding="utf-8") as f:
            characters.update(c for c in f.read() if ord(c) > 0x7F)
    for path in qm_files:
        for translation in translations(pathlib.Path(path).read_bytes()):
            characters.update(translation)
    return characters


def to_truetype(font):
    """Gives the face TrueType outlines: each cubic curve as quadratic ones,
    within a thousandth of an em, turned to TrueType's direction."""
    order = font.getGlyphOrder()
    cubic = font.getGlyphSet()
    tolerance = font["head"].unitsPerEm / 1000
    glyf = newTable("glyf")
    glyf.glyphOrder = order
    glyf.glyphs = {}
    for name in order:
        pen = TTGlyphPen(cubic)
        cubic[name].draw(Cu2QuPen(pen, tolerance, reverse_direction=True))
        glyf.glyphs[name] = pen.glyph()
    del font["CFF "]
    if "VORG" in font:
        del font["VORG"]
    font["glyf"] = glyf
    font["loca"] = newTable("loca")
    # Each glyph's left side bearing is where its new outline starts.
    hmtx = font["hmtx"]
    for name, glyph in glyf.glyphs.items():
        glyph.recalcBounds(glyf)
        hmtx[name] = (hmtx[name][0], getattr(glyph, "xMin", 0))
    # TrueType's profile, for a face with no instructions; the rest of it is
    # counted as the face is written.
    maxp = font["maxp"]
    maxp.tableVersion = 0x00010000
    maxp.maxZones = 1
    for field in ("maxTwilightPoints", "maxStorage", "maxFunctionDefs", "maxInstructionDefs",
                  "maxStackElements", "maxSizeOfInstructions", "maxComponentElements",
                  "maxComponentDepth", "maxPoints", "maxContours", "maxCompositePoints",
                  "maxCompositeContours"):
        setattr(maxp, field, 0)
    # No glyph names: nothing reads them.
    font["post"].formatType = 3.0
    font.sfntVersion = "\0\1\0\0"


def main():
    collection, out = sys.argv[1:3]
    rest = sys.argv[3:]
    separator = rest.index("--")
    characters = shown_characters(rest[:separator], rest[separator + 1 :])

    fonts = TTCollection(collection).fonts
    font = next(f for f in fonts if f["name"].getDebugName(1) == FAMILY)
    options = subset.Options()
    options.layout_features = []
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.notdef_outline = True
    options.drop_tables = ["DSIG", "GSUB", "GPOS", "GDEF", "BASE", "JSTF"]
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=[ord(c) for c in characters])
    subsetter.subset(font)
    to_truetype(font)
    # Nothing of the time it was made: two builds give the same file.
    font["head"].modified = font["head"].created
    font.recalcTimestamp = False
    font.save(out)
    # What the face can write, read back from its own character map, for the
    # tests to hold the page's words against.
    written = sorted(chr(code) for code in font.getBestCmap())
    with open(out.rsplit(".", 1)[0] + ".txt", "w", encoding="utf-8") as f:
        f.write("".join(written) + "\n")
    print(f"{out}: {len(written)} characters")


if __name__ == "__main__":
    main()
