#!/usr/bin/env python3
"""crucinet-cli render end to end: every view of every crossword type drawn
into a PNG without a display, and the exit statuses of views that do not
apply and of bad usage. Usage: render_test.py CLI DATA_DIR"""
import os
import struct
import subprocess
import sys
import tempfile
import zlib

CLI, DATA = sys.argv[1], sys.argv[2]
failures = []


def check(ok, what):
    if not ok:
        failures.append(what)
        print("FAIL:", what)


def run(*args):
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY",
                                                            "QT_QPA_PLATFORM")}
    p = subprocess.run([CLI, *args], capture_output=True, timeout=300, env=env)
    return p.returncode, p.stderr.decode("utf-8", "replace")


def png(path):
    """Width, height and the number of distinct bytes of the pixel data."""
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        return None
    pos, idat, width, height = 8, b"", 0, 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height = struct.unpack(">II", body[:8])
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    return width, height, len(set(zlib.decompress(idat)))


def generate(tmp, name, size):
    out = os.path.join(tmp, "%s-%s.cnq" % (name, size.replace(",", "x")))
    for seed in range(1, 10):
        p = subprocess.run([CLI, "generate", "--words", os.path.join(DATA, "words-en.txt"),
                            "--type", name, "--size", size, "--random", "--seed", str(seed),
                            "--yes", "--out", out], capture_output=True, timeout=600)
        if p.returncode == 0:
            return out
    check(False, "generate %s %s" % (name, size))
    return None


with tempfile.TemporaryDirectory() as tmp:
    docs = {name: generate(tmp, name, "9,9,1")
            for name in ("classic", "number", "fillin", "wordsearch")}
    docs["cube"] = generate(tmp, "classic", "5,5,5")
    out = os.path.join(tmp, "out.png")

    # every view that applies, at the default and at a given size
    for name, doc in docs.items():
        views = ["flat", "list", "clues"] + (["letters"] if name == "number" else [])
        for view in views:
            for size in ([], ["--width", "300", "--height", "200"]):
                if os.path.exists(out):
                    os.remove(out)
                rc, err = run("render", doc, "--view", view, "--out", out, *size)
                check(rc == 0, "%s %s %s exits 0 (%d: %s)" % (name, view, size, rc, err))
                info = png(out) if rc == 0 else None
                want = (300, 200) if size else (1024, 768)
                check(info is not None and info[:2] == want,
                      "%s %s is a %dx%d PNG: %s" % (name, view, want[0], want[1], info))
                check(info is not None and info[2] > 8, "%s %s draws something" % (name, view))

    # the solution differs from the empty puzzle
    a, b = os.path.join(tmp, "a.png"), os.path.join(tmp, "b.png")
    run("render", docs["classic"], "--view", "flat", "--out", a)
    rc, _ = run("render", docs["classic"], "--view", "flat", "--out", b, "--solution")
    check(rc == 0 and open(a, "rb").read() != open(b, "rb").read(), "--solution fills the grid")

    # slices and layers of the cube; layers count from 1
    for slice_ in ("xy", "xz", "yz"):
        for layer, want in (("1", 0), ("5", 0), ("0", 1), ("6", 1)):
            rc, err = run("render", docs["cube"], "--view", "flat", "--out", out,
                          "--slice", slice_, "--layer", layer)
            check(rc == want, "cube slice %s layer %s exits %d (%d: %s)"
                  % (slice_, layer, want, rc, err))

    # views that do not apply
    for doc, args in ((docs["classic"], ["--view", "letters"]),
                      (docs["fillin"], ["--view", "letters"]),
                      (docs["classic"], ["--view", "flat", "--slice", "yz"]),
                      (docs["classic"], ["--view", "flat", "--layer", "2"])):
        rc, err = run("render", doc, "--out", out, *args)
        check(rc == 1, "%s exits 1 (%d: %s)" % (args, rc, err))

    # bad usage and unreadable documents
    broken = os.path.join(tmp, "broken.cnq")
    open(broken, "wb").write(open(docs["classic"], "rb").read()[:60])
    for args in (["render"], ["render", docs["classic"], "--view", "flat"],
                 ["render", docs["classic"], "--view", "grid", "--out", out],
                 ["render", docs["classic"], "--view", "flat", "--out", out, "--width", "0"],
                 ["render", docs["classic"], "--view", "flat", "--out", out, "--slice", "xx"],
                 ["render", docs["classic"], "--view", "flat", "--out", out, "--layer", "x"],
                 ["render", os.path.join(tmp, "missing.cnq"), "--view", "flat", "--out", out],
                 ["render", broken, "--view", "flat", "--out", out],
                 ["render", docs["classic"], "--view", "flat", "--out",
                  os.path.join(tmp, "no", "dir", "x.png")]):
        rc, err = run(*args)
        check(rc == 2, "%s exits 2 (%d: %s)" % (args[1:], rc, err))

if failures:
    print("%d failure(s)" % len(failures))
    sys.exit(1)
print("render: all checks passed")
