#!/usr/bin/env python3
"""Installs the build into a temporary prefix and runs what was installed:
the shared libraries resolve inside the prefix, crucinet-cli generates a
crossword from the installed sample list and speaks the installed language
pack, dictc writes a dictionary the CLI reads, and the program starts
offscreen and ends with status 0 on SIGTERM.
Usage: install_test.py CMAKE BUILD_DIR"""
import json
import os
import selectors
import shutil
import signal
import subprocess
import sys
import tempfile
import time

from installed import check, check_libraries, failures, isolated_env, run

CMAKE, BUILD = sys.argv[1], sys.argv[2]


def generate(cli, words, out, env, cwd):
    """A fill-in crossword from the list; a greedy run may place too few
    words, so a few seeds are tried."""
    for seed in range(1, 8):
        rc, _, err = run([cli, "generate", "--words", words, "--type", "fillin", "--size", "8,8,1",
                          "--random", "--seed", str(seed), "--yes", "--out", out], env, cwd=cwd)
        if rc != 1:
            break
    return rc, err


def start_program(program, env, cwd, log):
    """Starts the program and waits until it says "ready" (False when it
    ended or never said it)."""
    p = subprocess.Popen([program, "--report-ready"], stdout=subprocess.PIPE, stderr=log, env=env,
                         cwd=cwd)
    selector = selectors.DefaultSelector()
    selector.register(p.stdout, selectors.EVENT_READ)
    seen = b""
    deadline = time.monotonic() + 60
    while b"ready\n" not in seen and time.monotonic() < deadline:
        if not selector.select(timeout=deadline - time.monotonic()):
            break
        chunk = os.read(p.stdout.fileno(), 4096)
        if not chunk:
            break  # the program ended
        seen += chunk
    selector.close()
    return p, b"ready\n" in seen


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

        # the installed CLI on the installed sample list, from a folder of its own
        cnq = os.path.join(work, "x.cnq")
        rc, err = generate(cli, os.path.join(share, "words-en.txt"), cnq, env, work)
        if check(rc == 0 and os.path.isfile(cnq), "generate exits 0 (%d: %s)" % (rc, err)):
            rc, out, err = run([cli, "dump", cnq], env, cwd=work)
            if check(rc == 0, "dump exits 0 (%d: %s)" % (rc, err)):
                doc = json.loads(out)
                check(doc["type"] == 2 and doc["size"] == [8, 8, 1], "a fill-in crossword 8x8")
                check(len(doc["words"]) - doc["dumpWordsCount"] >= 5, "at least five words")
        # its messages come from the installed language pack, which it
        # answers with a number only when it has none
        few = os.path.join(work, "few.txt")
        with open(few, "w", encoding="utf-8") as f:
            f.write('"Word";"Description"\n"apple";"a fruit"\n"house";"a home"\n"tree";"a plant"\n')
        rc, _, err = run([cli, "generate", "--words", few, "--type", "fillin", "--size", "8,8,1",
                          "--random", "--out", os.path.join(work, "few.cnq")], env, cwd=work)
        check(rc == 1 and bool(err.strip()) and "message " not in err,
              "too few words: exit 1 with the pack's text (%d: %s)" % (rc, err))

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
        env_gui = dict(env, QT_QPA_PLATFORM="offscreen")
        log_path = os.path.join(tmp, "crucinet.log")
        with open(log_path, "wb") as log:
            p, ready = start_program(program, env_gui, work, log)
        try:
            if check(ready, "the program shows its window"):
                p.send_signal(signal.SIGTERM)
                try:
                    status = p.wait(timeout=5)
                    check(status == 0, "SIGTERM ends the program with status 0, not %d" % status)
                except subprocess.TimeoutExpired:
                    check(False, "SIGTERM ends the program within 5 s")
        finally:
            if p.poll() is None:
                p.kill()
            p.communicate(timeout=10)
            if failures:
                with open(log_path, "rb") as log:
                    print(log.read().decode("utf-8", "replace")[-4000:])
    finally:
        shutil.rmtree(tmp, ignore_errors=True)


main()
if failures:
    sys.exit(1)
print("install: all checks passed")
