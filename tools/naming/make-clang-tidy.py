#!/usr/bin/env python3
"""Writes a checkout's .clang-tidy: the naming rule, with the design's given names let through.

Usage: make-clang-tidy.py CHECKOUT OUT_FILE [--fix]
  --fix: the variant the rename runs with (warnings stay warnings, the headers of the tests are renamed too).

Besides the design's names, an accessor named after the type it returns keeps its lower-case name
(`gameObject()`, `transform()`, `world()`, `time()`): its PascalCase form would hide the type inside the class.
"""
import re
import sys
from pathlib import Path

here = Path(__file__).resolve().parent
design = [l.strip() for l in (here / "design-names.txt").read_text().splitlines()
          if l.strip() and not l.startswith("#")]

# Names the language or the libraries fix: range-for, coroutines, the standard containers' interface that
# templates of ours are handed to, gtest's and the standard library's customisation points.
language = [
    "begin", "end", "size", "empty", "data",
    "promise_type", "get_return_object", "initial_suspend", "final_suspend", "return_void", "return_value",
    "yield_value", "unhandled_exception", "await_ready", "await_suspend", "await_resume", "await_transform",
    "is_transparent", "hash", "value_type", "iterator", "const_iterator",
]
checkout = Path(sys.argv[1])
fix = "--fix" in sys.argv[3:]
types = set()
for layer in ("engine", "kit", "game", "content", "app", "tests", "bench"):
    for f in (checkout / layer).rglob("*"):
        if f.suffix in (".h", ".cpp"):
            types.update(re.findall(r"\b(?:class|struct|enum class|enum|using)\s+([A-Z][A-Za-z0-9]*)\b",
                                    f.read_text(errors="replace")))
# A lower-case accessor whose PascalCase form is a type of ours.
type_accessors = {t[0].lower() + t[1:] for t in types}
# A lower-case method whose PascalCase form is already a function of ours (`dead()` beside the design's
# `Dead()`): renaming it would make two of one name.
pascal_calls, lower_names = set(), set()
for layer in ("engine", "kit", "game", "content", "app", "tests", "bench"):
    for f in (checkout / layer).rglob("*"):
        if f.suffix in (".h", ".cpp"):
            text = f.read_text(errors="replace")
            pascal_calls.update(re.findall(r"\b([A-Z][A-Za-z0-9_]*)\s*\(", text))
            lower_names.update(re.findall(r"\b([a-z][A-Za-z0-9]*)\s*\(", text))
collisions = {n for n in lower_names if n[0].upper() + n[1:] in pascal_calls}
names = sorted(set(design) | set(language) | type_accessors | collisions)


def alternation(ns):
    return "^(" + "|".join(re.escape(n) for n in sorted(ns)) + ")$"


# Only the names the rule would flag need to be let through: the regular expressions stay short, and cheap to
# match against every declaration.
method_exempt = alternation(n for n in names if not re.fullmatch(r"[A-Z][A-Za-z0-9]*", n))
type_exempt = alternation(n for n in names if not re.fullmatch(r"[A-Z][A-Za-z0-9]*", n))
member_exempt = alternation(n for n in names if not re.fullmatch(r"[a-z][A-Za-z0-9]*", n))

headers = "/(engine|kit|game|content|app|tests|bench)/.*\\.h$" if fix else "/(engine|kit|game|content|app)/.*\\.h$"
out = f"""# The naming rule of the code (docs/CONVENTIONS.md): classes and methods in PascalCase, fields in
# lowerCamelCase (a trailing underscore marks a private one). The names the game's design gives pass as they
# stand, odd spellings included; so do the names the language fixes (range-for, coroutines).
# Made by the rename tool from its list of design names; scripts/check-names.sh runs it.
Checks: '-*,readability-identifier-naming'
WarningsAsErrors: '{"" if fix else "*"}'
HeaderFilterRegex: '{headers}'
CheckOptions:
  - {{ key: readability-identifier-naming.ClassCase, value: CamelCase }}
  - {{ key: readability-identifier-naming.StructCase, value: CamelCase }}
  - {{ key: readability-identifier-naming.UnionCase, value: CamelCase }}
  - {{ key: readability-identifier-naming.EnumCase, value: CamelCase }}
  - {{ key: readability-identifier-naming.ClassIgnoredRegexp, value: '{type_exempt}' }}
  - {{ key: readability-identifier-naming.StructIgnoredRegexp, value: '{type_exempt}' }}
  - {{ key: readability-identifier-naming.MethodCase, value: CamelCase }}
  - {{ key: readability-identifier-naming.MethodIgnoredRegexp, value: '{method_exempt}' }}
  - {{ key: readability-identifier-naming.MemberCase, value: camelBack }}
  - {{ key: readability-identifier-naming.MemberIgnoredRegexp, value: '{member_exempt}|^[a-z][a-zA-Z0-9]*_$' }}
"""
Path(sys.argv[2]).write_text(out)
