"""What the tests of an installed Crucinet share: a list of failures, an
environment that knows neither the build tree nor the user, the check
that the programs take our libraries from where they were installed, and
the checks of the installed crucinet-cli and program."""
import json
import os
import re
import selectors
import signal
import subprocess
import time

OUR_LIBRARIES = ("libcrossword.so", "libCubewright.so", "libviews.so")
failures = []


def check(ok, what):
    if not ok:
        failures.append(what)
        print("FAIL:", what)
    return ok


def run(args, env=None, timeout=300, cwd=None):
    p = subprocess.run(args, capture_output=True, env=env, timeout=timeout, cwd=cwd)
    return p.returncode, p.stdout.decode("utf-8", "replace"), p.stderr.decode("utf-8", "replace")


def isolated_env(tmp):
    """An environment that knows neither the build tree nor the user."""
    env = {k: v for k, v in os.environ.items() if not k.startswith(("LD_", "XDG_", "QT_"))}
    for name in ("home", "config", "data", "cache", "runtime"):
        os.makedirs(os.path.join(tmp, name), mode=0o700)
    env.update(HOME=os.path.join(tmp, "home"), XDG_CONFIG_HOME=os.path.join(tmp, "config"),
               XDG_DATA_HOME=os.path.join(tmp, "data"), XDG_CACHE_HOME=os.path.join(tmp, "cache"),
               XDG_RUNTIME_DIR=os.path.join(tmp, "runtime"), LANG="C.UTF-8", LC_ALL="C.UTF-8")
    return env


def check_libraries(lib, program, env):
    """Every shared library is found, ours inside lib (not the build tree)."""
    rc, out, err = run(["ldd", program], env)
    if not check(rc == 0, "ldd %s (%s)" % (program, err.strip())):
        return
    check("not found" not in out, "%s finds every library:\n%s" % (program, out))
    lib = os.path.realpath(lib)
    for line in out.splitlines():
        m = re.match(r"\s*(\S+) => (\S+)", line)
        if m and m.group(1).startswith(OUR_LIBRARIES):
            where = os.path.realpath(m.group(2))
            check(where.startswith(lib + os.sep),
                  "%s takes %s from %s, not %s" % (program, m.group(1), lib, where))


def check_generates(cli, words, type_name, type_number, size, env, cwd):
    """The CLI builds a crossword from the list that dump reads back; a
    greedy run may place too few words, so a few seeds are tried."""
    cnq = os.path.join(cwd, "x.cnq")
    for seed in range(1, 8):
        rc, _, err = run([cli, "generate", "--words", words, "--type", type_name, "--size",
                          ",".join(map(str, size)), "--random", "--seed", str(seed), "--yes",
                          "--out", cnq], env, cwd=cwd)
        if rc != 1:
            break
    if not check(rc == 0 and os.path.isfile(cnq), "generate exits 0 (%d: %s)" % (rc, err)):
        return
    rc, out, err = run([cli, "dump", cnq], env, cwd=cwd)
    if check(rc == 0, "dump exits 0 (%d: %s)" % (rc, err)):
        doc = json.loads(out)
        check(doc["type"] == type_number and doc["size"] == list(size),
              "a crossword of type %d and size %s" % (type_number, size))
        check(len(doc["words"]) - doc["dumpWordsCount"] >= 5, "at least five words")


def check_pack_messages(cli, env, cwd):
    """The CLI's messages come from the installed language pack; it answers
    with a number only when it has none."""
    few = os.path.join(cwd, "few.txt")
    with open(few, "w", encoding="utf-8") as f:
        f.write('"Word";"Description"\n"apple";"a fruit"\n"house";"a home"\n"tree";"a plant"\n')
    rc, _, err = run([cli, "generate", "--words", few, "--type", "fillin", "--size", "8,8,1",
                      "--random", "--out", os.path.join(cwd, "few.cnq")], env, cwd=cwd)
    check(rc == 1 and bool(err.strip()) and "message " not in err,
          "too few words: exit 1 with the pack's text (%d: %s)" % (rc, err))


def check_program_starts(program, env, cwd, log_path, seconds_to_end):
    """The program, offscreen, shows its window ("ready" with
    --report-ready) and SIGTERM ends it with status 0 in time."""
    env_gui = dict(env, QT_QPA_PLATFORM="offscreen")
    with open(log_path, "wb") as log:
        p = subprocess.Popen([program, "--report-ready"], stdout=subprocess.PIPE, stderr=log,
                             env=env_gui, cwd=cwd)
    try:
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
        if check(b"ready\n" in seen, "%s shows its window" % program):
            p.send_signal(signal.SIGTERM)
            try:
                status = p.wait(timeout=seconds_to_end)
                check(status == 0, "SIGTERM ends the program with status 0, not %d" % status)
            except subprocess.TimeoutExpired:
                check(False, "SIGTERM ends the program within %d s" % seconds_to_end)
    finally:
        if p.poll() is None:
            p.kill()
        p.communicate(timeout=10)
        if failures:
            with open(log_path, "rb") as log:
                print(log.read().decode("utf-8", "replace")[-4000:])
