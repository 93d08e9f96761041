#!/usr/bin/env python3
"""Adds the naming check to scripts/test.sh (after the build) and clang-tidy to the Debian packages of
scripts/setup.sh. Safe to run again. Usage: add-ci-step.py CHECKOUT"""
import sys
from pathlib import Path

root = Path(sys.argv[1])
test = root / "scripts" / "test.sh"
s = test.read_text()
step = "bash scripts/check-names.sh build/ci\n"
if step not in s:
    anchor = 'cmake --build --preset ci -j "$jobs"\n'
    if anchor not in s:
        sys.exit("add-ci-step: scripts/test.sh has no build line to follow")
    s = s.replace(anchor, anchor + step, 1)
    test.write_text(s)
setup = root / "scripts" / "setup.sh"
s = setup.read_text()
if "clang-tidy" not in s:
    if "clang-format" not in s:
        sys.exit("add-ci-step: scripts/setup.sh does not list clang-format to put clang-tidy beside")
    s = s.replace("clang-format", "clang-format clang-tidy", 1)
    setup.write_text(s)
