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


def colours(path):
    """Counts of the pixels of an 8-bit RGB or RGBA PNG by colour."""
    data = open(path, "rb").read()
    pos, idat, head = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            head = struct.unpack(">IIBB", body[:10])
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    width, height, depth, kind = head
    assert depth == 8 and kind in (2, 6), head
    bpp = 3 if kind == 2 else 4
    raw, stride = zlib.decompress(idat), width * bpp
    counts, prev = {}, bytearray(stride)
    for y in range(height):
        f, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b, c = prev[i], prev[i - bpp] if i >= bpp else 0
            if f == 1:
                line[i] = (line[i] + a) & 255
            elif f == 2:
                line[i] = (line[i] + b) & 255
            elif f == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        for x in range(0, stride, bpp):
            key = bytes(line[x:x + 3])
            counts[key] = counts.get(key, 0) + 1
        prev = line
    return counts


def near(counts, rgb):
    return sum(n for k, n in counts.items() if all(abs(k[i] - rgb[i]) < 60 for i in range(3)))


def i32(v):
    return (v & 0xFFFFFFFF).to_bytes(4, "little")


def text(b):
    return i32(len(b)) + b


def typed_document(path):
    """A classic crossword typed by hand: HAUS right across, AST down with
    an X for its S."""
    font = i32(-13) + i32(0) * 4 + bytes([0, 0, 0, 0, 4, 0, 2, 0x22]) + b"Arial".ljust(32, b"\0")
    occupy = bytearray(12)
    occupy[0:4] = b"HAUS"
    occupy[1 + 4], occupy[1 + 8] = ord("S"), ord("T")
    word = lambda n, x, y, d, sol, typed: b"".join(
        [i32(n), i32(-1), i32(-1), i32(x), i32(y), i32(0), i32(d), text(sol), text(typed),
         text(b"")])
    cw = b"".join([i32(4), i32(3), i32(1), i32(2), i32(0), i32(-1), i32(0), i32(0), i32(1033),
                   b"\0", bytes(occupy), i32(2),
                   word(1, 0, 0, 1, b"HAUS", b"HAUS"), word(2, 1, 0, 0, b"AST", b"AXT"), b"\0"])
    layout = i32(9) + b"\0" + i32(0) + i32(0)
    with open(path, "wb") as f:
        f.write(i32(0) + i32(20) + i32(1) + layout + cw + font + font + i32(1) + i32(0) * 2)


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

    # --check: typed letters in the right (green) and wrong (magenta) colour
    typed = os.path.join(tmp, "typed.cnq")
    typed_document(typed)
    seen = {}
    for args in ([], ["--check"]):
        rc, err = run("render", typed, "--view", "flat", "--out", out, "--width", "400",
                      "--height", "300", *args)
        check(rc == 0, "the typed document renders %s (%d: %s)" % (args, rc, err))
        seen[bool(args)] = colours(out) if rc == 0 else {}
    green, magenta = (0, 255, 0), (255, 0, 255)
    check(near(seen[False], green) == 0 and near(seen[False], magenta) == 0,
          "without --check every letter is plain")
    check(near(seen[True], green) > 2 * near(seen[True], magenta) > 0,
          "with --check five right letters are green and the one wrong letter magenta: %d, %d"
          % (near(seen[True], green), near(seen[True], magenta)))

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
