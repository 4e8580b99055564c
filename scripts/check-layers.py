#!/usr/bin/env python3
"""Checks that the libraries' dependencies point downwards.

Includes: every header a library's sources include is its own or one of a
library below it (see LAYERS). Lists each include that reaches upwards.

Links (with the build folder as argument): the libraries' link list
(VELLAMY_APP_LIBS, as cmake/LibraryLinks.cmake makes it) names them highest
first, and every function or variable a built library takes from another is
defined in a library after it in that list. The linker then takes them in
one pass. Lists each symbol taken from a library
before the one that uses it.

Exits with 1 when it lists anything.
"""
import os
import re
import subprocess
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))

# Each library's folder and rank, lowest first. A library may include its
# own headers and those of any library of a lower rank. Folders are matched
# longest first.
LAYERS = [
    ("Engine", "eng_core", 1),
    ("Engine/Platform", "eng_core", 1),
    ("Engine/Platform/Display", "eng_display", 2),
    ("Engine/Render", "eng_render", 3),
    ("Engine/MWin", "eng_mwin", 4),
    ("Cards", "cards", 5),
    ("Rules", "rules", 6),
    ("Online", "online", 7),
    ("Game", "game", 8),
    ("DeckEditor", "deckeditor", 9),
    ("Screens", "screens", 10),
]

# Libraries outside the ranks, with everything they may include.
APART = {
    # What the game and the server both speak: the engine's plain types only.
    "Online/Codec": ["Online/Codec/", "Engine/EngTypes.h", "Engine/EngDate.h"],
    "Server": ["Server/", "Online/Codec/", "Engine/EngTypes.h", "Engine/EngDate.h"],
}

# Sources in a library's folder that go into no library, and what they are.
ENTRIES = {
    "Engine/EngMainEntry.cpp": "main(): the program's executable, above every library",
}

INCLUDE_RE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def folder_of(path):
    return os.path.dirname(path).replace(os.sep, "/")


def layer_of_folder(folder):
    """(library, rank) of the folder, or None when it belongs to no layer."""
    best = None
    for f, lib, rank in LAYERS:
        if folder == f and (best is None or len(f) > len(best[0])):
            best = (f, lib, rank)
    return (best[1], best[2]) if best else None


def include_problems():
    problems = []
    folders = [f for f, _, _ in LAYERS] + list(APART)
    for folder in folders:
        full = os.path.join(ROOT, folder)
        if not os.path.isdir(full):
            continue
        for name in sorted(os.listdir(full)):
            if not name.endswith((".h", ".cpp", ".c")):
                continue
            path = folder + "/" + name
            if path in ENTRIES:
                continue
            text = open(os.path.join(ROOT, path), encoding="utf-8", errors="replace").read()
            for inc in INCLUDE_RE.findall(text):
                problem = include_problem(folder, inc)
                if problem:
                    problems.append("%s includes %s: %s" % (path, inc, problem))
    return problems


def include_problem(folder, inc):
    if folder in APART:
        if any(inc == a or (a.endswith("/") and inc.startswith(a)) for a in APART[folder]):
            return None
        return "this library may include only %s" % ", ".join(APART[folder])
    target_folder = folder_of(inc)
    if target_folder in APART:
        return None  # below every layer
    own = layer_of_folder(folder)
    target = layer_of_folder(target_folder)
    if target is None:
        # Not one of ours (a path relative to the including file, a test's
        # support): only our own folders' headers are ranked.
        return None if not inc.startswith(("Engine/", "Cards/", "Rules/", "Game/", "Screens/",
                                           "DeckEditor/", "Online/", "Server/", "tests/", "bench/",
                                           "tools/")) else "not a library's header"
    if target[1] > own[1]:
        return "%s is above %s" % (target[0], own[0])
    return None


# ---- the link order --------------------------------------------------------

CALL_RE = re.compile(r"^\s*(vellamy_link_order|set)\(\s*(\w+)\s+([^)]*)\)", re.M)


def link_list():
    """VELLAMY_APP_LIBS as cmake/LibraryLinks.cmake makes it: library names,
    highest first."""
    text = open(os.path.join(ROOT, "cmake", "LibraryLinks.cmake"), encoding="utf-8").read()
    text = re.sub(r"#[^\n]*", "", text)
    variables = {}
    for _call, var, args in CALL_RE.findall(text):
        items = []
        for word in args.split():
            m = re.fullmatch(r"\$\{(\w+)\}", word)
            items.extend(variables.get(m.group(1), []) if m else [word])
        variables[var] = items
    if "VELLAMY_APP_LIBS" not in variables:
        sys.exit("check-layers: VELLAMY_APP_LIBS not found in cmake/LibraryLinks.cmake")
    return variables["VELLAMY_APP_LIBS"]


def symbols(archive):
    """(defined, undefined) external symbols of a static library; weak and
    unique definitions (inline functions, templates) are left out: every
    user has its own copy."""
    out = subprocess.run(["nm", "-g", archive], capture_output=True, text=True, check=True).stdout
    defined, undefined = set(), set()
    for line in out.splitlines():
        parts = line.split()
        if len(parts) == 2 and parts[0] == "U":
            undefined.add(parts[1])
        elif len(parts) == 3 and parts[1] in "TDBRCG":
            defined.add(parts[2])
    return defined, undefined


def link_problems(build):
    order = link_list()
    position = {}
    for i, lib in enumerate(order):
        if lib in position:
            return ["%s is named twice in VELLAMY_APP_LIBS" % lib]
        position[lib] = i
    defined_in = {}
    undefined = {}
    for lib in position:
        archive = os.path.join(build, "lib%s.a" % lib)
        if not os.path.exists(archive):
            return ["%s: not built (%s)" % (lib, archive)]
        defs, undefs = symbols(archive)
        undefined[lib] = undefs
        for s in defs:
            defined_in.setdefault(s, lib)
    problems = []
    for lib in position:
        upward = {}
        for s in undefined[lib]:
            owner = defined_in.get(s)
            if owner and position[owner] < position[lib]:
                upward.setdefault(owner, []).append(s)
        for owner, syms in sorted(upward.items()):
            names = demangle(sorted(syms))
            problems.append("%s calls %s, which the link list names before it: %s%s" %
                            (lib, owner, ", ".join(names[:5]), " ..." if len(names) > 5 else ""))
    return problems


def demangle(names):
    out = subprocess.run(["c++filt"], input="\n".join(names), capture_output=True, text=True)
    return out.stdout.splitlines() if out.returncode == 0 else names


def main():
    problems = include_problems()
    if len(sys.argv) > 1:
        problems += link_problems(sys.argv[1])
    for p in problems:
        print("check-layers: " + p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
