#!/usr/bin/env python3
"""Fails when two sources of one unity batch declare the same file-local name
(in an anonymous namespace, or `static`, in the same namespace): compiled as
one batch they would clash, or one would quietly take the other's overload.

    scripts/check-batch-names.py BUILD_DIR

Reads the batches CMake wrote under BUILD_DIR (CMakeFiles/*/Unity/unity_*.cxx)
and names each clash: the name, the two sources and the batch, and exits 1.
The build runs it before it compiles a batch.
"""
import glob
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import batchsources  # noqa: E402

MEMBER = re.compile(r'^#include\s+"([^"]+\.(?:cpp|cc|cxx))"\s*$', re.M)


def batches(build):
    """(batch file, [member sources in order]) for every unity batch."""
    found = []
    pattern = os.path.join(build, "**", "CMakeFiles", "*", "Unity", "unity_*.cxx")
    for unity in sorted(glob.glob(pattern, recursive=True)):
        with open(unity) as f:
            found.append((unity, MEMBER.findall(f.read())))
    return found


def clashes(members, read=None):
    """[(name, first source, second source)] of file-local names two members
    of one batch both declare."""
    read = read or (lambda path: open(path, encoding="utf-8", errors="replace").read())
    seen = {}
    found = []
    for source in members:
        for name in sorted(batchsources.declared(read(source)).file_local):
            if name in seen and seen[name] != source:
                found.append((name, seen[name], source))
            else:
                seen[name] = source
    return found


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: check-batch-names.py BUILD_DIR")
    build = sys.argv[1]
    failed = 0
    for unity, members in batches(build):
        target = os.path.basename(os.path.dirname(os.path.dirname(unity)))
        for name, first, second in clashes(members):
            failed += 1
            print(f"{second}: the file-local name '{name}' is declared in {first} too; both are"
                  f" compiled in one batch ({os.path.basename(unity)} of {target.removesuffix('.dir')}),"
                  f" where the two would clash. Name it for its file.")
    if failed:
        print(f"{failed} file-local name(s) clash within a unity batch.")
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
