#!/usr/bin/env python3
"""Lists every function and variable of the program that only tests use.

Reads the object files of the tests' build (scripts/test's, whose libraries
inline nothing); the test objects are those under tests/ and fuzz/, the
benchmarks' (bench/) are left out, so that the answer is the same whether
they are built or not, and every other object is the program's (the game,
its libraries, the server, the tools).

- A function defined out of line in the program's objects that the test
  objects refer to, while no object of the program refers to it, is kept in
  the program for the tests alone. A call, an address taken and a virtual
  table's entry all leave a relocation against the function's symbol, so a
  function the program reaches in any of these ways counts as used.
- A function defined in a class body or as inline in a program header (and a
  variable defined there) is compiled into each object that uses it. The
  program's libraries are built with nothing inlined (cmake/VellamyLibrary.cmake),
  so an object of the program that uses one holds it or refers to it; one
  that a test object holds, from a program header (where the debug
  information places it), and no object of the program holds or names, is
  used by the tests alone. Members the compiler writes (copies, moves,
  destructors no one wrote) are left out: the debug information places them
  at the class's head, where their name is not written. An instance of a
  template counts as used when the program uses any instance of it, and a
  constant expression's function when the program may have used it as it
  compiled (it leaves nothing of that in its objects).
- A writable variable of the program that only test objects refer to is
  there for the tests alone; and one that a test stores to, that no object
  of the program but its own refers to, and that its own stores nothing to
  (nor hands its address on) is a setting only tests change: a constant of
  the program, or a hook.
- A call through a link interface (scripts/check-links.py names them) leaves
  no symbol behind, and every implementation is in a virtual table: for their
  methods the sources are read instead. A method counts as used when the
  program's sources call it by name with as many arguments; one that only the
  tests' sources call so is listed like a function. A call of another class's
  method of that name and count counts too, so the reading errs towards
  finding a method used.

The names that were there when each rule came in are listed in
scripts/test-only-known.txt, each to go (the program comes to use it, or it
goes with its tests). The check fails on a name not listed there, and on a
listed one that is no longer found (strike it from the list).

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
# Folders of the sources that are not the program's.
NOT_PROGRAM_SOURCES = ("tests", "bench", "scripts", "docs")

KNOWN = os.path.join(ROOT, "scripts", "test-only-known.txt")

# Objects that stand in for a system library the program opens at run time:
# the C functions they define are that library's, not the program's.
LIBRARY_SHIM_SUFFIX = "Library_LNX.cpp.o"

RELOCATION_AT_RE = re.compile(r"^([0-9a-f]+)\s+[0-9a-f]+\s+\S+\s+[0-9a-f]+\s+(\S+)", re.M)
ASAN_INDICATOR_OFFSET = 0x38
# objdump's lines: an instruction, and a relocation against the one before.
INSTRUCTION_RE = re.compile(r"^\s*[0-9a-f]+:\t(\S+)\s*(.*?)\s*(?:#.*)?$")
OBJDUMP_RELOCATION_RE = re.compile(r"^\s*[0-9a-f]+: R_X86_64_\w+\s+([^\s+-]+)")
# Instructions that read the operand they name last; every other one with
# the variable last writes it.
READS_LAST_OPERAND = ("cmp", "test", "ucomi", "comi", "bt", "push", "call", "jmp", "j", "nop", "prefetch", "lea")

# Symbol types: a writable variable's (a constant's reads may leave no
# trace: the compiler knows its value), and a definition an object holds of
# its own (out of line, inline, local; functions and variables).
WRITABLE_DATA = "DBV"
HELD_TYPES = "TWtVu"
# A name of the program's, with its class and namespaces (not the standard
# library's, the test framework's, a lambda or a name in an anonymous namespace).
PROGRAM_NAME_RE = re.compile(r"^(?!std::|__gnu_cxx::|testing::)([A-Za-z_]\w*::)*(~?[A-Za-z_]\w*|operator\S+)$")
# Data the compiler makes: virtual tables, type information, guards of
# static locals, the address sanitizer's indicators.
COMPILER_DATA = ("_ZTV", "_ZTI", "_ZTS", "_ZGV", "__odr_asan")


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


class Table:
    """What each object defines and leaves undefined, by symbol type."""

    def __init__(self, paths):
        out = subprocess.run(["nm", "-A", "-P"] + paths, capture_output=True, text=True).stdout
        self.defined = {path: {} for path in paths}
        self.undefined = {path: set() for path in paths}
        for line in out.splitlines():
            path, _, rest = line.partition(": ")
            parts = rest.split()
            if path not in self.defined or len(parts) < 2:
                continue
            if parts[1] in "Uw":
                self.undefined[path].add(parts[0])
            else:
                self.defined[path][parts[0]] = parts[1]


def references(path):
    """{symbol: relocation sections} of what the object's code and data
    refer to (debug information and unwinding tables left out, and the
    address sanitizer's record of each variable): a call within the object
    leaves no undefined symbol, only a relocation."""
    out = subprocess.run(["readelf", "-rW", path], capture_output=True, text=True).stdout
    found = {}
    for block in out.split("Relocation section '")[1:]:
        section = block[:block.index("'")]
        if section.startswith((".rela.debug", ".rela.eh_frame")):
            continue
        # offset info type value name + addend
        at = {int(offset, 16): name for offset, name in RELOCATION_AT_RE.findall(block)}
        for offset, name in at.items():
            # The sanitizer's record of a variable: its address, and seven
            # words on, its indicator "__odr_asan.NAME".
            if name.startswith(".") or at.get(offset + ASAN_INDICATOR_OFFSET) == "__odr_asan." + name:
                continue
            found.setdefault(name, set()).add(section)
    return found


def stored_symbols(path, wanted, address_too):
    """Those of the variables named that an instruction of the object stores
    to directly (or, with address_too, takes the address of)."""
    out = subprocess.run(["objdump", "-dr", "--no-show-raw-insn", path], capture_output=True, text=True).stdout
    stored, last = set(), None
    for line in out.splitlines():
        m = OBJDUMP_RELOCATION_RE.match(line)
        if m:
            if m.group(1) in wanted and last and (stores(*last) or (address_too and last[0] == "lea")):
                stored.add(m.group(1))
            continue
        m = INSTRUCTION_RE.match(line)
        last = (m.group(1), m.group(2)) if m else None
    return stored


def stores(mnemonic, operands):
    """Whether the instruction writes the variable its relocation names (as
    the operand it names last)."""
    if mnemonic.startswith(READS_LAST_OPERAND):
        return False
    return operands.split(",")[-1].endswith("(%rip)")


def demangle(names):
    names = sorted(names)
    if not names:
        return {}
    out = subprocess.run(["c++filt"], input="\n".join(names), capture_output=True, text=True).stdout
    return dict(zip(names, out.splitlines()))


def without_template_arguments(name):
    """The name with every template's arguments left out ("EngMemory<>::Init(...)")."""
    out, depth = [], 0
    protected = re.sub(r"operator(<<=?|<=>?|<|>>=?|>=?|->\*?)", lambda m: "operator" + "\0" * len(m.group(1)), name)
    for original, c in zip(name, protected):
        if c == "<":
            if depth == 0:
                out.append("<")
            depth += 1
        elif c == ">" and depth > 0:
            depth -= 1
            if depth == 0:
                out.append(">")
        elif depth == 0:
            out.append(original)
    return "".join(out)


def qualified_name(name, marks=False):
    """A demangled function's name with its class and namespaces, without its
    return type, parameters or template arguments
    ("SolScreens::GetControllerAs" for
    "KeysCC* SolScreens::GetControllerAs<KeysCC>(unsigned int) const"; with
    marks, "SolScreens::GetControllerAs<>")."""
    head = without_template_arguments(name)
    head = re.sub(r"\[abi:\w+\]| \[clone [^]]*\]", "", head if marks else head.replace("<>", ""))
    head = re.sub(r"( const| volatile| &&| &| noexcept)+$", "", head)
    if head.endswith(")"):
        depth = 0
        for i in range(len(head) - 1, -1, -1):
            depth += {")": 1, "(": -1}.get(head[i], 0)
            if depth == 0:
                head = head[:i]
                break
    depth = 0
    for i in range(len(head) - 1, -1, -1):
        depth += {")": 1, "(": -1}.get(head[i], 0)
        if depth == 0 and head[i] == " " and not head[:i].endswith("operator"):
            return head[i + 1:]
    return head


def key(name):
    """What an inline definition is known by: its name and parameters; an
    instance of a template, by the template's name ("EngMemory<>::GetCount")."""
    qualified = qualified_name(name, True)
    return qualified if "<>" in qualified else without_template_arguments(name)


def member_name(name):
    """The unqualified name a demangled function is written with in its
    source: "GetControl" for "SWin::GetControl(int)", "~Game" for a
    destructor."""
    return qualified_name(name).split("::")[-1]


def source_file(path):
    """The program's source file (relative to the sources) a debug location
    names, or None: one of the tests, the system or the build. Objects from a
    shared compiler cache may name another copy of the sources."""
    parts = os.path.normpath(path).split(os.sep)
    for i in range(len(parts)):
        rel = os.path.join(*parts[i:]) if parts[i:] else ""
        if not rel or parts[i] in NOT_PROGRAM_SOURCES:
            continue
        full = os.path.join(ROOT, rel)
        if os.path.isfile(full) and not os.path.exists(os.path.join(ROOT, parts[i], "CMakeCache.txt")):
            return rel
    return None


def locations(path):
    """{symbol: "file:line"} of the object's inline and local definitions."""
    out = subprocess.run(["nm", "-l", "--defined-only", path], capture_output=True, text=True).stdout
    found = {}
    for line in out.splitlines():
        fields, _, where = line.partition("\t")
        parts = fields.split()
        if len(parts) == 3 and parts[1] in HELD_TYPES and where:
            found[parts[2]] = where
    return found


_lines = {}


def source_line(rel, number):
    if rel not in _lines:
        with open(os.path.join(ROOT, rel), encoding="utf-8", errors="replace") as f:
            _lines[rel] = f.read().splitlines()
    lines = _lines[rel]
    return lines[number - 1] if 0 < number <= len(lines) else ""


def written_in_program_source(where, name):
    """Whether a definition is placed at a line of the program's sources
    that writes it (not at the head of a class whose member the compiler
    wrote, nor at a constant expression's)."""
    file, _, line = where.rpartition(":")
    rel = source_file(file)
    member = member_name(name)
    if rel is None or not line.isdigit() or not member or "{lambda" in name:
        return False
    text = source_line(rel, int(line))
    if re.search(r"\bconstexpr\b", text):
        return False
    if "(" not in name:
        return re.search(r"\b%s\b" % re.escape(member), text) is not None
    return re.search(r"%s\s*[(<]" % re.escape(member), text) is not None


def out_of_line(table, build, pool):
    """Functions defined out of line in the program that only tests call."""
    program_defined, program_used, test_used = {}, set(), set()
    for path, defined in table.defined.items():
        if is_test_object(build, path):
            test_used |= table.undefined[path]
            continue
        functions = {name for name, kind in defined.items() if kind == "T"}
        if path.endswith(LIBRARY_SHIM_SUFFIX):
            functions = {name for name in functions if name.startswith("_Z")}
        for name in functions:
            program_defined[name] = path
        program_used |= table.undefined[path]
    candidates = (set(program_defined) & test_used) - program_used
    # Calls within the object that defines the function.
    homes = sorted({program_defined[name] for name in candidates})
    for refs in pool.map(references, homes):
        candidates -= set(refs)
    return {shown: "only tests call it" for shown in demangle(candidates).values()}


def inline_ones(table, build, pool):
    """Functions and variables of program headers that only tests hold."""
    program_names = set()
    for path in table.defined:
        if not is_test_object(build, path):
            program_names |= set(table.defined[path]) | table.undefined[path]
    held = {}
    for path, defined in table.defined.items():
        if is_test_object(build, path):
            for name, kind in defined.items():
                if kind in HELD_TYPES and name not in program_names and name.startswith("_Z"):
                    held.setdefault(name, []).append(path)
    names = demangle(held)
    program_shown = demangle(program_names).values()
    program = set(map(key, program_shown))
    scopes = {q.split("::")[0] for q in map(qualified_name, program_shown)}
    candidates = set()
    for name, shown in names.items():
        qualified = qualified_name(shown)
        # The program's own names: a class or namespace of the program, or
        # one at the top (which may come from a program header).
        if not PROGRAM_NAME_RE.match(qualified) or qualified.split("::")[0] not in scopes | {qualified}:
            continue
        if key(shown) not in program:
            candidates.add(name)
    # Every place each object's debug information gives: an object left by an
    # older build (a test file since moved) names the line the header had then.
    where = {}
    for found in pool.map(locations, sorted({p for n in candidates for p in held[n]})):
        for name, place in found.items():
            if name in candidates:
                where.setdefault(name, set()).add(place)
    return {key(names[n]): "only tests use it" for n in where
            if any(written_in_program_source(place, names[n]) for place in where[n])}


def variables(table, build, pool):
    """Variables of the program only tests refer to, and writable ones that
    only tests store to."""
    home, program_used, test_refs = {}, set(), {}
    for path, defined in table.defined.items():
        if is_test_object(build, path):
            for name in table.undefined[path]:
                test_refs.setdefault(name, []).append(path)
            continue
        for name, kind in defined.items():
            if kind in WRITABLE_DATA and not name.startswith(COMPILER_DATA):
                home.setdefault(name, path)
        program_used |= table.undefined[path]
    # Those no object but their own refers to.
    reached = {name for name in test_refs if name in home and name not in program_used}
    homes = sorted({home[name] for name in reached})
    at_home = {}
    for refs in pool.map(references, homes):
        for name in reached & set(refs):
            at_home.setdefault(name, set()).update(refs[name])
    found = {n: "only tests use it" for n in demangle(reached - set(at_home)).values()}
    # A writable one its own file uses by value alone (it neither stores to
    # it nor hands its address on) that a test stores to.
    writable = {n for n, sections in at_home.items() if all(s.startswith(".rela.text") for s in sections)}
    homes = sorted({home[n] for n in writable})
    for stored in pool.map(lambda p: stored_symbols(p, writable, True), homes):
        writable -= stored
    tests = sorted({p for n in writable for p in test_refs[n]})
    set_by_tests = set()
    for stored in pool.map(lambda p: stored_symbols(p, writable, False), tests):
        set_by_tests |= stored
    found.update({n: "only tests set it; the program reads it alone" for n in demangle(set_by_tests).values()})
    return found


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
    table = Table(paths)
    with ThreadPoolExecutor(max_workers=os.cpu_count() or 4) as pool:
        found = out_of_line(table, build, pool)
        found.update(inline_ones(table, build, pool))
        found.update(variables(table, build, pool))
    found.update({name: "only tests call it" for name in interface_methods_only_tests_call()})
    listed = known()
    for name in sorted(set(found) - listed):
        print("check-test-only: %s: %s" % (name, found[name]))
    for name in sorted(listed - set(found)):
        print("check-test-only: %s is no longer used only by tests: strike it from %s"
              % (name, os.path.relpath(KNOWN)))
    return 1 if set(found) != listed else 0


if __name__ == "__main__":
    sys.exit(main())
