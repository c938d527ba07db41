#!/usr/bin/python3

# SPDX-FileCopyrightText: 2026 The Kormeth developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Checks that every compile line of a build hardens as asked, read as the
compiler reads it, where the last flag of a kind wins:
    compileflags.py COMPILE_COMMANDS FLAG... [--in FOLDER...]
Each FLAG is what the last flag of its kind must be: -fstack-protector-strong,
-fstack-clash-protection, or -D_FORTIFY_SOURCE=N, which must also be the only
level defined; -D_FORTIFY_SOURCE= asks for no level at all. Each FOLDER of the
sources must have compile lines."""

import json
import pathlib
import shlex
import sys

KINDS = {
    "-fstack-protector": ("-fstack-protector", "-fno-stack-protector"),
    "-fstack-clash-protection": ("-fstack-clash-protection", "-fno-stack-clash-protection"),
    "-D_FORTIFY_SOURCE": ("-D_FORTIFY_SOURCE", "-U_FORTIFY_SOURCE"),
}


def kind_of(flag):
    for kind, prefixes in KINDS.items():
        if flag.startswith(prefixes):
            return kind
    raise SystemExit(f"no kind of flag known for {flag}")


def arguments_of(entry):
    return entry["arguments"] if "arguments" in entry else shlex.split(entry["command"])


def wrong_flags(arguments, wanted):
    """What in one compile line is not as wanted, in words; empty if all is."""
    wrong = []
    for flag in wanted:
        kind = kind_of(flag)
        found = [argument for argument in arguments if argument.startswith(KINDS[kind])]
        last = found[-1] if found else None
        if kind == "-D_FORTIFY_SOURCE":
            # Two levels warn "redefined"; the same one twice is harmless.
            defined = {argument for argument in found if argument.startswith("-D")}
            if flag.endswith("="):
                if defined:
                    wrong.append(f"no fortify level asked, got {' '.join(sorted(defined))}")
                continue
            if defined != {flag} or last != flag:
                wrong.append(f"{flag} alone and last, got {' '.join(found) or 'none'}")
        elif last != flag:
            wrong.append(f"{flag} last of its kind, got {' '.join(found) or 'none'}")
    return wrong


def main():
    arguments = sys.argv[1:]
    folders = []
    if "--in" in arguments:
        folders = arguments[arguments.index("--in") + 1:]
        arguments = arguments[:arguments.index("--in")]
    commands, wanted = arguments[0], arguments[1:]
    entries = [entry for entry in json.loads(pathlib.Path(commands).read_text(encoding="utf-8"))
               if entry["file"].endswith((".c", ".cc", ".cpp", ".cxx"))]
    failed = False
    for folder in folders:
        if not any(f"/{folder}/" in entry["file"] for entry in entries):
            print(f"MISSING: no compile line in {commands} builds a source of {folder}/")
            failed = True
    for entry in entries:
        for wrong in wrong_flags(arguments_of(entry), wanted):
            print(f"MISSING: {wrong}, in the compile line of {entry['file']}")
            failed = True
    if not entries:
        print(f"MISSING: {commands} has no compile line")
        failed = True
    if failed:
        return 1
    print(f"ok: all {len(entries)} compile lines have {' '.join(wanted)} as the last of its kind")
    return 0


if __name__ == "__main__":
    sys.exit(main())
