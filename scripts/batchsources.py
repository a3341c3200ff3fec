"""What a source of a unity batch declares for the sources after it in the
batch, read from its text alone (comments, strings and the preprocessor's
lines set aside): the names it declares at namespace scope, which of them are
file-local (an anonymous namespace or `static`), its `using` directives at
namespace scope, its own macros, and whether it declares anything a later
source could use without naming it (an operator, a specialisation, a macro
that declares). Used by check-batch-names.py and check-includes.py.
"""
import os
import re

TOKEN = re.compile(
    r"""(?P<id>[A-Za-z_]\w*)|(?P<num>\.?\d(?:[\w.']|[eEpP][+-])*)|(?P<op>::|->|<<=|>>=|<<|>>|[^\s\w])""")
# Comments, string and character literals (raw strings first), and the
# preprocessor's lines (with their continuations).
NOISE = re.compile(
    r'R"(?P<delim>[^()\s\\]{0,16})\((?:.|\n)*?\)(?P=delim)"'
    r'|//[^\n]*'
    r'|/\*(?:.|\n)*?\*/'
    r'|"(?:\\.|[^"\\\n])*"'
    r"|'(?:\\.|[^'\\\n])*'"
    r'|^[ \t]*#(?:[^\n\\]|\\.|\\\n)*',
    re.M)
DEFINE = re.compile(r'^[ \t]*#[ \t]*define[ \t]+(\w+)', re.M)
UNDEF = re.compile(r'^[ \t]*#[ \t]*undef[ \t]+(\w+)', re.M)
INCLUDE = re.compile(r'^[ \t]*#[ \t]*include[ \t]*([<"])([^>"]+)[>"]', re.M)
CONDITIONAL = re.compile(r'^[ \t]*#[ \t]*(if|ifdef|ifndef)\b', re.M)
ENDIF = re.compile(r'^[ \t]*#[ \t]*endif\b', re.M)

# Macros at namespace scope that declare nothing a later source could use
# unless a header declares it too: the test framework's cases and suites.
QUIET_MACROS = {
    "TEST", "TEST_F", "TEST_P", "TYPED_TEST", "TYPED_TEST_P", "TYPED_TEST_SUITE",
    "TYPED_TEST_SUITE_P", "REGISTER_TYPED_TEST_SUITE_P", "INSTANTIATE_TEST_SUITE_P",
    "INSTANTIATE_TYPED_TEST_SUITE_P", "GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST",
    "BENCHMARK", "BENCHMARK_MAIN", "RIS_INSTANTIATE_DB_TEST",
    # the program's own values: what they define is declared in a header
    "RIS_DEFINE_PROGRAM_VALUES", "RIS_REGISTER_PROGRAM_RESET",
}
NOT_NAMES = {"static_assert", "main"}
CLASS_KEYS = {"struct", "class", "union", "enum"}
SKIP_WORDS = {
    "static", "inline", "constexpr", "consteval", "constinit", "const", "volatile", "extern",
    "thread_local", "mutable", "virtual", "explicit", "friend", "typename", "unsigned",
    "signed", "long", "short", "int", "char", "bool", "void", "float", "double", "auto",
    "noexcept", "override", "final", "decltype", "template", "operator", "return",
    "typedef", "struct", "class", "union", "enum", "using", "namespace", "nullptr",
    "true", "false", "this", "sizeof", "alignas", "alignof", "requires", "concept",
}


def tokens(text):
    """The tokens of C++ text without comments, literals and directives."""
    text = NOISE.sub(" ", text)
    return [m.group(0) for m in TOKEN.finditer(text)]


class Declared:
    """What one source declares at namespace scope."""

    def __init__(self):
        self.file_local = {}   # qualified name -> kind, anonymous namespace or static
        self.names = set()     # every unqualified name declared at namespace scope
        self.usings = set()    # "using namespace X" and "namespace A = B" at namespace scope
        self.silent = []       # what a later source may use without naming it
        self.macros = set()    # macros it defines and leaves defined
        self.words = set()     # every identifier it mentions


def _skip_group(toks, i, open_, close):
    """Index after the group that opens at toks[i]."""
    depth = 0
    n = len(toks)
    while i < n:
        t = toks[i]
        if t == open_:
            depth += 1
        elif t == close:
            depth -= 1
            if depth == 0:
                return i + 1
        i += 1
    return n


def _skip_angles(toks, i):
    """Index after the template argument list that opens at toks[i] ("<")."""
    depth = 0
    n = len(toks)
    while i < n:
        t = toks[i]
        if t == "<":
            depth += 1
        elif t == ">":
            depth -= 1
        elif t == ">>":
            depth -= 2
        elif t in "({[":
            i = _skip_group(toks, i, t, {"(": ")", "{": "}", "[": "]"}[t])
            continue
        if depth <= 0:
            return i + 1
        i += 1
    return n


def _statement(toks, i):
    """The end of a declaration at namespace scope that starts at toks[i]:
    the index after its closing ";" or its body, the name it declares (or
    None), and what kind of thing it is."""
    n = len(toks)
    start = i
    name, kind = None, None
    last_id = None
    qualified = False
    template_specialisation = False
    while i < n:
        t = toks[i]
        if t == "template" and i + 1 < n and toks[i + 1] == "<":
            template_specialisation = i + 2 < n and toks[i + 2] == ">"
            i = _skip_angles(toks, i + 1)
            continue
        if t in CLASS_KEYS and kind is None:
            j = i + 1
            if j < n and toks[j] in ("class", "struct"):
                j += 1
            while j < n and toks[j] in ("alignas", "[", "]"):
                j += 1
            if j < n and re.match(r"[A-Za-z_]", toks[j]):
                k = j + 1
                # "struct X {", "class X : public Y {", "struct X;", "enum class X : int {"
                if k < n and toks[k] in ("{", ":", ";", "final"):
                    name, kind = toks[j], "type"
                    if toks[k] == ";":
                        return k + 1, name, kind, template_specialisation
                    while k < n and toks[k] != "{" and toks[k] != ";":
                        if toks[k] == "<":
                            k = _skip_angles(toks, k)
                            continue
                        k += 1
                    if k < n and toks[k] == "{":
                        k = _skip_group(toks, k, "{", "}")
                    while k < n and toks[k] != ";":
                        k += 1
                    return k + 1, name, kind, template_specialisation
                if k < n and toks[k] == "<":
                    # a partial or full specialisation of a class template
                    template_specialisation = True
        if t == "operator":
            kind = "operator"
        if t == "using" and i + 1 < n:
            if toks[i + 1] == "namespace":
                j = i + 2
                target = []
                while j < n and toks[j] != ";":
                    target.append(toks[j])
                    j += 1
                return j + 1, "".join(target), "using namespace", False
            if i + 2 < n and toks[i + 2] == "=":
                j = i + 3
                while j < n and toks[j] != ";":
                    if toks[j] in "({[":
                        j = _skip_group(toks, j, toks[j], {"(": ")", "{": "}", "[": "]"}[toks[j]])
                        continue
                    j += 1
                return j + 1, toks[i + 1], "alias", False
            j = i + 1
            while j < n and toks[j] != ";":
                j += 1
            return j + 1, toks[j - 1] if j - 1 > i else None, "using", False
        if t == "namespace" and i + 2 < n and toks[i + 2] == "=":
            j = i + 3
            while j < n and toks[j] != ";":
                j += 1
            return j + 1, toks[i + 1], "namespace alias", False
        if t == "(":
            if last_id is not None and name is None:
                name = last_id
                macro = i - 1 == start and re.fullmatch(r"[A-Z][A-Z0-9_]+", last_id)
                kind = kind or ("macro" if macro else "function")
                if qualified or last_id in NOT_NAMES:
                    name = None
            i = _skip_group(toks, i, "(", ")")
            # after the parameters: a body, a ";", an initialiser or trailing words
            while i < n and toks[i] not in ("{", ";", "=", ","):
                if toks[i] == "(":
                    i = _skip_group(toks, i, "(", ")")
                    continue
                if toks[i] == ":" :
                    # a constructor's initialisers: up to its body
                    while i < n and toks[i] != "{":
                        if toks[i] in "([":
                            i = _skip_group(toks, i, toks[i], {"(": ")", "[": "]"}[toks[i]])
                            continue
                        if toks[i] == "{":
                            break
                        i += 1
                    continue
                i += 1
            if i < n and toks[i] == "{":
                end = _skip_group(toks, i, "{", "}")
                if kind == "macro" and end < n and toks[end] == ";":
                    end += 1
                return end, name, kind, template_specialisation
            if i < n and toks[i] == "=":
                while i < n and toks[i] != ";":
                    if toks[i] in "({[":
                        i = _skip_group(toks, i, toks[i], {"(": ")", "{": "}", "[": "]"}[toks[i]])
                        continue
                    i += 1
            if kind == "macro" and (i >= n or toks[i] != ";"):
                return i, name, kind, template_specialisation
            return i + 1, name, kind, template_specialisation
        if t in ("=", "{", "[", ";", ","):
            if name is None and last_id is not None and not qualified:
                name, kind = last_id, kind or "variable"
            # the rest of the declaration, initialiser included
            while i < n and toks[i] != ";":
                if toks[i] in "({[":
                    i = _skip_group(toks, i, toks[i], {"(": ")", "{": "}", "[": "]"}[toks[i]])
                    continue
                i += 1
            return i + 1, name, kind, template_specialisation
        if t == "<" and last_id is not None:
            i = _skip_angles(toks, i)
            continue
        if re.match(r"[A-Za-z_]", t) and t not in SKIP_WORDS:
            qualified = i > 0 and toks[i - 1] == "::"
            last_id = t
        elif t == "~":
            qualified = True
        i += 1
    return n, name, kind, template_specialisation


def declared(text):
    """What a source's text declares at namespace scope (see Declared)."""
    d = Declared()
    defined = DEFINE.findall(text)
    undefined = set(UNDEF.findall(text))
    d.macros = {m for m in defined if m not in undefined}
    toks = tokens(text)
    d.words = {t for t in toks if re.match(r"[A-Za-z_]", t)}
    scopes = []  # (named namespace or None for anonymous, is_namespace)
    i, n = 0, len(toks)
    while i < n:
        t = toks[i]
        if t == "}":
            if scopes:
                scopes.pop()
            i += 1
            if i < n and toks[i] == ";":
                i += 1
            continue
        if t == ";":
            i += 1
            continue
        if t == "extern" and i + 1 < n and toks[i + 1] == "{":
            scopes.append(("", True))
            i += 2
            continue
        if t == "inline" and i + 1 < n and toks[i + 1] == "namespace":
            i += 1
            t = toks[i]
        if t == "namespace" and i + 1 < n:
            j = i + 1
            parts = []
            while j < n and toks[j] not in ("{", "=", ";"):
                if toks[j] != "::":
                    parts.append(toks[j])
                j += 1
            if j < n and toks[j] == "{":
                scopes.append((".".join(parts) if parts else None, True))
                i = j + 1
                continue
        anonymous = any(name is None for name, _ in scopes)
        is_static = t == "static"
        end, name, kind, specialisation = _statement(toks, i)
        path = "::".join(s for s, _ in scopes if s)
        if kind in ("using namespace",):
            d.usings.add(("using namespace", path, name))
        elif kind == "namespace alias":
            d.usings.add(("namespace alias", path, name))
            d.names.add(name)
        elif kind == "macro":
            if name not in QUIET_MACROS:
                d.silent.append(f"the macro {name}(...) at namespace scope")
        elif kind == "operator":
            d.silent.append("an operator declared at namespace scope")
        elif name:
            d.names.add(name)
            # A using-declaration names an entity declared elsewhere: two
            # sources may both bring it in.
            if (anonymous or is_static) and kind != "using":
                key = f"{path}::{name}" if path else name
                d.file_local.setdefault(key, kind)
        if specialisation:
            d.silent.append("a template specialisation at namespace scope")
        i = max(end, i + 1)
    return d


def includes(text):
    """The source's own #include lines: (unconditional, all) as lists of
    (kind, name), kind '"' or '<'. An include between #if and its #endif
    is conditional (a header's guard is #pragma once in this project; a
    guard of #ifndef makes every include conditional, which only makes the
    proof that uses this more careful)."""
    sure, every = [], []
    depth = 0
    for line in text.splitlines():
        if CONDITIONAL.match(line):
            depth += 1
            continue
        if ENDIF.match(line):
            depth = max(0, depth - 1)
            continue
        m = INCLUDE.match(line)
        if m:
            every.append((m.group(1), m.group(2)))
            if depth == 0:
                sure.append((m.group(1), m.group(2)))
    return sure, every


class HeaderSets:
    """Every header a source includes, followed through the project's own
    headers (found on the include paths given); a header found nowhere there
    (Qt's, the standard library's) counts as itself, not followed."""

    def __init__(self, paths):
        self.paths = [p for p in paths if os.path.isdir(p)]
        self._sure = {}
        self._every = {}

    def _find(self, kind, name, beside):
        places = ([beside] if kind == '"' else []) + self.paths
        for p in places:
            full = os.path.normpath(os.path.join(p, name))
            if os.path.isfile(full):
                return full
        return None

    def _read(self, path):
        try:
            with open(path, encoding="utf-8", errors="replace") as f:
                return includes(f.read())
        except OSError:
            return [], []

    def closure(self, path, sure):
        """The headers of `path`: only those it is sure to include (sure=True),
        or every one it might (sure=False)."""
        cache = self._sure if sure else self._every
        if path in cache:
            return cache[path]
        cache[path] = frozenset()  # a cycle ends here
        own_sure, own_every = self._read(path)
        result = set()
        beside = os.path.dirname(path)
        for kind, name in (own_sure if sure else own_every):
            found = self._find(kind, name, beside)
            if found is None:
                result.add("<" + name + ">")
            else:
                result.add(found)
                result |= self.closure(found, sure)
        cache[path] = frozenset(result)
        return cache[path]
