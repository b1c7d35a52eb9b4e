#!/usr/bin/env python3
"""The solvable web page in a real browser: generates a puzzle of every type
(flat, a 3-D crossword and a German one) with crucinet-cli, exports the page
and the answer page, and solves them in Debian's chromium driven by
puppeteer-core (solve.js): typing, Check on a wrong letter, a reload that
keeps the progress, dragging in the word search, the solved status. Every
request that leaves the file fails. Skipped (77) only without chromium.
Usage: browser_test.py CLI DATA_DIR WORK_DIR"""
import filecmp
import json
import os
import shutil
import subprocess
import sys

CLI, DATA, WORK = sys.argv[1:4]
HERE = os.path.dirname(os.path.abspath(__file__))
SKIP = 77

# (name, type, size, word list, language, page language, solved text)
CASES = [
    ("classic", "classic", (9, 9, 1), "words-en.txt", "2", "en", "Solved"),
    ("number", "number", (9, 9, 1), "words-en.txt", "2", "en", "Solved"),
    ("fillin", "fillin", (9, 9, 1), "words-en.txt", "2", "en", "Solved"),
    ("wordsearch", "wordsearch", (8, 8, 1), "words-en.txt", "2", "en", "Solved"),
    ("classic-3d", "classic", (5, 5, 3), "words-en.txt", "2", "en", "Solved"),
    ("german", "classic", (9, 9, 1), "words-de.txt", "1", "de", "Gel\u00f6st"),
]
TYPE_OF = {"classic": 0, "number": 1, "fillin": 2, "wordsearch": 3}


def run(*args):
    p = subprocess.run([CLI, *args], capture_output=True, timeout=600)
    return p.returncode, p.stdout.decode("utf-8"), p.stderr.decode("utf-8", "replace")


def node_modules():
    """puppeteer-core as the lock file pins it, installed once into WORK."""
    root = os.path.join(WORK, "node")
    os.makedirs(root, exist_ok=True)
    lock = os.path.join(root, "package-lock.json")
    if os.path.isdir(os.path.join(root, "node_modules", "puppeteer-core")) and \
            os.path.exists(lock) and filecmp.cmp(lock, os.path.join(HERE, "package-lock.json"),
                                                 shallow=False):
        return root
    for name in ("package.json", "package-lock.json"):
        shutil.copy(os.path.join(HERE, name), os.path.join(root, name))
    p = subprocess.run(["npm", "ci", "--no-audit", "--no-fund"], cwd=root, capture_output=True,
                       timeout=600)
    if p.returncode != 0:
        sys.exit("npm ci failed:\n" + p.stderr.decode("utf-8", "replace")[-2000:])
    return root


def generate(name, type_, size, words, language):
    out = os.path.join(WORK, name + ".cnq")
    for seed in range(1, 15):
        rc, _, err = run("generate", "--words", os.path.join(DATA, words), "--language", language,
                         "--type", type_, "--size", ",".join(map(str, size)), "--random",
                         "--seed", str(seed), "--yes", "--out", out)
        if rc == 0:
            return out
    sys.exit("generate %s: %s" % (name, err))


STEP = {0: (0, 1, 0), 1: (1, 0, 0), 2: (0, -1, 0), 3: (-1, 0, 0), 4: (-1, 1, 0),
        5: (-1, -1, 0), 6: (1, 1, 0), 7: (1, -1, 0), 8: (0, 1, -1), 9: (0, -1, -1),
        10: (0, 1, 1), 11: (0, -1, 1), 12: (0, 0, 1), 13: (0, 0, -1), 14: (-1, 0, 1),
        15: (-1, 0, -1), 16: (1, 0, 1), 17: (1, 0, -1), 18: (-1, 1, 1), 19: (-1, -1, 1),
        20: (1, 1, 1), 21: (1, -1, 1), 22: (-1, 1, -1), 23: (-1, -1, -1), 24: (1, 1, -1),
        25: (1, -1, -1)}


def case(name, type_, size, words, language, lang, solved):
    doc = generate(name, type_, size, words, language)
    rc, out, err = run("dump", doc)
    if rc != 0:
        sys.exit("dump %s: %s" % (doc, err))
    d = json.loads(out)
    all_words = d["words"]
    puzzle = all_words[:len(all_words) - d["dumpWordsCount"]]
    cells = {}
    placed = []
    for k, w in enumerate(all_words):
        dx, dy, dz = STEP[w["orientation"]] if w["orientation"] in STEP else (0, 0, 0)
        bx, by, bz = w["begin"]
        run_cells = [[bx + i * dx, by + i * dy, bz + i * dz] for i in range(len(w["solution"]))]
        for c, letter in zip(run_cells, w["solution"]):
            cells[tuple(c)] = letter
        if k < len(puzzle):
            placed.append({"index": k, "cells": run_cells, "text": w["solution"]})
    page = os.path.join(WORK, name + ".html")
    answers = os.path.join(WORK, name + "-answers.html")
    for target, extra in ((page, []), (answers, ["--solution"])):
        rc, _, err = run("export", doc, "--format", "html", "--out", target, *extra)
        if rc != 0:
            sys.exit("export %s: %s" % (target, err))
    # the order of the page's cells: layer, row, column
    ordered = sorted(cells.items(), key=lambda kv: (kv[0][2], kv[0][1], kv[0][0]))
    return {"name": name, "page": page, "answers": answers, "lang": lang, "solved": solved,
            "search": TYPE_OF[type_] == 3,
            "cells": [[x, y, z, letter] for (x, y, z), letter in ordered], "words": placed}


def main():
    chromium = shutil.which("chromium")
    if chromium is None:
        print("SKIP: chromium is not installed (scripts/deps installs it)")
        return SKIP
    for tool in ("node", "npm"):
        if shutil.which(tool) is None:
            sys.exit("%s is not installed (scripts/deps installs it)" % tool)
    os.makedirs(WORK, exist_ok=True)
    root = node_modules()
    job = {"chromium": chromium, "cases": [case(*c) for c in CASES]}
    job_path = os.path.join(WORK, "job.json")
    with open(job_path, "w", encoding="utf-8") as f:
        json.dump(job, f, ensure_ascii=False)
    p = subprocess.run(["node", os.path.join(HERE, "solve.js"), root, job_path], timeout=900)
    return p.returncode


if __name__ == "__main__":
    sys.exit(main())
