#!/usr/bin/env python3
"""Finishes a rename that clang-tidy left part-done: a call it could not see through (a member of a template
parameter, a name inside a macro) still uses the old name. Builds, takes every "did you mean 'X'" of the
compiler whose suggestion differs from the old name only in case and underscores, puts the suggestion at the
reported place, and builds again, until the build is clean or nothing more is fixed.

Usage: fix-leftovers.py BUILD_DIR [ROUNDS]"""
import os
import re
import subprocess
import sys
from pathlib import Path

build = Path(sys.argv[1])
rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 12
jobs = subprocess.run(["nproc"], capture_output=True, text=True).stdout.strip() or "2"

# file:line:col: error: ... 'old' ... did you mean 'new'?
error = re.compile(r"^(?P<file>[^:\s]+):(?P<line>\d+):(?P<col>\d+): error: (?P<msg>.*did you mean '(?P<new>[A-Za-z_][A-Za-z0-9_:]*)'\?)")


def same_name(a: str, b: str) -> bool:
    return a != b and a.replace("_", "").lower() == b.replace("_", "").lower()


for attempt in range(1, rounds + 1):
    # The C locale, for the plain quotes the pattern reads.
    run = subprocess.run(["cmake", "--build", str(build), "-j", jobs, "--", "-k", "0"],
                         capture_output=True, text=True, env={**os.environ, "LC_ALL": "C"})
    out = run.stdout + run.stderr
    if run.returncode == 0:
        print(f"fix-leftovers: the build is clean after {attempt - 1} round(s) of fixes")
        sys.exit(0)
    fixes = {}
    for line in out.splitlines():
        m = error.match(line)
        if not m:
            continue
        new = m["new"].split("::")[-1]
        path = Path(m["file"])
        if not path.is_absolute():
            path = (build / path).resolve()
        fixes.setdefault(path, set()).add((int(m["line"]), int(m["col"]), new))
    changed = 0
    for path, places in fixes.items():
        if not path.exists() or "/usr/" in str(path):
            continue
        lines = path.read_text().splitlines(keepends=True)
        for (ln, col, new) in sorted(places, key=lambda p: (p[0], -p[1])):
            text = lines[ln - 1]
            m = re.compile(r"[A-Za-z_][A-Za-z0-9_]*").match(text, col - 1)
            if m and same_name(m.group(0), new):
                lines[ln - 1] = text[: m.start()] + new + text[m.end():]
                changed += 1
        path.write_text("".join(lines))
    print(f"fix-leftovers: round {attempt}: {changed} place(s) fixed")
    if changed == 0:
        print("\n".join(l for l in out.splitlines() if ": error:" in l)[:20000])
        sys.exit("fix-leftovers: the build still fails and no suggestion fits; the errors are above")
sys.exit("fix-leftovers: out of rounds")
