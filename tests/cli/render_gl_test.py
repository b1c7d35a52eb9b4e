#!/usr/bin/env python3
"""crucinet-cli render --view gl|gl3d end to end. Without a display the
command says so and exits 2; under the X server this script is given (the
test runs it through xvfb-run) the pictures are drawn, a rotation and a
slice change them, and bad requests give their exit statuses.
Usage: render_gl_test.py CLI DATA_DIR"""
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


def run(*args, display=True):
    env = dict(os.environ)
    env.pop("QT_QPA_PLATFORM", None)
    if not display:
        env.pop("DISPLAY", None)
        env.pop("WAYLAND_DISPLAY", None)
    p = subprocess.run([CLI, "render", *args], capture_output=True, timeout=300, env=env)
    return p.returncode, p.stderr.decode("utf-8", "replace")


def pixels(path):
    """Width, height and the raw pixel rows of a PNG (filters left as they are,
    enough to tell two pictures of one size apart)."""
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
    return width, height, zlib.decompress(idat)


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
    cube = generate(tmp, "classic", "5,5,5")
    flat = generate(tmp, "wordsearch", "8,8,1")
    if cube is None or flat is None:
        sys.exit(1)

    def picture(name, *args):
        out = os.path.join(tmp, name + ".png")
        code, err = run(*args, "--out", out, "--width", "320", "--height", "240")
        check(code == 0, "%s: exit %d (%s)" % (name, code, err.strip()))
        return pixels(out) if code == 0 else None

    # Without a display: a message and exit 2, no picture, no crash.
    out = os.path.join(tmp, "none.png")
    code, err = run(cube, "--view", "gl3d", "--out", out, display=False)
    check(code == 2 and "display" in err and not os.path.exists(out),
          "no display: exit %d, %r" % (code, err.strip()))

    if not os.environ.get("DISPLAY"):
        print("no display for the pictures; only the refusal was checked")
        sys.exit(1 if failures else 0)

    front = picture("front", cube, "--view", "gl3d", "--solution")
    turned = picture("turned", cube, "--view", "gl3d", "--solution", "--rotate", "40,-30")
    same = picture("same", cube, "--view", "gl3d", "--solution", "--rotate", "0,0")
    check(front is not None and front[:2] == (320, 240), "gl3d picture of 320 x 240")
    check(front is not None and len(set(front[2])) > 8, "gl3d picture is not blank")
    check(front is not None and turned is not None and front[2] != turned[2],
          "a rotation changes the picture")
    check(front is not None and same is not None and front[2] == same[2],
          "no rotation draws the same picture")
    layer1 = picture("layer1", cube, "--view", "gl3d", "--slice", "xy", "--layer", "1")
    layer3 = picture("layer3", cube, "--view", "gl3d", "--slice", "xy", "--layer", "3")
    check(layer1 is not None and layer3 is not None and layer1[2] != layer3[2],
          "the cube cut at layers 1 and 3 differs")
    glxy = picture("glxy", cube, "--view", "gl", "--slice", "xy", "--layer", "2")
    glyz = picture("glyz", cube, "--view", "gl", "--slice", "yz", "--layer", "2")
    check(glxy is not None and glyz is not None and glxy[2] != glyz[2],
          "the flat OpenGL view shows another plane for another slice")
    board = picture("board", flat, "--view", "gl", "--solution")
    check(board is not None and len(set(board[2])) > 8, "gl picture of a word search")

    # What the crossword does not have, and bad usage.
    code, _ = run(flat, "--view", "gl3d", "--slice", "yz", "--out", out)
    check(code == 1, "a flat crossword has no YZ slice: exit %d" % code)
    code, _ = run(cube, "--view", "gl", "--layer", "6", "--out", out)
    check(code == 1, "layer 6 of 5: exit %d" % code)
    for bad in (["--rotate", "40"], ["--rotate", "a,b"], ["--rotate", "1,99999"]):
        code, _ = run(cube, "--view", "gl3d", "--out", out, *bad)
        check(code == 2, "%s: exit %d" % (" ".join(bad), code))

sys.exit(1 if failures else 0)
