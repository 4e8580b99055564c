#!/usr/bin/env python3
"""Lists every function of the program that only tests call.

Reads the object files of a build: a function defined in the program's
objects (the game, its libraries, the server, the tools) that the test
objects refer to, while no object of the program refers to it, is kept in
the program for the tests alone. A call, an address taken and a virtual
table's entry all leave a relocation against the function's symbol, so a
function the program reaches in any of these ways counts as used. The
benchmarks' objects are left out, so that the answer is the same whether
they are built or not.

The functions that were there when this check came in are listed in
scripts/test-only-known.txt, each to go (the program comes to call it, or it
goes with its tests). The check fails on a function not listed there, and on
a listed one that is no longer found (strike it from the list).

Usage: check-test-only.py BUILD_DIR. Exits with 1 on either.
"""
import os
import re
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

# Folders of the build that hold test objects, and benchmark objects.
TEST_DIRS = ("tests", "fuzz")
BENCH_DIRS = ("bench",)

KNOWN = os.path.join(os.path.dirname(os.path.abspath(__file__)), "test-only-known.txt")

# Objects that stand in for a system library the program opens at run time:
# the C functions they define are that library's, not the program's.
LIBRARY_SHIM_SUFFIX = "Library_LNX.cpp.o"

RELOCATION_RE = re.compile(r"^[0-9a-f]+\s+[0-9a-f]+\s+\S+\s+[0-9a-f]+\s+([^\s.]\S*)", re.M)


def objects(build):
    for top, _dirs, files in os.walk(build):
        if os.path.relpath(top, build).split(os.sep)[0] in BENCH_DIRS:
            continue
        for f in files:
            if f.endswith(".o"):
                yield os.path.join(top, f)


def known():
    if not os.path.exists(KNOWN):
        return set()
    with open(KNOWN, encoding="utf-8") as f:
        return {line.rstrip("\n") for line in f if line.strip() and not line.startswith("#")}


def is_test_object(build, path):
    return os.path.relpath(path, build).split(os.sep)[0] in TEST_DIRS


def symbols(paths):
    """{object: (global functions it defines, symbols it leaves undefined)}."""
    out = subprocess.run(["nm", "-A", "-P"] + paths, capture_output=True, text=True).stdout
    table = {path: (set(), set()) for path in paths}
    for line in out.splitlines():
        path, _, rest = line.partition(": ")
        parts = rest.split()
        if path not in table or len(parts) < 2:
            continue
        if parts[1] == "T":
            table[path][0].add(parts[0])
        elif parts[1] == "U":
            table[path][1].add(parts[0])
    return table


def referenced_symbols(path):
    """Names of the symbols the object's code and data refer to (debug
    information and unwinding tables left out): a call within the object
    leaves no undefined symbol, only a relocation."""
    out = subprocess.run(["readelf", "-rW", path], capture_output=True, text=True).stdout
    names = set()
    for block in out.split("Relocation section '")[1:]:
        section = block[:block.index("'")]
        if section.startswith(".rela.debug") or section.startswith(".rela.eh_frame"):
            continue
        # offset info type value name + addend
        names.update(RELOCATION_RE.findall(block))
    return names


def demangle(names):
    out = subprocess.run(["c++filt"], input="\n".join(names), capture_output=True, text=True).stdout
    return out.splitlines()


def main():
    if len(sys.argv) != 2:
        print(__doc__.strip())
        return 2
    build = sys.argv[1]
    paths = list(objects(build))
    if not paths:
        print("check-test-only: no object files under %s" % build)
        return 2
    program_defined, program_used, test_used = {}, set(), set()
    with ThreadPoolExecutor(max_workers=os.cpu_count() or 4) as pool:
        for path, (defined, undefined) in symbols(paths).items():
            if is_test_object(build, path):
                test_used |= undefined
                continue
            if path.endswith(LIBRARY_SHIM_SUFFIX):
                defined = {name for name in defined if name.startswith("_Z")}
            for name in defined:
                program_defined[name] = path
            program_used |= undefined
        candidates = (set(program_defined) & test_used) - program_used
        # Calls within the object that defines the function.
        homes = sorted({program_defined[name] for name in candidates})
        for refs in pool.map(referenced_symbols, homes):
            candidates -= refs
    found = set(demangle(sorted(candidates))) if candidates else set()
    listed = known()
    for name in sorted(found - listed):
        print("check-test-only: %s is called only by tests" % name)
    for name in sorted(listed - found):
        print("check-test-only: %s is no longer called only by tests: strike it from %s"
              % (name, os.path.relpath(KNOWN)))
    return 1 if found != listed else 0


if __name__ == "__main__":
    sys.exit(main())
