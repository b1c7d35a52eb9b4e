#!/usr/bin/env python3
"""crucinet-cli generate --count: a batch of puzzles on worker processes.
Usage: batch_test.py CLI DATA_DIR CASE (same, unique, failure, usage)"""
import json
import os
import re
import subprocess
import sys
import tempfile

CLI, DATA, CASE = sys.argv[1], sys.argv[2], sys.argv[3]
WORDS = os.path.join(DATA, "words-en.txt")
LINE = re.compile(r"^(.*\.cnq): (\d+) words, density (\d+\.\d)%, (\d+\.\d) s, seed (\d+)"
                  r"(?:, try (\d+))?$")
failures = []


def check(ok, what):
    if not ok:
        failures.append(what)
        print("FAIL:", what)


def run(*args):
    p = subprocess.run([CLI, *args], capture_output=True, timeout=900)
    return p.returncode, p.stdout.decode("utf-8"), p.stderr.decode("utf-8", "replace")


def dump(path):
    rc, text, err = run("dump", path)
    check(rc == 0, "dump %s (%s)" % (path, err))
    return json.loads(text) if rc == 0 else {"words": [], "dumpWordsCount": 0, "quality": {}}


def puzzle_words(doc):
    return [w["solution"] for w in doc["words"][:len(doc["words"]) - doc["dumpWordsCount"]]]


def lines_of(out):
    """The puzzle lines by file name."""
    found = {}
    for line in out.splitlines():
        m = LINE.match(line)
        if m:
            found[os.path.basename(m.group(1))] = m
    return found


def same_case():
    """Runs bounded by --tries give the same files on one job and on two; the
    line of each puzzle tells its figures, its seed and the try that won."""
    with tempfile.TemporaryDirectory() as tmp:
        base = ["generate", "--words", WORDS, "--type", "classic", "--size", "9,9,1", "--mode",
                "best", "--tries", "15", "--seed", "11", "--yes", "--count", "4"]
        files = {}
        for jobs in ("1", "2"):
            os.mkdir(os.path.join(tmp, jobs))
            rc, out, err = run(*base, "--jobs", jobs, "--out", os.path.join(tmp, jobs, "p.cnq"))
            check(rc == 0, "--jobs %s exits 0 (%d: %s)" % (jobs, rc, err))
            check("4 of 4 puzzles made" in out, "summary with --jobs %s: %s" % (jobs, out))
            files[jobs] = {k: open(os.path.join(tmp, jobs, "p-%d.cnq" % k), "rb").read()
                           for k in range(1, 5)
                           if os.path.exists(os.path.join(tmp, jobs, "p-%d.cnq" % k))}
            check(len(files[jobs]) == 4, "four files with --jobs %s" % jobs)
            if jobs == "1":
                lines = lines_of(out)
        check(files["1"] == files["2"], "the same files whatever the jobs")
        check(len(set(files["1"].values())) == 4, "each puzzle has its own seed")
        check(len(lines) == 4, "a line per puzzle: %s" % lines)
        for name, m in lines.items():
            path = os.path.join(tmp, "1", name)
            q = dump(path)["quality"]
            check(int(m.group(2)) == q.get("words") and float(m.group(3)) == q.get("density"),
                  "%s: the line's words and density are the file's" % name)
            # the try that won: a run of that many tries from the puzzle's
            # seed ends on the same crossword
            check(m.group(6) is not None and 1 <= int(m.group(6)) <= 15, "%s: try" % name)
            if m.group(6) is None:
                continue
            again = os.path.join(tmp, "again.cnq")
            rc, _, err = run("generate", "--words", WORDS, "--type", "classic", "--size", "9,9,1",
                             "--mode", "best", "--tries", m.group(6), "--seed", m.group(5),
                             "--yes", "--out", again)
            check(rc == 0 and open(again, "rb").read() == open(path, "rb").read(),
                  "%s: seed %s and try %s give the puzzle again" % (name, m.group(5), m.group(6)))


def unique_case():
    """--unique: no puzzle word twice in the batch; --export writes each
    puzzle's export beside it."""
    with tempfile.TemporaryDirectory() as tmp:
        rc, out, err = run("generate", "--words", WORDS, "--type", "fillin", "--size", "8,8,1",
                           "--random", "--seed", "3", "--yes", "--count", "4", "--unique",
                           "--export", "ipuz", "--out", os.path.join(tmp, "u.cnq"))
        check(rc == 0, "--unique exits 0 (%d: %s)" % (rc, err))
        seen = {}
        for k in range(1, 5):
            path = os.path.join(tmp, "u-%d.cnq" % k)
            if not os.path.exists(path):
                check(False, "u-%d.cnq written" % k)
                continue
            words = puzzle_words(dump(path))
            check(len(words) >= 5, "u-%d.cnq has words" % k)
            for w in words:
                check(w not in seen, "%s in u-%d.cnq and u-%d.cnq" % (w, seen.get(w, 0), k))
                seen[w] = k
            ipuz = os.path.join(tmp, "u-%d.ipuz" % k)
            check(os.path.exists(ipuz) and "solution" in json.load(open(ipuz, encoding="utf-8")),
                  "u-%d.ipuz exported beside it" % k)


def failure_case():
    """Puzzles that cannot be made: status 1, named in their lines and the
    summary, and the others kept."""
    with tempfile.TemporaryDirectory() as tmp:
        # 40 words: after the first puzzles no 11 remain
        with open(WORDS, encoding="utf-8") as f:
            rows = f.read().splitlines()
        small = os.path.join(tmp, "small.txt")
        with open(small, "w", encoding="utf-8") as f:
            f.write("\n".join(rows[:41]) + "\n")
        rc, out, err = run("generate", "--words", small, "--type", "fillin", "--size", "12,12,1",
                           "--random", "--seed", "1", "--yes", "--count", "5", "--unique",
                           "--out", os.path.join(tmp, "f.cnq"))
        check(rc == 1, "a batch with missing puzzles exits 1 (%d: %s)" % (rc, err))
        made = [k for k in range(1, 6) if os.path.exists(os.path.join(tmp, "f-%d.cnq" % k))]
        missing = [k for k in range(1, 6) if k not in made]
        check(1 in made and 5 in missing, "the first made, the last not: %s" % made)
        for k in missing:
            name = os.path.join(tmp, "f-%d.cnq" % k)
            check("%s: not made" % name in out, "line of f-%d.cnq" % k)
        summary = [l for l in out.splitlines() if l.startswith("not made: ")]
        check(summary and all(os.path.join(tmp, "f-%d.cnq" % k) in summary[0] for k in missing)
              and all(os.path.join(tmp, "f-%d.cnq" % k) not in summary[0] for k in made),
              "the summary names the missing puzzles: %s" % summary)
        check("%d of 5 puzzles made" % len(made) in out, "summary count")


def usage_case():
    with tempfile.TemporaryDirectory() as tmp:
        out = os.path.join(tmp, "b.cnq")
        common = ["generate", "--words", WORDS, "--random", "--seed", "1"]
        for extra in (["--count", "0", "--out", out],
                      ["--count", "x", "--out", out],
                      ["--count", "2", "--jobs", "0", "--out", out],
                      ["--jobs", "2", "--out", out],
                      ["--unique", "--out", out],
                      ["--export", "pdf", "--out", out],
                      ["--count", "2", "--export", "doc", "--out", out],
                      ["--count", "2", "--out", os.path.join(tmp, "b.txt")],
                      ["--count", "2", "--out", os.path.join(tmp, "missing", "b.cnq")],
                      ["--count", "2"]):
            rc, _, err = run(*common, *extra)
            check(rc == 2, "%s exits 2 (got %d)" % (" ".join(extra), rc))
            check("usage" in err, "%s shows the usage" % " ".join(extra))
        check(os.listdir(tmp) == [], "nothing written on bad usage: %s" % os.listdir(tmp))


{"same": same_case, "unique": unique_case, "failure": failure_case, "usage": usage_case}[CASE]()
if failures:
    sys.exit(1)
print("ok")
