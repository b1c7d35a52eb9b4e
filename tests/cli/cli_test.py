#!/usr/bin/env python3
"""End-to-end runs of crucinet-cli: generate, show and dump, on sound and on
damaged documents. Usage: cli_test.py CLI DATA_DIR CASE"""
import json
import os
import subprocess
import sys
import tempfile

CLI, DATA, CASE = sys.argv[1], sys.argv[2], sys.argv[3]
TYPES = {"classic": 0, "number": 1, "fillin": 2, "wordsearch": 3}
DIRECTIONS = {-1: (0, 0, 0), 0: (0, 1, 0), 1: (1, 0, 0), 2: (0, -1, 0), 3: (-1, 0, 0),
              4: (-1, 1, 0), 5: (-1, -1, 0), 6: (1, 1, 0), 7: (1, -1, 0), 8: (0, 1, -1),
              9: (0, -1, -1), 10: (0, 1, 1), 11: (0, -1, 1), 12: (0, 0, 1), 13: (0, 0, -1),
              14: (-1, 0, 1), 15: (-1, 0, -1), 16: (1, 0, 1), 17: (1, 0, -1), 18: (-1, 1, 1),
              19: (-1, -1, 1), 20: (1, 1, 1), 21: (1, -1, 1), 22: (-1, 1, -1), 23: (-1, -1, -1),
              24: (1, 1, -1), 25: (1, -1, -1)}
failures = []


def check(ok, what):
    if not ok:
        failures.append(what)
        print("FAIL:", what)


def run(*args, stdin=None, timeout=600):
    p = subprocess.run([CLI, *args], capture_output=True, timeout=timeout, input=stdin)
    return p.returncode, p.stdout.decode("utf-8"), p.stderr.decode("utf-8", "replace")


def check_crossword(doc, type_, size):
    """The properties every generated crossword has."""
    check(doc["version"] == 20 and doc["type"] == type_, "version and type")
    check(doc["size"] == list(size), "size %s" % doc["size"])
    words = doc["words"]
    fillers = doc["dumpWordsCount"]
    puzzle = words[:len(words) - fillers]
    check(len(puzzle) >= 5, "at least five words")
    check(len({w["solution"] for w in puzzle}) == len(puzzle), "no word twice")
    cells = {}
    allowed = set(range(26)) if type_ == 3 else {0, 1, 12}
    for w in words:
        d = w["orientation"]
        check(d in allowed or (d == -1 and w in words[len(puzzle):]), "direction %d" % d)
        dx, dy, dz = DIRECTIONS.get(d, (0, 0, 0))
        x, y, z = w["begin"]
        for k, ch in enumerate(w["solution"]):
            p = (x + k * dx, y + k * dy, z + k * dz)
            check(all(0 <= p[i] < size[i] for i in range(3)), "word %s inside the box" % w["solution"])
            check(cells.setdefault(p, ch) == ch, "crossing letters agree at %s" % (p,))
    check_quality(doc, size)
    if type_ == 3:
        check(len(cells) == size[0] * size[1] * size[2], "word search fills every cell")
        check(all(w["solution"] != "Z" for w in words[len(puzzle):]), "no Z filler")
    if type_ == 1:
        used = doc["usedLetters"]
        letters = set("".join(w["solution"] for w in puzzle))
        check(set(used) == letters and len(used) == len(letters), "alphabet of the number crossword")


def check_quality(doc, size):
    """dump's figures against our own count over the puzzle words."""
    words = doc["words"][:len(doc["words"]) - doc["dumpWordsCount"]]
    cover = {}
    lengths = {}
    for w in words:
        dx, dy, dz = DIRECTIONS[w["orientation"]]
        x, y, z = w["begin"]
        n = len(w["solution"])
        lengths[str(n)] = lengths.get(str(n), 0) + 1
        for k in range(n):
            p = (x + k * dx, y + k * dy, z + k * dz)
            cover[p] = cover.get(p, 0) + 1
    cells = len(cover)
    crossings = sum(1 for c in cover.values() if c > 1)
    box = size[0] * size[1] * size[2]
    expected = {"words": len(words), "cells": cells, "crossings": crossings,
                "density": round(1000 * cells / box) / 10,
                "checked": round(1000 * crossings / cells) / 10 if cells else 0,
                "lengths": lengths}
    got = doc.get("quality", {})
    for key, value in expected.items():
        # percentages: one decimal, so a rounding half way may differ by 0.1
        same = abs(got.get(key, -1) - value) < 0.051 if key in ("density", "checked") \
            else got.get(key) == value
        check(same, "quality %s: dump %s, counted %s" % (key, got.get(key), value))


def generate_case(name):
    type_ = TYPES[name]
    with tempfile.TemporaryDirectory() as tmp:
        for size, language, words in (((9, 9, 1), "2", "words-en.txt"),
                                      ((5, 5, 5), "1", "words-de.txt")):
            out = os.path.join(tmp, "g.cnq")
            # a greedy run may place fewer than five words (exit 1); try a few seeds
            for seed in range(1, 8):
                args = ["generate", "--words", os.path.join(DATA, words), "--language", language,
                        "--type", name, "--size", ",".join(map(str, size)), "--random",
                        "--seed", str(seed), "--yes", "--out", out]
                rc, _, err = run(*args)
                check(rc in (0, 1), "generate exits 0 or 1 (%d: %s)" % (rc, err))
                if rc == 0:
                    break
            check(rc == 0, "generate %s %s exits 0 (%d: %s)" % (name, words, rc, err))
            if rc != 0:
                continue
            first = open(out, "rb").read()
            rc, _, _ = run(*args)
            check(rc == 0 and open(out, "rb").read() == first, "the same seed gives the same file")
            rc, text, _ = run("dump", out)
            check(rc == 0, "dump exits 0")
            doc = json.loads(text)
            check_crossword(doc, type_, size)
            # it opens on the first crossword tab, behind the word list and
            # the preview (which shows every answer)
            tabs = [e for e in doc["layout"] if e["kind"] in (7, 8) or
                    (e["kind"] == 9 and not e["floating"])]
            check(tabs and doc["activeTab"] == 2, "active tab %s of %s" % (doc["activeTab"], doc["layout"]))
            if language == "1":
                check(doc["lcid"] == 1031, "German crossword locale")
                clues = "".join(w["clue"] for w in doc["words"])
                check(type_ == 3 or any(c in clues for c in "äöüÄÖÜß"), "clues as UTF-8 with umlauts")
            rc, text, _ = run("show", out)
            check(rc == 0 and ("###" in text or type_ == 3), "show exits 0 and draws the grid")
            q = doc["quality"]
            check("Cells used: %d of %d (density %.1f%%), crossings: %d (checked %.1f%%)"
                  % (q["cells"], size[0] * size[1] * size[2], q["density"], q["crossings"],
                     q["checked"]) in text, "show gives the figures of dump")
            rc, solved, _ = run("show", out, "--solution")
            placed = [w["solution"] for w in doc["words"] if w["orientation"] != -1]
            check(rc == 0 and (type_ == 1 or all(p in solved for p in placed)),
                  "the solution lists the words")


def letters_apart(doc):
    """No two letters side by side along an axis unless one word holds both."""
    cells = {}
    bridged = set()
    for w in doc["words"]:
        dx, dy, dz = DIRECTIONS[w["orientation"]]
        x, y, z = w["begin"]
        for k, ch in enumerate(w["solution"]):
            cells[(x + k * dx, y + k * dy, z + k * dz)] = ch
            if k + 1 < len(w["solution"]):
                bridged.add(((x + k * dx, y + k * dy, z + k * dz), (dx, dy, dz)))
    for (x, y, z) in cells:
        for step in ((1, 0, 0), (0, 1, 0), (0, 0, 1)):
            if (x + step[0], y + step[1], z + step[2]) in cells and ((x, y, z), step) not in bridged:
                return False
    return True


def best_case():
    """--mode best: sound puzzles of every type, flat and 3-D, and the same
    file for the same seed, tries and repair steps."""
    with tempfile.TemporaryDirectory() as tmp:
        out = os.path.join(tmp, "b.cnq")
        for name in ("classic", "number", "fillin", "wordsearch"):
            for size in ((9, 9, 1), (5, 5, 5)):
                args = ["generate", "--words", os.path.join(DATA, "words-en.txt"), "--type", name,
                        "--size", ",".join(map(str, size)), "--mode", "best", "--tries", "8",
                        "--steps", "60", "--seed", "11", "--yes", "--out", out]
                rc, _, err = run(*args)
                check(rc == 0, "best %s %s exits 0 (%d: %s)" % (name, size, rc, err))
                if rc != 0:
                    continue
                first = open(out, "rb").read()
                rc, _, _ = run(*args)
                check(rc == 0 and open(out, "rb").read() == first,
                      "best %s %s: the same seed and tries give the same file" % (name, size))
                rc, text, _ = run("dump", out)
                doc = json.loads(text)
                check_crossword(doc, TYPES[name], size)
                check(name == "wordsearch" or letters_apart(doc),
                      "best %s %s: no letters side by side" % (name, size))
        # a fractional time limit ends the search in the other modes too
        rc, _, err = run("generate", "--words", os.path.join(DATA, "words-en.txt"), "--size",
                         "9,9,1", "--seconds", "0.3", "--seed", "2", "--out", out)
        check(rc == 0, "the sequential search ends on --seconds (%d: %s)" % (rc, err))


def damaged_case():
    with tempfile.TemporaryDirectory() as tmp:
        good = os.path.join(tmp, "good.cnq")
        rc, _, _ = run("generate", "--words", os.path.join(DATA, "words-en.txt"), "--random",
                       "--seed", "5", "--out", good)
        check(rc == 0, "generate for the damage tests")
        data = open(good, "rb").read()
        bad = os.path.join(tmp, "bad.cnq")
        damages = {
            "empty": b"",
            "header only": data[:12],
            "cut in the crossword": data[:len(data) // 2],
            "cut before the last block": data[:-1],
            "version 21": data[:4] + (21).to_bytes(4, "little") + data[8:],
            "layout count 101": data[:8] + (101).to_bytes(4, "little") + data[12:],
            "layout count -1": data[:8] + (0xFFFFFFFF).to_bytes(4, "little") + data[12:],
            "huge size": data[:51] + (0x7FFFFFFF).to_bytes(4, "little") + data[55:],
            "text": b"this is not a crossword document at all\n",
        }
        for what, content in damages.items():
            with open(bad, "wb") as f:
                f.write(content)
            for command in ("show", "dump"):
                rc, out, err = run(command, bad)
                check(rc == 2, "%s on %s exits 2 (got %d)" % (command, what, rc))
                check(err.strip() != "", "%s on %s says why" % (command, what))
        rc, _, _ = run("show", os.path.join(tmp, "missing.cnq"))
        check(rc == 2, "a missing file exits 2")


def usage_case():
    with tempfile.TemporaryDirectory() as tmp:
        out = os.path.join(tmp, "u.cnq")
        words = os.path.join(DATA, "words-en.txt")
        for args in (["generate"], ["generate", "--words", words],
                     ["generate", "--words", words, "--out", out, "--size", "51,5,5"],
                     ["generate", "--words", words, "--out", out, "--type", "crossword"],
                     ["generate", "--words", words, "--out", out, "--minutes", "0"],
                     ["generate", "--words", os.path.join(tmp, "none.txt"), "--out", out],
                     ["generate", "--words", words, "--out", out, "--random", "--mode", "best"],
                     ["generate", "--words", words, "--out", out, "--tries", "5"],
                     ["generate", "--words", words, "--out", out, "--mode", "sequential",
                      "--tries", "5"],
                     ["generate", "--words", words, "--out", out, "--steps", "5"],
                     ["generate", "--words", words, "--out", out, "--mode", "best",
                      "--steps", "-1"],
                     ["generate", "--words", words, "--out", out, "--mode", "quick"],
                     ["generate", "--words", words, "--out", out, "--seconds", "0"],
                     ["generate", "--words", words, "--out", out, "--seconds", "nan"],
                     ["generate", "--words", words, "--out", out, "--seconds", "1",
                      "--minutes", "1"],
                     ["show"], ["dump", "a", "b"]):
            rc, _, _ = run(*args)
            check(rc == 2, "%s exits 2 (got %d)" % (" ".join(args[:1] + args[3:]), rc))
        # a list of ten rows is declined with its message
        ten = os.path.join(tmp, "ten.txt")
        with open(ten, "w") as f:
            f.write('"Word";"Puzzleword";"Description"\n')
            for i in range(10):
                f.write('"w%d";"WORD%d";"clue"\n' % (i, i))
        rc, _, err = run("generate", "--words", ten, "--out", out)
        check(rc == 1 and not os.path.exists(out), "ten rows are declined (got %d)" % rc)
        check("10" in err, "the message names the 10 words")

        # import failures: each says why and exits 2, and nothing is read
        # beyond the import's limit, not even from an endless stream
        no_line_end = os.path.join(tmp, "nolf.txt")
        with open(no_line_end, "w") as f:
            f.write('"Word";"Puzzleword";"Description"')
        for what, path in (("an endless stream", "/dev/zero"), ("no line end", no_line_end)):
            try:
                rc, _, err = run("generate", "--words", path, "--out", out, timeout=120)
            except subprocess.TimeoutExpired:
                rc, err = None, ""
            check(rc == 2 and err.strip() != "", "%s exits 2 with a message (got %s)" % (what, rc))
            check(not os.path.exists(out), "%s writes nothing" % what)
        # a list read from a pipe
        with open(words, "rb") as f:
            rc, _, err = run("generate", "--words", "/dev/stdin", "--random", "--seed", "3",
                             "--out", out, stdin=f.read())
        check(rc == 0, "a word list from a pipe (got %d: %s)" % (rc, err))
        # number crosswords and word searches never carry a search word
        for type_ in ("number", "wordsearch"):
            rc, _, err = run("generate", "--words", words, "--type", type_, "--search-word", "OAK",
                             "--out", out + type_)
            check(rc == 2 and "--search-word" in err, "--search-word with %s exits 2" % type_)


def i32(v):
    return (v & 0xFFFFFFFF).to_bytes(4, "little")


def text(b):
    return i32(len(b)) + b


def handmade_case():
    """A document assembled here byte by byte, with solver state and view
    states, must read back exactly."""
    font = i32(-13) + i32(0) * 4 + bytes([0, 0, 0, 0, 4, 0, 2, 0x22]) + b"Arial".ljust(32, b"\0")
    occupy = bytearray(12)
    for i, c in enumerate(b"HAUS"):
        occupy[i] = c
    occupy[1 + 4] = ord("S")
    occupy[1 + 8] = ord("T")
    cw = b"".join([i32(4), i32(3), i32(1), i32(2), i32(0), i32(1), i32(2), i32(3), i32(1031),
                   b"\1", text(b"AB"), bytes(occupy), i32(2),
                   # mark, number, search index, letter index, x, y, z, direction, texts
                   b"\1", i32(1), i32(0), i32(1), i32(0), i32(0), i32(0), i32(1),
                   text(b"HAUS"), text(b"HA  "), text(b"Geb\xe4ude"),
                   b"\0", i32(2), i32(-1), i32(-1), i32(1), i32(0), i32(0), i32(0),
                   text(b"AST"), text(b"A S"), text(b""),
                   b"\0"])
    layout = i32(9) + b"\1" + i32(20) + i32(20) + i32(7) + b"\0" + i32(0) + i32(0)
    blocks = (i32(3) + b"xyz" + font  # word list view, with its font
              + i32(0)                 # clue text
              + i32(2) + b"fl"         # the floating flat view, in its entry's place
              + i32(0))                # three-dimensional view
    doc = i32(2) + i32(20) + i32(2) + layout + cw + font + font + i32(3) + blocks
    with tempfile.TemporaryDirectory() as tmp:
        path = os.path.join(tmp, "hand.cnq")
        with open(path, "wb") as f:
            f.write(doc)
        rc, out, err = run("dump", path)
        check(rc == 0, "dump of the handmade document exits 0 (%d: %s)" % (rc, err))
        if rc != 0:
            return
        d = json.loads(out)
        expected = {
            "version": 20, "type": 2, "size": [4, 3, 1], "slice": 2, "showSlice": False,
            "lcid": 1031, "search": True, "searchWord": "AB", "usedLetters": "",
            "typedLetters": "", "helpWordIndex": 1, "helpCount": 3, "dumpWordsCount": 0,
            # HAUS across and AST down share the A: 6 of 12 cells, one crossing
            "quality": {"words": 2, "cells": 6, "density": 50.0, "crossings": 1,
                        "checked": 16.7, "lengths": {"3": 1, "4": 1}},
            "layout": [{"kind": 9, "floating": True, "a": 20, "b": 20},
                       {"kind": 7, "floating": False, "a": 0, "b": 0}],
            "activeTab": 3,
            "words": [{"solution": "HAUS", "typed": "HA  ", "clue": "Gebäude", "begin": [0, 0, 0],
                       "orientation": 1, "number": 1, "letterPosInWord": 1,
                       "lettersPosInWords": 0, "marked": True},
                      {"solution": "AST", "typed": "A S", "clue": "", "begin": [1, 0, 0],
                       "orientation": 0, "number": 2, "letterPosInWord": -1,
                       "lettersPosInWords": -1, "marked": False}]}
        check(d == expected, "dump shows exactly the handmade content: %s" % d)
        check(list(d.keys()) == list(expected.keys()), "dump keys in order")
        rc, shown, _ = run("show", path)
        check(rc == 0 and "[x] HAUS" in shown and "[ ] AST" in shown, "show ticks the marked word")
        # the last block one byte short
        with open(path, "wb") as f:
            f.write(doc[:-1])
        rc, _, _ = run("show", path)
        check(rc == 2, "a short last block is refused")


if CASE in TYPES:
    generate_case(CASE)
elif CASE == "damaged":
    damaged_case()
elif CASE == "best":
    best_case()
elif CASE == "usage":
    usage_case()
elif CASE == "handmade":
    handmade_case()
else:
    sys.exit("unknown case " + CASE)
sys.exit(1 if failures else 0)
