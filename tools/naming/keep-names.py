#!/usr/bin/env python3
"""Puts back any name the rename changed although the rule lets it pass as it stands (a design name, a
language name, a name whose PascalCase form is taken). Compares each changed file with git's HEAD line by line
(a rename keeps the lines) and token by token. A safety net: with the exceptions in the configuration clang-tidy
leaves them alone in the first place.

Usage: keep-names.py CHECKOUT CLANG_TIDY_CONFIG"""
import re
import subprocess
import sys
from pathlib import Path

root = Path(sys.argv[1])
config = Path(sys.argv[2]).read_text()
exempt = [re.compile(m) for m in re.findall(r"(?:Method|Class|Struct)IgnoredRegexp, value: '([^']*)'", config)]
ident = re.compile(r"[A-Za-z_][A-Za-z0-9_]*")

changed = subprocess.run(["git", "-C", str(root), "diff", "--name-only", "--", "*.h", "*.cpp"],
                         capture_output=True, text=True, check=True).stdout.split()
kept = 0
for name in changed:
    old = subprocess.run(["git", "-C", str(root), "show", f"HEAD:{name}"], capture_output=True, text=True)
    if old.returncode != 0:
        continue
    old_lines = old.stdout.splitlines(keepends=True)
    path = root / name
    new_lines = path.read_text().splitlines(keepends=True)
    if len(old_lines) != len(new_lines):
        continue
    touched = False
    for i, (o, n) in enumerate(zip(old_lines, new_lines)):
        if o == n:
            continue
        ot = list(ident.finditer(o))
        nt = list(ident.finditer(n))
        if len(ot) != len(nt):
            continue
        out, last = [], 0
        for a, b in zip(ot, nt):
            if a.group(0) != b.group(0) and any(e.fullmatch(a.group(0)) for e in exempt):
                out.append(n[last:b.start()] + a.group(0))
                last = b.end()
                kept += 1
        if out:
            new_lines[i] = "".join(out) + n[last:]
            touched = True
    if touched:
        path.write_text("".join(new_lines))
print(f"keep-names: {kept} name(s) put back")
