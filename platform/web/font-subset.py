# SPDX-FileCopyrightText: 2026 The Kormeth developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Makes the page's caption face: Noto Sans CJK SC cut down to the
characters the game can show, which a browser's Qt has no face for:
    font-subset.py FONT_COLLECTION OUT.otf QM_FILE... -- SOURCE...
with the characters it has written out beside it, in OUT.txt.
Those are the printable ASCII range, every character of the game's own
sources beyond it, and Qt's words the game shows, from its translations: the
message box's button and the text box's menu."""

import struct
import sys

from fontTools import subset
from fontTools.ttLib import TTCollection

# The Qt contexts whose words the game's window can show.
QT_CONTEXTS = {"QPlatformTheme", "QLineEdit"}
FAMILY = "Noto Sans CJK SC"


def qm_translations(path):
    """The (context, translation) pairs of a Qt .qm file."""
    with open(path, "rb") as f:
        data = f.read()
    position = 16  # past the magic number
    messages = b""
    while position < len(data):
        tag = data[position]
        (length,) = struct.unpack(">I", data[position + 1 : position + 5])
        if tag == 0x69:
            messages = data[position + 5 : position + 5 + length]
        position += 5 + length
    record = {}
    position = 0
    while position < len(messages):
        tag = messages[position]
        position += 1
        if tag == 1:  # the end of a message
            for translation in record.get("translations", []):
                yield record.get("context", ""), translation
            record = {}
        elif tag in (3, 6, 7, 8):
            (length,) = struct.unpack(">I", messages[position : position + 4])
            position += 4
            if length == 0xFFFFFFFF:
                continue
            text = messages[position : position + length]
            position += length
            if tag == 3:
                record.setdefault("translations", []).append(text.decode("utf-16-be"))
            elif tag == 7:
                record["context"] = text.decode("utf-8", "replace")
        elif tag in (5, 9):
            continue
        else:
            raise ValueError(f"{path}: unknown tag {tag} at {position}")


def shown_characters(qm_files, sources):
    characters = {chr(code) for code in range(0x20, 0x7F)}
    for path in sources:
        with open(path, encoding="utf-8") as f:
            characters.update(c for c in f.read() if ord(c) > 0x7F)
    for path in qm_files:
        for context, translation in qm_translations(path):
            if context in QT_CONTEXTS:
                characters.update(translation)
    return characters


def main():
    collection, out = sys.argv[1:3]
    rest = sys.argv[3:]
    separator = rest.index("--")
    characters = shown_characters(rest[:separator], rest[separator + 1 :])

    fonts = TTCollection(collection).fonts
    font = next(f for f in fonts if f["name"].getDebugName(1) == FAMILY)
    options = subset.Options()
    options.layout_features = ["*"]
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.notdef_outline = True
    options.drop_tables = ["DSIG"]
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=[ord(c) for c in characters])
    subsetter.subset(font)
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
