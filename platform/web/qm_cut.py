# SPDX-FileCopyrightText: 2026 The Kormeth developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Cuts a Qt .qm file down to the messages of the contexts given, which are
all the page can show of Qt's words; the rest would be downloaded with every
page and never read:
    qm_cut.py IN.qm OUT.qm CONTEXT...
The messages are kept byte for byte and found by the hashes Qt gave them;
the table of contexts, which only speeds up a miss, goes."""

import struct
import sys

MAGIC = bytes.fromhex("3cb86418caef9c95cd211cbf60a1bddd")
HASHES, MESSAGES, CONTEXTS = 0x42, 0x69, 0x2F
END, TRANSLATION, SOURCE, CONTEXT, COMMENT = 1, 3, 6, 7, 8


def sections(data):
    if not data.startswith(MAGIC):
        raise ValueError("not a Qt .qm file")
    position = len(MAGIC)
    while position < len(data):
        tag = data[position]
        (length,) = struct.unpack(">I", data[position + 1 : position + 5])
        yield tag, data[position + 5 : position + 5 + length]
        position += 5 + length


def messages(block):
    """Each message's offset, its bytes, its context and its translations."""
    position = 0
    while position < len(block):
        start, context, translations = position, "", []
        while True:
            tag = block[position]
            position += 1
            if tag == END:
                break
            if tag in (TRANSLATION, SOURCE, CONTEXT, COMMENT):
                (length,) = struct.unpack(">I", block[position : position + 4])
                position += 4
                if length == 0xFFFFFFFF:
                    continue
                text = block[position : position + length]
                if tag == CONTEXT:
                    context = text.decode("utf-8")
                elif tag == TRANSLATION:
                    translations.append(text.decode("utf-16-be"))
                position += length
            elif tag not in (5, 9):  # two tags of old files, with no data
                raise ValueError(f"unknown tag {tag} at {position}")
        yield start, block[start:position], context, translations


def translations(data):
    """Every translation in a .qm file's bytes."""
    for *_, translated in messages(dict(sections(data)).get(MESSAGES, b"")):
        yield from translated


def cut(data, contexts):
    found = dict(sections(data))
    kept, moved = b"", {}
    for offset, message, context, _ in messages(found.get(MESSAGES, b"")):
        if context in contexts:
            moved[offset] = len(kept)
            kept += message
    table = found.get(HASHES, b"")
    hashes = b"".join(struct.pack(">II", key, moved[offset])
                      for key, offset in struct.iter_unpack(">II", table) if offset in moved)
    out = MAGIC
    for tag, body in sections(data):
        body = {HASHES: hashes, MESSAGES: kept}.get(tag, body)
        if tag != CONTEXTS:
            out += struct.pack(">BI", tag, len(body)) + body
    return out


def main():
    source, target, *contexts = sys.argv[1:]
    with open(source, "rb") as file:
        data = file.read()
    with open(target, "wb") as file:
        file.write(cut(data, set(contexts)))


if __name__ == "__main__":
    main()
