#!/usr/bin/env python3
"""Checks every source of a configured and built tree with clang++-14 as a syntax-only pass.

The fuzz build compiles with clang 14, the default build with GCC: this sees what GCC accepts and clang 14
refuses (e.g. a lambda capturing a structured binding) without a second full build. Each file keeps its own
command from compile_commands.json (the qpdf units are C++17, the fuzz sources have their own flags); only the
compiler is swapped and GCC-only flags are dropped.

usage: clang-syntax-check.py [build-dir] [jobs]
"""
import json
import os
import shlex
import shutil
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

CLANG = "clang++-14"
# Flags clang does not know or that only matter when code is generated.
GCC_ONLY = {"-fno-gnu-unique", "-Wno-psabi"}
DROPPED_WITH_VALUE = {"-o"}
DROPPED = {"-c", "-g"}


def clang_command(entry):
    args = shlex.split(entry["command"]) if "command" in entry else list(entry["arguments"])
    out = [CLANG, "-fsyntax-only"]
    skip = False
    for a in args[1:]:
        if skip:
            skip = False
            continue
        if a in DROPPED_WITH_VALUE:
            skip = True
            continue
        if a in DROPPED or a in GCC_ONLY:
            continue
        out.append(a)
    # Errors only: the warnings are GCC's business in the default build.
    return out + ["-w"]


def check(entry):
    cmd = clang_command(entry)
    p = subprocess.run(cmd, cwd=entry["directory"], stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    return entry["file"], p.returncode, p.stdout


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build"
    jobs = int(sys.argv[2]) if len(sys.argv) > 2 else (os.cpu_count() or 2)
    if shutil.which(CLANG) is None:
        print(f"{CLANG} not installed: clang syntax check skipped")
        return 0
    with open(os.path.join(build, "compile_commands.json")) as f:
        entries = json.load(f)
    failed = []
    with ThreadPoolExecutor(max_workers=max(1, jobs)) as pool:
        for done, (file, rc, text) in enumerate(pool.map(check, entries), 1):
            if rc != 0:
                failed.append(file)
                sys.stdout.write(text)
            if done % 100 == 0:
                print(f"clang syntax check: {done} of {len(entries)}")
            sys.stdout.flush()
    print(f"clang syntax check: {len(entries) - len(failed)} of {len(entries)} sources pass")
    for file in failed:
        print(f"  fails: {file}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
