#!/usr/bin/env python3
"""Checks that every source the unity batches of a build hold compiles on its
own, as the builds without batches (a developer's, the benchmarks') compile it:
a batch brings in its other sources' includes, so a source that forgot one of
its own still builds there. Each source is parsed alone (-fsyntax-only, nothing
written) with the flags of its batch, in parallel.

    scripts/check-includes.py BUILD_DIR [JOBS]

The build must have been configured with CMAKE_EXPORT_COMPILE_COMMANDS=ON and
built (the precompiled header and the generated headers are used as they are).
JOBS parses run at once; as many as the machine has cores unless given.
Prints every source that does not compile alone with its first errors, and
exits 1 when there is any.
"""
import concurrent.futures
import json
import os
import re
import shlex
import subprocess
import sys
import time

UNITY = re.compile(r"/Unity/unity_[^/]*\.cxx$")
MEMBER = re.compile(r'^#include\s+"([^"]+\.(?:cpp|cc|cxx))"\s*$', re.M)


def alone(entry, unity, source):
    """The batch's command turned into a syntax-only parse of one source."""
    args = entry["arguments"] if "arguments" in entry else shlex.split(entry["command"])
    out, skip = [], False
    for a in args:
        if skip:
            skip = False
            continue
        if a in ("-o", "-MF", "-MT", "-MQ"):
            skip = True
            continue
        if a in ("-MD", "-MMD", "-c"):
            continue
        out.append(source if a == unity else a)
    return out + ["-fsyntax-only"]


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit("usage: check-includes.py BUILD_DIR [JOBS]")
    build = sys.argv[1]
    workers = int(sys.argv[2]) if len(sys.argv) == 3 else os.cpu_count() or 2
    with open(os.path.join(build, "compile_commands.json")) as f:
        entries = json.load(f)
    jobs = {}
    for entry in entries:
        unity = entry["file"]
        if not UNITY.search(unity):
            continue
        with open(unity) as f:
            for source in MEMBER.findall(f.read()):
                jobs.setdefault(source, (entry["directory"], alone(entry, unity, source)))
    started = time.monotonic()
    failed = []

    def parse(item):
        source, (directory, command) = item
        done = subprocess.run(command, cwd=directory, capture_output=True, text=True)
        return source, done.returncode, done.stderr

    with concurrent.futures.ThreadPoolExecutor(max_workers=workers) as pool:
        for source, code, errors in pool.map(parse, sorted(jobs.items())):
            if code != 0:
                failed.append((source, errors))
    for source, errors in failed:
        print(f"{source} does not compile on its own:")
        print("\n".join(errors.splitlines()[:20]))
    print(f"{len(jobs)} sources of the batches parsed alone in "
          f"{time.monotonic() - started:.0f} s; {len(failed)} do not compile on their own.")
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
