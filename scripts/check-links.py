#!/usr/bin/env python3
"""Checks the link interfaces the game implements.

Every method of a link interface is pure: the game answers every call the
rules engine, the card set and the clock make, and no call silently gets a
do-nothing answer. And every method is overridden by at least one class of
the program (test and benchmark code does not count), so no call is made
through an interface that nothing in the program implements.

Lists each method that breaks either rule and exits with 1 when it lists
any; a method in ALLOWED is skipped, with the reason given there.
"""
import os
import re
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))

# (header, class) of each link interface.
INTERFACES = [
    ("Rules/GenHost.h", "GenHost"),
    ("Rules/GenHost.h", "GenAnimLink"),
    ("Rules/GenPlay.h", "GenPlayHost"),
    ("Rules/GenToolkit.h", "GenToolkit"),
    ("Cards/CardsDecks.h", "CardsGameLink"),
    ("Cards/SolCards.h", "SolCardsRules"),
    ("Cards/SolCards.h", "SolCardsGameLink"),
    ("Game/GameTime.h", "GameTimeLink"),
    ("Game/GameScreens.h", "GameScreens"),
    ("Game/GameScreens.h", "GameScreensMaker"),
    ("Game/OptionsPage.h", "OptionsPageHost"),
    ("Game/OptionsPage.h", "OptionsPage"),
    ("Game/OptionsPage.h", "OptionsPageEditor"),
    ("Engine/EngClock.h", "EngClock"),
    ("Engine/EngPopupPlatform.h", "EngPopupPlatform"),
    ("Engine/EngLinksToolkit.h", "EngLinksToolkit"),
    ("Engine/EngMainApplication.h", "EngMainApplication"),
    ("Engine/EngWindowGraphics.h", "EngWindowDevice"),
    ("Engine/EngWindowGraphics.h", "EngWindowGraphics"),
    ("Engine/Render/EngDevice.h", "EngDevice"),
]

# "Class::Method": reason.
ALLOWED = {}

# Folders that hold no program code.
SKIP_DIRS = {"tests", "bench", ".git", "cmake"}

CLASS_RE = re.compile(r"\b(?:class|struct)\s+(\w+)\s*(?:final\s*)?:\s*([^{;]+)\{")
VIRTUAL_RE = re.compile(r"\bvirtual\s+(?:[^;{()]*?[\s*&])?(~?\w+)\s*\(")
OVERRIDE_RE = re.compile(r"\b(\w+)\s*\([^;{]*?\)\s*(?:const\s*)?(?:noexcept\s*)?override\b")


def strip_comments(text):
    text = re.sub(r"/\*.*?\*/", " ", text, flags=re.S)
    return re.sub(r"//[^\n]*", "", text)


def body_at(text, open_brace):
    """The text between the brace at open_brace and its match."""
    depth = 0
    for i in range(open_brace, len(text)):
        if text[i] == "{":
            depth += 1
        elif text[i] == "}":
            depth -= 1
            if depth == 0:
                return text[open_brace + 1:i]
    return text[open_brace + 1:]


def classes_in(text):
    """(name, base names, body) of every class with bases in the text."""
    for m in CLASS_RE.finditer(text):
        bases = [b.split("::")[-1] for b in re.findall(r"[\w:]+", m.group(2))
                 if b not in ("public", "protected", "private", "virtual")]
        yield m.group(1), bases, body_at(text, m.end() - 1)


def interface_methods(path, name):
    """{method: pure} of the interface; None when the class is not found."""
    text = strip_comments(open(os.path.join(ROOT, path), encoding="utf-8").read())
    m = re.search(r"\bclass\s+%s\b[^;{]*\{" % re.escape(name), text)
    if not m:
        return None
    body = body_at(text, m.end() - 1)
    methods = {}
    # Statement by statement, so a declaration's end tells pure from a body.
    for v in VIRTUAL_RE.finditer(body):
        method = v.group(1)
        if method.startswith("~"):
            continue
        rest = body[v.end():]
        end = min([i for i in (rest.find(";"), rest.find("{")) if i >= 0] or [len(rest)])
        declaration = rest[:end]
        methods[method] = end == rest.find(";") and re.search(r"=\s*0\s*$", declaration) is not None
    return methods


def program_sources():
    for top, dirs, files in os.walk(ROOT):
        rel = os.path.relpath(top, ROOT)
        first = rel.split(os.sep)[0]
        if first in SKIP_DIRS or first.startswith("build"):
            dirs[:] = []
            continue
        for f in files:
            if f.endswith((".h", ".cpp")):
                yield os.path.join(top, f)


def main():
    classes = {}  # name -> (bases, overridden names), merged over sources
    for path in program_sources():
        text = strip_comments(open(path, encoding="utf-8", errors="replace").read())
        for name, bases, body in classes_in(text):
            known = classes.setdefault(name, (set(), set()))
            known[0].update(bases)
            known[1].update(OVERRIDE_RE.findall(body))

    def derives_from(name, base, seen=()):
        if name in seen or name not in classes:
            return False
        bases = classes[name][0]
        return base in bases or any(derives_from(b, base, seen + (name,)) for b in bases)

    problems = []
    for path, interface in INTERFACES:
        methods = interface_methods(path, interface)
        if methods is None:
            problems.append("%s: class %s not found" % (path, interface))
            continue
        implementers = [c for c in classes if derives_from(c, interface)]
        for method, pure in sorted(methods.items()):
            key = "%s::%s" % (interface, method)
            if key in ALLOWED:
                continue
            if not pure:
                problems.append("%s: %s has a default body; make it pure" % (path, key))
            if not any(method in classes[c][1] for c in implementers):
                problems.append("%s: %s is overridden by no class of the program" % (path, key))
    for p in problems:
        print("check-links: " + p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
