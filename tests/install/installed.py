"""What the tests of an installed Crucinet share: a list of failures, an
environment that knows neither the build tree nor the user, and the check
that the programs take our libraries from where they were installed."""
import os
import re
import subprocess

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
