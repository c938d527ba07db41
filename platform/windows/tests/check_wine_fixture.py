#!/usr/bin/python3

# SPDX-FileCopyrightText: 2026 The Kormeth developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Every test that runs under Wine in the build's prefix requires the
wine_server fixture, as CTest itself describes the tests:
    check_wine_fixture.py BUILD_DIR WINEPREFIX
Left without it, a test starts and stops a Wine server of its own, and a
program that connects just as that server exits fails with "recvmsg:
Connection reset by peer". A test with a prefix of its own has its own
server, and is left to it."""

import json
import os
import re
import subprocess
import sys

WINE_PROGRAMS = {"wine", "wine64", "run_under_wine.sh"}


def properties(test):
    return {entry["name"]: entry["value"] for entry in test.get("properties", [])}


def under_the_build_wine(test, prefix):
    command = test.get("command", [])
    environment = properties(test).get("ENVIRONMENT", [])
    if any(setting.startswith("WINEPREFIX=") and setting != f"WINEPREFIX={prefix}"
           for setting in environment):
        return False
    # The prefix itself or a path in it, not a folder beside it.
    names_prefix = re.compile(re.escape(prefix) + r"(?![^/:;])")
    return (any(names_prefix.search(word) for word in command + environment)
            or any(os.path.basename(word) in WINE_PROGRAMS for word in command))


def main():
    build, prefix = sys.argv[1], sys.argv[2]
    shown = subprocess.run(["ctest", "--test-dir", build, "--show-only=json-v1"],
                           check=True, capture_output=True, text=True).stdout
    tests = json.loads(shown)["tests"]
    this = os.path.abspath(__file__)
    under_wine = [test for test in tests if under_the_build_wine(test, prefix)
                  and not test["name"].startswith("wine_server_")
                  and this not in test.get("command", [])]
    lacking = [test["name"] for test in under_wine
               if "wine_server" not in properties(test).get("FIXTURES_REQUIRED", [])]
    if not under_wine:
        print(f"no test of {build} runs under Wine in {prefix}")
        return 1
    if lacking:
        shown = ", ".join(lacking[:5]) + (f" and {len(lacking) - 5} more" if len(lacking) > 5 else "")
        print(f"{len(lacking)} tests run under Wine without the wine_server fixture: {shown}")
        return 1
    print(f"all {len(under_wine)} tests under Wine in {prefix} require the wine_server fixture")
    return 0


if __name__ == "__main__":
    sys.exit(main())
