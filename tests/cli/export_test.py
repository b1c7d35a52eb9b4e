#!/usr/bin/env python3
"""End-to-end runs of crucinet-cli export on generated documents of every type,
flat and 3-D: the PDF's text (pdftotext) and pages (pdftoppm), the page files of
PNG and SVG, ipuz and .puz read back here (and by the npm package
@xwordly/xword-parser when it can be installed), exit statuses.
Usage: export_test.py CLI DATA_DIR WORK_DIR CASE"""
import json
import os
import shutil
import struct
import subprocess
import sys
import tempfile

CLI, DATA, WORK, CASE = sys.argv[1:5]
TYPES = ["classic", "number", "fillin", "wordsearch"]
SKIP = 77
failures = []


def check(ok, what):
    if not ok:
        failures.append(what)
        print("FAIL:", what)


def run(*args, env=None):
    p = subprocess.run([CLI, *args], capture_output=True, timeout=600, env=env)
    return p.returncode, p.stdout.decode("utf-8"), p.stderr.decode("utf-8", "replace")


def generate(tmp, type_, size, words="words-en.txt", language="2"):
    out = os.path.join(tmp, "%s-%s.cnq" % (type_, "x".join(map(str, size))))
    words = words if os.path.isabs(words) else os.path.join(DATA, words)
    for seed in range(1, 12):
        rc, _, err = run("generate", "--words", words, "--language", language, "--type", type_,
                         "--size", ",".join(map(str, size)), "--random", "--seed", str(seed),
                         "--yes", "--out", out)
        if rc == 0:
            return out
    check(False, "generate %s %s: %s" % (type_, size, err))
    return None


def dump(path):
    rc, out, _ = run("dump", path)
    check(rc == 0, "dump %s" % path)
    return json.loads(out)


def puzzle_words(doc):
    words = doc["words"]
    return words[:len(words) - doc["dumpWordsCount"]]


def pdf_text(path):
    # content-stream order: a wrapped clue stays together even in columns
    return subprocess.run(["pdftotext", "-raw", path, "-"], capture_output=True,
                          check=True).stdout.decode("utf-8")


def pdf_pages(path):
    info = subprocess.run(["pdfinfo", path], capture_output=True, check=True).stdout.decode()
    pages = [l for l in info.splitlines() if l.startswith("Pages:")]
    return int(pages[0].split()[1])


def squeeze(text):
    return " ".join(text.split())


def pages_case():
    """Every type flat and 3-D: clues, words, layer headings, the key only
    when asked, fonts embedded, pages that are not blank."""
    with tempfile.TemporaryDirectory() as tmp:
        for type_ in TYPES:
            for size in ((11, 11, 1), (5, 5, 4)):
                doc_path = generate(tmp, type_, size)
                if doc_path is None:
                    continue
                doc = dump(doc_path)
                words = puzzle_words(doc)
                label = "%s %s" % (type_, size)
                plain, key = os.path.join(tmp, "p.pdf"), os.path.join(tmp, "k.pdf")
                rc, _, err = run("export", doc_path, "--format", "pdf", "--out", plain)
                check(rc == 0, "%s: export pdf (%s)" % (label, err))
                rc, _, err = run("export", doc_path, "--format", "pdf", "--out", key, "--solution")
                check(rc == 0, "%s: export pdf --solution (%s)" % (label, err))
                if rc != 0:
                    continue
                text, key_text = squeeze(pdf_text(plain)), squeeze(pdf_text(key))
                check("Answer key" not in text, "%s: no key without --solution" % label)
                check("Answer key" in key_text, "%s: the key with --solution" % label)
                check(pdf_pages(key) > pdf_pages(plain), "%s: key pages added" % label)
                name = os.path.splitext(os.path.basename(doc_path))[0]
                check(name in text, "%s: the title names the document" % label)
                if size[2] > 1:
                    for z in range(1, size[2] + 1):
                        check("Layer %d of %d" % (z, size[2]) in text, "%s: layer %d" % (label, z))
                if type_ == "classic":
                    for w in words:
                        check(squeeze(w["clue"]) in text, "%s: clue %r" % (label, w["clue"]))
                    dirs = {w["orientation"] for w in words}
                    for o, heading in ((1, "Across"), (0, "Down"), (12, "Depth")):
                        if o in dirs:
                            check(heading in text, "%s: heading %s" % (label, heading))
                if type_ in ("fillin", "wordsearch"):
                    listed = text.split()
                    for w in words:
                        if len(w["solution"]) > 1:
                            check(w["solution"] in listed, "%s: word %s" % (label, w["solution"]))
                if type_ == "number":
                    check("Letter key" in text, "%s: the letter key" % label)
                fonts = subprocess.run(["pdffonts", key], capture_output=True,
                                       check=True).stdout.decode().splitlines()[2:]
                check(fonts and all(l.split()[-5] == "yes" for l in fonts),
                      "%s: every font embedded: %s" % (label, fonts))
                # every page rasterises and shows something
                prefix = os.path.join(tmp, "page")
                subprocess.run(["pdftoppm", "-r", "20", "-gray", key, prefix], check=True)
                for f in sorted(os.listdir(tmp)):
                    if f.startswith("page") and f.endswith(".pgm"):
                        data = open(os.path.join(tmp, f), "rb").read()
                        pixels = data[data.index(b"255\n") + 4:]
                        dark = sum(1 for b in pixels if b < 128)
                        check(dark > 50, "%s: %s is not blank (%d dark)" % (label, f, dark))
                        os.remove(os.path.join(tmp, f))


def files_case():
    """PNG and SVG: one file per page, "-2", "-3" before the extension; the
    page size and resolution as asked; German texts under a German locale."""
    with tempfile.TemporaryDirectory() as tmp:
        doc_path = generate(tmp, "classic", (5, 5, 3))
        if doc_path is None:
            return
        pdf = os.path.join(tmp, "c.pdf")
        run("export", doc_path, "--format", "pdf", "--out", pdf, "--solution", "--page", "letter")
        n = pdf_pages(pdf)
        check(n >= 2, "a puzzle and a key page")
        info = subprocess.run(["pdfinfo", pdf], capture_output=True).stdout.decode()
        check("612 x 792" in info, "letter pages: %s" % info)
        for fmt in ("png", "svg"):
            out = os.path.join(tmp, "out.v1." + fmt)
            rc, _, err = run("export", doc_path, "--format", fmt, "--out", out, "--solution",
                             "--dpi", "100")
            check(rc == 0, "export %s (%s)" % (fmt, err))
            made = sorted(f for f in os.listdir(tmp) if f.endswith("." + fmt))
            expected = sorted(["out.v1." + fmt] + ["out.v1-%d.%s" % (i, fmt) for i in range(2, n + 1)])
            check(made == expected, "%s page files %s, expected %s" % (fmt, made, expected))
        png = open(os.path.join(tmp, "out.v1.png"), "rb").read()
        width, height = struct.unpack(">II", png[16:24])
        check((width, height) == (827, 1169), "A4 at 100 dpi: %dx%d" % (width, height))
        svg = open(os.path.join(tmp, "out.v1-2.svg"), encoding="utf-8").read()
        check("Answer key" in svg, "the key page in SVG")
        env = dict(os.environ, LANG="de_DE.UTF-8", LC_ALL="de_DE.UTF-8")
        rc, _, _ = run("export", doc_path, "--format", "pdf", "--out", pdf, "--solution", env=env)
        text = squeeze(pdf_text(pdf))
        check(rc == 0 and "Ebene 1 von 3" in text and "Lösung" in text and "Kreuzworträtsel" in text,
              "German headings: %s" % text[:200])


def read_puz(data):
    """Header, grid, strings; checks every checksum."""
    def cksum(region, c=0):
        for b in region:
            c = ((c >> 1) | 0x8000 if c & 1 else c >> 1) + b & 0xFFFF
        return c
    check(data[2:14] == b"ACROSS&DOWN\0" and data[0x18:0x1C] == b"1.3\0", "puz magic and version")
    w, h, nclues = data[0x2C], data[0x2D], struct.unpack("<H", data[0x2E:0x30])[0]
    sol, state = data[0x34:0x34 + w * h], data[0x34 + w * h:0x34 + 2 * w * h]
    strings = data[0x34 + 2 * w * h:].split(b"\0")[:-1]
    check(len(strings) == 4 + nclues, "puz string count")
    title, author, copyright_, clues, notes = (strings[0], strings[1], strings[2],
                                                strings[3:3 + nclues], strings[3 + nclues])

    def text_sum(c):
        for s in (title, author, copyright_):
            if s:
                c = cksum(s + b"\0", c)
        for s in clues:
            c = cksum(s, c)
        if notes:
            c = cksum(notes + b"\0", c)
        return c
    cib = cksum(data[0x2C:0x34])
    check(struct.unpack("<H", data[0x0E:0x10])[0] == cib, "CIB checksum")
    overall = text_sum(cksum(state, cksum(sol, cib)))
    check(struct.unpack("<H", data[0:2])[0] == overall, "overall checksum")
    parts = [cib, cksum(sol), cksum(state), text_sum(0)]
    check(list(data[0x10:0x14]) == [ord(c) ^ (p & 0xFF) for c, p in zip("ICHE", parts)], "masked low")
    check(list(data[0x14:0x18]) == [ord(c) ^ (p >> 8) for c, p in zip("ATED", parts)], "masked high")
    return w, h, sol, [c.decode("latin-1") for c in clues]


def npm_parser():
    """Installs @xwordly/xword-parser into WORK once; None when it cannot be."""
    root = os.path.join(WORK, "xword-parser")
    if os.path.isdir(os.path.join(root, "node_modules", "@xwordly", "xword-parser")):
        return root
    if shutil.which("node") is None or shutil.which("npm") is None:
        print("SKIP npm check: node or npm is not installed")
        return None
    os.makedirs(os.path.join(root, "vitiate"), exist_ok=True)
    # the package declares a dependency it never imports and that is not published
    with open(os.path.join(root, "vitiate", "package.json"), "w") as f:
        json.dump({"name": "vitiate", "version": "0.3.0"}, f)
    with open(os.path.join(root, "package.json"), "w") as f:
        json.dump({"name": "crucinet-export-check", "private": True,
                   "dependencies": {"@xwordly/xword-parser": "1.1.0", "vitiate": "file:./vitiate"},
                   "overrides": {"vitiate": "$vitiate"}}, f)
    p = subprocess.run(["npm", "install", "--no-audit", "--no-fund"], cwd=root,
                       capture_output=True, timeout=300)
    if p.returncode != 0:
        print("SKIP npm check: npm install failed:", p.stderr.decode()[-500:])
        return None
    return root


NPM_SCRIPT = """
const { readFileSync } = await import('fs');
const { parse } = await import('@xwordly/xword-parser');
const out = [];
for (const f of process.argv.slice(1)) {
  const p = parse(readFileSync(f), { filename: f });
  out.push({ width: p.grid.width, height: p.grid.height,
             across: p.clues.across.map(c => [Number(c.number), c.text]),
             down: p.clues.down.map(c => [Number(c.number), c.text]),
             solution: p.grid.cells.map(r => r.map(c => c.isBlack ? '#' : c.solution)) });
}
console.log(JSON.stringify(out));
"""


def formats_case():
    """ipuz and .puz of every flat type against the document's own dump."""
    with tempfile.TemporaryDirectory() as tmp:
        crosswords = []
        for type_ in TYPES:
            doc_path = generate(tmp, type_, (11, 11, 1))
            if doc_path is None:
                continue
            doc = dump(doc_path)
            words = puzzle_words(doc)
            kept = [w for w in words if len(w["solution"]) > 1]
            X, Y, _ = doc["size"]
            grid = [["#"] * X for _ in range(Y)]
            steps = {0: (0, 1), 1: (1, 0)}
            for w in words:
                if w["orientation"] in steps:
                    dx, dy = steps[w["orientation"]]
                    for k, ch in enumerate(w["solution"]):
                        grid[w["begin"][1] + k * dy][w["begin"][0] + k * dx] = ch
            out = os.path.join(tmp, type_ + ".ipuz")
            rc, _, err = run("export", doc_path, "--format", "ipuz", "--out", out)
            check(rc == 0, "%s: ipuz (%s)" % (type_, err))
            check(("left out" in err) == (len(kept) < len(words) and type_ != "number"),
                  "%s: a warning exactly for one-letter words" % type_)
            ipuz = json.load(open(out, encoding="utf-8"))
            check(ipuz["version"] == "http://ipuz.org/v2", "%s: version" % type_)
            check(ipuz["dimensions"] == {"width": X, "height": Y}, "%s: dimensions" % type_)
            if type_ == "wordsearch":
                check(ipuz["kind"] == ["http://ipuz.org/wordsearch#1"], "wordsearch kind")
                check(sorted(ipuz["solution"]) == sorted(w["solution"] for w in kept),
                      "wordsearch: the word list")
                continue
            check(ipuz["solution"] == grid, "%s: solution grid" % type_)
            coded = "http://crosswordnexus.com/ipuz/coded#1" in ipuz["kind"]
            check(coded == (type_ == "number"), "%s: kind %s" % (type_, ipuz["kind"]))
            across = [[w["number"], w["clue"]] for w in kept if w["orientation"] == 1]
            down = [[w["number"], w["clue"]] for w in kept if w["orientation"] == 0]
            if type_ == "classic":
                check(ipuz["clues"]["Across"] == sorted(across), "classic: Across clues")
                check(ipuz["clues"]["Down"] == sorted(down), "classic: Down clues")
                for w in kept:
                    x, y, _ = w["begin"]
                    check(ipuz["puzzle"][y][x] == w["number"], "classic: number %d" % w["number"])
                crosswords.append((out, sorted(across), sorted(down), grid))
            else:
                check(ipuz["clues"] == {"Across": [], "Down": []}, "%s: no clues" % type_)
                crosswords.append((out, [], [], grid))
            if type_ == "fillin":
                bank = ipuz["org.crucinet:wordbank"]
                check(sorted(sum(bank.values(), [])) == sorted(w["solution"] for w in kept),
                      "fillin: the word bank")
            if type_ == "classic":
                puz = os.path.join(tmp, "classic.puz")
                rc, _, err = run("export", doc_path, "--format", "puz", "--out", puz)
                check(rc == 0, "classic: puz (%s)" % err)
                w, h, sol, clues = read_puz(open(puz, "rb").read())
                check((w, h) == (X, Y), "puz size")
                check(sol.decode("latin-1") == "".join("".join(r) for r in grid).replace("#", "."),
                      "puz solution")
                # the clues in the format's order: by cell row by row, across first
                order = sorted(kept, key=lambda w: (w["begin"][1], w["begin"][0], w["orientation"] != 1))
                check(clues == [w["clue"] for w in order], "puz clue order")
        root = npm_parser()
        if root is None:
            return
        p = subprocess.run(["node", "--input-type=module", "-e", NPM_SCRIPT] +
                           [c[0] for c in crosswords], cwd=root, capture_output=True, timeout=120)
        check(p.returncode == 0, "xword-parser reads our ipuz: %s" % p.stderr.decode()[-800:])
        if p.returncode != 0:
            return
        for parsed, (path, across, down, grid) in zip(json.loads(p.stdout), crosswords):
            check(parsed["across"] == across and parsed["down"] == down,
                  "xword-parser clues of %s" % path)
            check(parsed["solution"] == grid, "xword-parser solution of %s" % path)
        print("xword-parser read", len(crosswords), "ipuz files")


def errors_case():
    """Exit statuses; a refused or failed export leaves nothing behind."""
    with tempfile.TemporaryDirectory() as tmp:
        flat = generate(tmp, "fillin", (9, 9, 1))
        cube = generate(tmp, "classic", (5, 5, 3))
        if flat is None or cube is None:
            return
        keep = os.path.join(tmp, "keep.ipuz")
        open(keep, "w").write("old")
        cases = [
            (1, ["export", cube, "--format", "ipuz", "--out", keep], "3-D ipuz"),
            (1, ["export", flat, "--format", "puz", "--out", keep], "fill-in .puz"),
            (2, ["export", flat, "--format", "png", "--out", keep, "--dpi", "50"], "dpi too low"),
            (2, ["export", flat, "--format", "png", "--out", keep, "--dpi", "1201"], "dpi too high"),
            (2, ["export", flat, "--format", "png", "--out", keep, "--dpi", "3x"], "dpi no number"),
            (2, ["export", flat, "--format", "doc", "--out", keep], "unknown format"),
            (2, ["export", flat, "--format", "pdf"], "no --out"),
            (2, ["export", flat, "--format", "pdf", "--out", keep, "--page", "a3"], "page a3"),
            (2, ["export", os.path.join(tmp, "missing.cnq"), "--format", "pdf", "--out", keep],
             "missing document"),
            (2, ["export", keep, "--format", "pdf", "--out", keep], "not a document"),
            (2, ["export", flat, "--format", "pdf", "--out", os.path.join(tmp, "no", "x.pdf")],
             "missing directory"),
            (2, ["export", flat, "--format", "ipuz", "--out", os.path.join(tmp, "no", "x.ipuz")],
             "missing directory (ipuz)"),
        ]
        for status, args, what in cases:
            rc, _, err = run(*args)
            check(rc == status, "%s: exit %d, expected %d (%s)" % (what, rc, status, err))
            check(err.strip() != "", "%s: a message" % what)
        check(open(keep).read() == "old", "refused exports leave the file alone")
        check(sorted(os.listdir(tmp)) == sorted(["keep.ipuz", os.path.basename(flat),
                                                 os.path.basename(cube)]),
              "no temporary files left: %s" % os.listdir(tmp))


RUSSIAN = [("кот", "Домашний зверь"), ("дом", "Здание для жизни"), ("лес", "Много деревьев"),
           ("мир", "Покой без войны"), ("сад", "Место для яблонь"), ("сок", "Напиток из фруктов"),
           ("рот", "Им едят"), ("нос", "Им нюхают"), ("лук", "Овощ, от которого плачут"),
           ("дуб", "Крепкое дерево"), ("сыр", "Делают из молока"), ("лев", "Царь зверей"),
           ("волк", "Серый хищник"), ("сон", "Ночной отдых"), ("кит", "Самый большой зверь моря"),
           ("тон", "Высота звука"), ("мост", "Путь над рекой"), ("торт", "Сладкое к празднику")]


def codepage_case():
    """A windows-1251 crossword prints its Cyrillic clues; .puz refuses it."""
    with tempfile.TemporaryDirectory() as tmp:
        words = os.path.join(tmp, "ru.txt")
        with open(words, "w", encoding="utf-8") as f:
            f.write('"Word";"Puzzleword";"Description"\r\n')
            for w, c in RUSSIAN:
                f.write('"%s";"%s";"%s"\r\n' % (w, w.upper(), c))
        doc_path = generate(tmp, "classic", (9, 9, 1), words, "15")
        if doc_path is None:
            return
        doc = dump(doc_path)
        pdf = os.path.join(tmp, "ru.pdf")
        rc, _, err = run("export", doc_path, "--format", "pdf", "--out", pdf, "--solution")
        check(rc == 0, "export (%s)" % err)
        text = squeeze(pdf_text(pdf))
        for w in puzzle_words(doc):
            check(w["clue"] in text, "Cyrillic clue %r" % w["clue"])
        check(any(w["solution"][0] in text for w in puzzle_words(doc)), "Cyrillic key letters")
        rc, _, err = run("export", doc_path, "--format", "puz", "--out", os.path.join(tmp, "ru.puz"))
        check(rc == 1 and "ISO-8859-1" in err, ".puz refuses Cyrillic (%d: %s)" % (rc, err))
        check(not os.path.exists(os.path.join(tmp, "ru.puz")), "no .puz written")


for tool in ("pdftotext", "pdftoppm", "pdffonts", "pdfinfo"):
    if shutil.which(tool) is None:
        print("SKIP: %s is not installed (scripts/deps installs poppler-utils)" % tool)
        sys.exit(SKIP)
{"pages": pages_case, "files": files_case, "formats": formats_case, "errors": errors_case,
 "codepage": codepage_case}[CASE]()
if failures:
    print("%d checks failed" % len(failures))
    sys.exit(1)
print("all checks passed")
