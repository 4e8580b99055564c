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

A call through a link interface (scripts/check-links.py names them) leaves
no symbol behind, and every implementation is in a virtual table: for their
methods the sources are read instead. A method counts as used when the
program's sources call it by name with as many arguments; one that only the
tests' sources call so is listed like a function. A call of another class's
method of that name and count counts too, so the reading errs towards
finding a method used.

The functions that were there when this check came in are listed in
scripts/test-only-known.txt, each to go (the program comes to call it, or it
goes with its tests). The check fails on a function not listed there, and on
a listed one that is no longer found (strike it from the list).

Usage: check-test-only.py BUILD_DIR. Exits with 1 on either.
"""
import importlib.util
import os
import re
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))

# Folders of the build that hold test objects, and benchmark objects.
TEST_DIRS = ("tests", "fuzz")
BENCH_DIRS = ("bench",)

KNOWN = os.path.join(ROOT, "scripts", "test-only-known.txt")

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


def links_check():
    spec = importlib.util.spec_from_file_location("check_links", os.path.join(ROOT, "scripts", "check-links.py"))
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


# A name followed by its arguments, and what may stand before a call of it
# (a declaration has a type there instead).
CALL_RE = re.compile(r"(\w+)\s*\(")
STRING_RE = re.compile(r'"(?:\\.|[^"\\])*"')
CALL_KEYWORDS = {"return", "else", "case", "do", "throw", "not", "and", "or"}


def argument_count(text, open_paren):
    depth, commas, empty = 0, 0, True
    for i in range(open_paren, len(text)):
        c = text[i]
        if c in "([{":
            depth += 1
        elif c in ")]}":
            depth -= 1
            if depth == 0:
                return 0 if empty else commas + 1
        elif depth == 1:
            if c == ",":
                commas += 1
            elif not c.isspace():
                empty = False
    return -1


def is_call(text, name_start):
    """Whether the name at name_start is called there, not declared or
    defined (Class::Name) or destroyed."""
    i = name_start - 1
    while i >= 0 and text[i].isspace():
        i -= 1
    if i < 0:
        return True
    c = text[i]
    if c == ":" and text[i - 1:i] == ":":
        return False
    if c == "." or (c == ">" and text[i - 1:i] == "-"):
        return True
    if c.isalnum() or c == "_":
        word = re.search(r"\w+$", text[:i + 1]).group(0)
        return word in CALL_KEYWORDS
    return c not in "*&~>"


def source_calls(links, tests):
    """(name, argument count) of every call in the program's sources, or in
    the tests' sources."""
    calls = set()
    for top, dirs, files in os.walk(ROOT):
        first = os.path.relpath(top, ROOT).split(os.sep)[0]
        if first.startswith("build") or first in (".git", "cmake") + BENCH_DIRS:
            dirs[:] = []
            continue
        if (first == "tests") != tests:
            continue
        for f in files:
            if not f.endswith((".h", ".cpp")):
                continue
            text = links.strip_comments(open(os.path.join(top, f), encoding="utf-8", errors="replace").read())
            text = STRING_RE.sub('""', text)
            for m in CALL_RE.finditer(text):
                if is_call(text, m.start()):
                    calls.add((m.group(1), argument_count(text, m.end() - 1)))
    return calls


def parameter_types(parameters):
    """The declared parameters as the demangler writes them: types only."""
    types = []
    for p in parameters.split(","):
        p = p.strip()
        if p:
            types.append(re.sub(r"(?<=[\w*&>])\s*\b[A-Za-z_]\w*$", "", p) if re.search(r"[\s*&]", p) else p)
    return types


def interface_methods_only_tests_call():
    links = links_check()
    program, tests = source_calls(links, False), source_calls(links, True)
    found = set()
    for path, interface in links.INTERFACES:
        text = links.strip_comments(open(os.path.join(ROOT, path), encoding="utf-8").read())
        m = re.search(r"\bclass\s+%s\b[^;{]*\{" % re.escape(interface), text)
        body = links.body_at(text, m.end() - 1) if m else ""
        for v in re.finditer(r"\bvirtual\s+[^;{]*?(\w+)\s*\(([^)]*)\)[^;{]*=\s*0\s*;", body):
            types = parameter_types(v.group(2))
            key = (v.group(1), len(types))
            if key in tests and key not in program:
                found.add("%s::%s(%s)" % (interface, v.group(1), ", ".join(types)))
    return found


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
    found |= interface_methods_only_tests_call()
    listed = known()
    for name in sorted(found - listed):
        print("check-test-only: %s is called only by tests" % name)
    for name in sorted(listed - found):
        print("check-test-only: %s is no longer called only by tests: strike it from %s"
              % (name, os.path.relpath(KNOWN)))
    return 1 if found != listed else 0


if __name__ == "__main__":
    sys.exit(main())
