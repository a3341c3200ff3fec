#!/usr/bin/env python3
"""The batch checks' reading of sources (scripts/batchsources.py): which names a
source declares file-local, which two sources of a batch clash, and which
sources their batch's compilation proves to compile alone."""
import os
import sys
import tempfile
import textwrap
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "scripts"))
import batchsources  # noqa: E402

check_names = __import__("check-batch-names")
check_includes = __import__("check-includes")


def source(text):
    return textwrap.dedent(text)


class FileLocalNames(unittest.TestCase):
    def test_each_kind_of_declaration(self):
        d = batchsources.declared(source("""
            #include "a.h"
            using namespace Qt::StringLiterals;
            using ris::Currency;
            namespace db {
            namespace {
            constexpr int kLimit = 3;
            const QStringList kNames{u"a"_s, u"b"_s};
            struct Row { int a; };
            enum class Kind : int { A, B };
            using Rows = QList<Row>;
            template <typename T> T twice(const T &t) { return t + t; }
            QString name(const Row &r, int n = f(1))
            {
                return QString::number(r.a + n);
            }
            } // namespace
            QString Location::display() const { return {}; }
            static int counter(int x) { return x; }
            } // namespace db
            TEST(Suite, Case) { int local = 1; }
            int main() {}
            """))
        self.assertEqual(set(d.file_local), {
            "db::kLimit", "db::kNames", "db::Row", "db::Kind", "db::Rows", "db::twice",
            "db::name", "db::counter"})
        self.assertEqual(d.usings, {("using namespace", "", "Qt::StringLiterals")})
        self.assertEqual(d.silent, [])

    def test_what_a_later_source_may_use_unnamed(self):
        cases = [
            ("QDebug operator<<(QDebug d, const Row &r) { return d; }", "operator"),
            ("template <> struct std::hash<Row> { size_t operator()(const Row &) const; };",
             "specialisation"),
            ("Q_DECLARE_METATYPE(Row)", "macro"),
        ]
        for text, said in cases:
            with self.subTest(said):
                d = batchsources.declared(text)
                self.assertTrue(any(said in s for s in d.silent), d.silent)


class Clashes(unittest.TestCase):
    def clashes(self, *texts):
        files = {f"s{i}.cpp": t for i, t in enumerate(texts)}
        return check_names.clashes(list(files), read=files.__getitem__)

    def test_the_same_name_in_two_sources(self):
        cases = [
            ("a type", "namespace { struct Line {}; }", "namespace { struct Line { int a; }; }",
             ["Line"]),
            ("overloads that would compile", "namespace { int money(int) { return 1; } }",
             "namespace { int money(double) { return 2; } }", ["money"]),
            ("static functions", "static void type(int) {}", "static void type(QString) {}",
             ["type"]),
            ("another namespace", "namespace a { namespace { int x; } }",
             "namespace b { namespace { int x; } }", []),
            ("one entity brought in twice", "namespace { using pftest::kVisit; }",
             "namespace { using pftest::kVisit; }", []),
            ("names of members", "void A::run() {}", "void B::run() {}", []),
        ]
        for what, first, second, names in cases:
            with self.subTest(what):
                self.assertEqual([n for n, _, _ in self.clashes(first, second)], names)


class ProvedByTheBatch(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        root = self.dir.name
        for name, text in {
            "a.h": "#pragma once\nstruct A {};\n",
            "b.h": '#pragma once\n#include "a.h"\nstruct B {};\n',
        }.items():
            with open(os.path.join(root, name), "w") as f:
                f.write(text)
        self.headers = batchsources.HeaderSets([root])
        self.root = root

    def tearDown(self):
        self.dir.cleanup()

    def write(self, name, text):
        path = os.path.join(self.root, name)
        with open(path, "w") as f:
            f.write(source(text))
        return path

    def test_a_later_source_needs_every_header_before_it(self):
        first = self.write("first.cpp", '#include "b.h"\n')
        covered = self.write("covered.cpp", '#include "b.h"\n#include <QString>\n')
        short = self.write("short.cpp", '#include "a.h"\n')
        self.assertLessEqual(self.headers.closure(first, False),
                             self.headers.closure(covered, True))
        self.assertFalse(self.headers.closure(first, False) <= self.headers.closure(short, True))

    def test_a_conditional_include_counts_only_against_the_proof(self):
        maybe = self.write("maybe.cpp", '#ifdef X\n#include "b.h"\n#endif\n')
        self.assertEqual(self.headers.closure(maybe, True), frozenset())
        self.assertIn(os.path.join(self.root, "b.h"), self.headers.closure(maybe, False))


    def test_the_sources_a_batch_proves(self):
        cases = [
            ("the first of a batch, and one with every header before it",
             ['#include "b.h"\n', '#include "b.h"\n#include "a.h"\n'], [0, 1]),
            ("one without a header a source before it includes",
             ['#include "b.h"\n', '#include "a.h"\n'], [0]),
            ("one that mentions a name a source before it declares",
             ['#include "a.h"\nnamespace { int helper() { return 1; } }\n',
              '#include "a.h"\nint f() { return helper(); }\n'], [0]),
            ("one that lacks a using directive of a source before it",
             ['#include "a.h"\nusing namespace Qt::StringLiterals;\n', '#include "a.h"\n'],
             [0]),
            ("one after a source that defines a macro",
             ['#include "a.h"\n#define TWICE(x) ((x) + (x))\n', '#include "a.h"\n'], [0]),
        ]
        for what, texts, proven in cases:
            with self.subTest(what):
                members = [self.write(f"m{i}.cpp", t) for i, t in enumerate(texts)]
                entry = {"directory": self.root, "command": f"c++ -I{self.root} -c unity.cxx"}
                self.assertEqual(check_includes.proven_in_batch(entry, members),
                                 [members[i] for i in proven])


if __name__ == "__main__":
    unittest.main()
