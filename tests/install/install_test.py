#!/usr/bin/env python3
"""Installs the build into a temporary prefix and runs what was installed:
the shared libraries resolve inside the prefix, crucinet-cli generates a
crossword from the installed sample list and speaks the installed language
pack, dictc writes a dictionary the CLI reads, and the program starts
offscreen and ends with status 0 on SIGTERM.
Usage: install_test.py CMAKE BUILD_DIR"""
import os
import shutil
import sys
import tempfile

from installed import (check, check_generates, check_libraries, check_pack_messages,
                       check_program_starts, failures, isolated_env, run)

CMAKE, BUILD = sys.argv[1], sys.argv[2]


def main():
    tmp = tempfile.mkdtemp(prefix="crucinet-install-")
    try:
        prefix = os.path.join(tmp, "prefix")
        env = isolated_env(tmp)
        work = os.path.join(tmp, "work")
        os.mkdir(work)
        rc, out, err = run([CMAKE, "--install", BUILD, "--prefix", prefix], dict(os.environ))
        if not check(rc == 0, "cmake --install exits 0:\n%s%s" % (out, err)):
            return
        bindir = os.path.join(prefix, "bin")
        share = os.path.join(prefix, "share", "crucinet")
        programs = [os.path.join(bindir, p) for p in ("crucinet", "crucinet-cli", "dictc")]
        for path in programs:
            if check(os.access(path, os.X_OK), "%s is installed" % path):
                check_libraries(os.path.join(prefix, "lib"), path, env)
        for name in ("lang/CNLangEN.txt", "lang/CNLangGE.txt", "Crucinet.ch", "words-en.txt",
                     "words-de.txt", "tex1.bmp"):
            check(os.path.isfile(os.path.join(share, name)), "%s is installed" % name)
        if failures:
            return
        cli, dictc, program = programs[1], programs[2], programs[0]

        # the installed CLI on the installed sample list, from a folder of its
        # own, in the installed language pack
        check_generates(cli, os.path.join(share, "words-en.txt"), "fillin", 2, (8, 8, 1), env,
                        work)
        check_pack_messages(cli, env, work)

        # dictc writes a dictionary that the installed CLI reads
        source = os.path.join(work, "d.tsv")
        with open(source, "w", encoding="utf-8") as f:
            f.write("house\tnoun\ta building to live in\ntree\tnoun\ta tall plant\n")
        rc, _, err = run([dictc, "--name", "Test", source, os.path.join(work, "d")], env, cwd=work)
        if check(rc == 0, "dictc exits 0 (%d: %s)" % (rc, err)):
            rc, out, err = run([cli, "dict", os.path.join(work, "d.key"), "find", "tree"], env,
                               cwd=work)
            check(rc == 0, "dict find in the written dictionary (%d: %s %s)" % (rc, out, err))

        # the installed program: offscreen, up until its window shows, then SIGTERM
        check_program_starts(program, env, work, os.path.join(tmp, "crucinet.log"), 5)
    finally:
        shutil.rmtree(tmp, ignore_errors=True)


main()
if failures:
    sys.exit(1)
print("install: all checks passed")
