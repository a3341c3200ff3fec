#!/usr/bin/env python3
"""Checks that every source the unity batches of a build hold compiles on its
own, as the builds without batches (a developer's, the benchmarks') compile it:
a batch brings in its other sources' includes, so a source that forgot one of
its own still builds there. Each source is parsed alone (-fsyntax-only, nothing
written) with the flags of its batch, in parallel, unless the batch's own
compilation already proved it: the first source of a batch sees nothing but
itself there, and a later one sees no more than alone when it surely includes
every header its batch mates before it might include (followed through the
project's headers; another header counts as itself) and they declare nothing
it mentions, no macro, no `using namespace` it lacks, no operator and no
specialisation (batchsources.py).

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

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import batchsources  # noqa: E402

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


def proven_in_batch(entry, members):
    """The members of one batch whose batch compilation proves that they
    compile alone (see the module's text)."""
    args = entry["arguments"] if "arguments" in entry else shlex.split(entry["command"])
    paths = [os.path.join(entry["directory"], a[2:]) for a in args if a.startswith("-I")]
    paths += [os.path.join(entry["directory"], b) for a, b in zip(args, args[1:])
              if a in ("-I", "-isystem")]
    headers = batchsources.HeaderSets(paths)
    proven = []
    before = []  # (declared, might include) of the members before
    for source in members:
        try:
            with open(source, encoding="utf-8", errors="replace") as f:
                mine = batchsources.declared(f.read())
        except OSError:
            return proven
        sure = headers.closure(source, True)
        if all(might <= sure and not d.macros and not d.silent and d.usings <= mine.usings
               and not (d.names & mine.words) for d, might in before):
            proven.append(source)
        before.append((mine, headers.closure(source, False)))
    return proven


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit("usage: check-includes.py BUILD_DIR [JOBS]")
    build = sys.argv[1]
    workers = int(sys.argv[2]) if len(sys.argv) == 3 else os.cpu_count() or 2
    with open(os.path.join(build, "compile_commands.json")) as f:
        entries = json.load(f)
    started = time.monotonic()
    jobs = {}
    proven = set()
    for entry in entries:
        unity = entry["file"]
        if not UNITY.search(unity):
            continue
        with open(unity) as f:
            members = MEMBER.findall(f.read())
        proven.update(proven_in_batch(entry, members))
        for source in members:
            jobs.setdefault(source, (entry["directory"], alone(entry, unity, source)))
    total = len(jobs)
    jobs = {source: job for source, job in jobs.items() if source not in proven}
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
    print(f"{total} sources of the batches: {total - len(jobs)} proved by their batch,"
          f" {len(jobs)} parsed alone in {time.monotonic() - started:.0f} s;"
          f" {len(failed)} do not compile on their own.")
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
