#!/usr/bin/python3
"""crucinet-cli voice and dict page end to end, against a loopback test
server (voice_server.py) that answers well and badly, and on voices spoken
by espeak-ng through scripts/make-voices.

Usage: voice_cli_test.py CLI DICTC SOURCE_DIR CASE
  CASE: lookup | fetch | espeak | page"""
import os
import struct
import subprocess
import sys
import tempfile
import time
import urllib.request

CLI, DICTC, SOURCE, CASE = sys.argv[1:5]
HERE = os.path.dirname(os.path.abspath(__file__))
failures = []


def check(ok, what):
    if not ok:
        failures.append(what)
        print("FAIL:", what)


def run(*args, timeout=60):
    """crucinet-cli voice ARGS: status, output and error output."""
    p = subprocess.run([CLI, "voice", *args], capture_output=True, timeout=timeout)
    return p.returncode, p.stdout.decode("utf-8", "replace"), p.stderr.decode("utf-8", "replace")


def wave(samples):
    pcm = bytes(128 + (40 if i % 16 < 8 else -40) for i in range(samples))
    return (b"RIFF" + struct.pack("<I", 36 + len(pcm)) + b"WAVE"
            + b"fmt " + struct.pack("<IHHIIHH", 16, 1, 1, 8000, 8000, 1, 8)
            + b"data" + struct.pack("<I", len(pcm)) + pcm)


def make_voices(tmp, name, stored_id, lines):
    """A voice index from (headword, number text or sound bytes) pairs."""
    source = os.path.join(tmp, name + ".tsv")
    with open(source, "w", encoding="utf-8") as out:
        for i, (word, value) in enumerate(lines):
            if isinstance(value, bytes):
                path = "%s%d.wav" % (name, i)
                with open(os.path.join(tmp, path), "wb") as f:
                    f.write(value)
                value = "@" + path
            out.write("%s\t%s\n" % (word, value))
    subprocess.run([DICTC, "--voices", "--id", stored_id, "--codec", "stored", source,
                    os.path.join(tmp, name)], check=True, capture_output=True)
    return os.path.join(tmp, name + ".key")


class Server:
    def __init__(self):
        self.p = subprocess.Popen([sys.executable, os.path.join(HERE, "voice_server.py")],
                                  stdin=subprocess.PIPE, stdout=subprocess.PIPE)
        self.port = int(self.p.stdout.readline())
        self.base = "http://127.0.0.1:%d/Voices/" % self.port

    def hits(self):
        with urllib.request.urlopen("http://127.0.0.1:%d/hits" % self.port) as r:
            return int(r.read())

    def close(self):
        self.p.stdin.close()
        self.p.wait(timeout=10)


ENGLISH = [("house", wave(300)), ("nine", "123456789"), ("ten", b"1234567890"),
           ("tree", "9"), ("garden", "9999"), ("apple", "10000"), ("zebra", "56789")]
for number in (1, 2, 3, 4, 5, 6, 7, 8, 11, 12):
    ENGLISH.append(("case%d" % number, str(number)))


def case_lookup(tmp):
    eng = make_voices(tmp, "EngWav", "0x6602", ENGLISH)
    ger = make_voices(tmp, "GerWav", "0x6601", [("Straße", "9"), ("Haus", "56789"), ("Tür", "10000")])
    check(run(eng, "find", "House")[:2] == (0, "embedded %d\n" % len(wave(300))), "find embedded")
    check(run(eng, "find", "nine")[:2] == (0, "file 123456789\n"), "9 bytes are a file number")
    check(run(eng, "find", "ten")[:2] == (0, "embedded 10\n"), "10 bytes are a sound")
    check(run(eng, "find", "trees")[:2] == (1, "none\n"), "a resembling word is none")
    check(run(ger, "find", "STRASSE")[0] in (0, 1), "German upper case look-up runs")
    check(run(ger, "find", "straße")[:2] == (0, "file 9\n"), "UTF-8 word converted to 1252")
    check(run(ger, "find", "Дом")[0] == 2, "a word the code page cannot hold")
    base = "http://user:secret@example.org:8080/Voices/"
    for key, word, path in ((eng, "tree", "English/9/2-9.wav"),
                            (eng, "garden", "English/9/2-9999.wav"),
                            (eng, "apple", "English/10/2-10000.wav"),
                            (eng, "zebra", "English/56/2-56789.wav"),
                            (ger, "Straße", "German/9/1-9.wav"),
                            (ger, "Tür", "German/10/1-10000.wav"),
                            (ger, "Haus", "German/56/1-56789.wav")):
        rc, out, err = run(key, "url", word, "--base", base)
        check((rc, out) == (0, "http://example.org:8080/Voices/" + path + "\n"),
              "url of %s: %d %r %s" % (word, rc, out, err))
    check(run(eng, "url", "house", "--base", base)[0] == 1, "url of an embedded sound")
    check(run(eng, "url", "nothing", "--base", base)[0] == 1, "url of an absent word")
    check(run(eng, "url", "tree", "--base", "ftp://example.org/")[0] == 2, "an ftp base")
    check(run(os.path.join(tmp, "missing.key"), "find", "x")[0] == 2, "a missing index")
    with open(os.path.join(tmp, "junk.key"), "wb") as f:
        f.write(b"\xff" * 10)
    check(run(os.path.join(tmp, "junk.key"), "find", "x")[0] == 2, "a damaged index")
    check(run(eng, "fetch", "tree")[0] == 2, "fetch without --out")
    check(run(eng, "bogus", "tree")[0] == 2, "an unknown subcommand")


def case_fetch(tmp):
    eng = make_voices(tmp, "EngWav", "0x6602", ENGLISH)
    server = Server()
    try:
        out = os.path.join(tmp, "out.wav")
        rc, _, err = run(eng, "fetch", "house", "--base", "http://127.0.0.1:9/", "--out", out)
        check(rc == 0 and open(out, "rb").read() == wave(300), "an embedded sound needs no server")
        check(server.hits() == 0, "no request for an embedded sound")
        os.remove(out)
        rc, _, err = run(eng, "fetch", "tree", "--base", server.base, "--out", out)
        check(rc == 0 and open(out, "rb").read()[:4] == b"RIFF", "a good download (%s)" % err)
        os.remove(out)
        bad = {2: "status", 3: "not a WAV", 4: "not a WAV", 5: "larger than", 7: "status",
               8: "Content-Length", 11: "ended early", 12: "larger than"}
        for number, reason in bad.items():
            rc, _, err = run(eng, "fetch", "case%d" % number, "--base", server.base, "--out", out)
            check(rc == 1 and reason in err and err.count("\n") == 1,
                  "case %d fails with '%s' (%d: %s)" % (number, reason, rc, err))
            check(not os.path.exists(out), "case %d writes nothing" % number)
        check(run(eng, "fetch", "ten", "--base", server.base, "--out", out)[0] == 1,
              "an embedded entry that is no sound")
        started = time.monotonic()
        rc, _, err = run(eng, "fetch", "case6", "--base", server.base, "--out", out)
        elapsed = time.monotonic() - started
        check(rc == 1 and "in time" in err and 9 <= elapsed < 20,
              "a slow drip ends at the deadline (%d, %.1f s: %s)" % (rc, elapsed, err))
        check(not os.path.exists(out), "the slow drip writes nothing")
        rc, _, err = run(eng, "fetch", "tree", "--base", "http://127.0.0.1:9/Voices/", "--out", out)
        check(rc == 1 and "cannot be reached" in err, "a closed port (%s)" % err)
    finally:
        server.close()


def case_espeak(tmp):
    """Offline voices made the way set-up makes them."""
    words_en = os.path.join(tmp, "en.txt")
    words_de = os.path.join(tmp, "de.txt")
    with open(words_en, "w") as f:
        f.write("house\nwater\n")
    with open(words_de, "w", encoding="utf-8") as f:
        f.write("Haus\nStraße\n")
    made = subprocess.run([os.path.join(SOURCE, "scripts", "make-voices"), DICTC, tmp,
                           "--words", "en:" + words_en, "--words", "de:" + words_de],
                          capture_output=True, timeout=120)
    check(made.returncode == 0, "make-voices runs: %s" % made.stderr.decode())
    for key, word in ((os.path.join(tmp, "EngWav.key"), "house"),
                      (os.path.join(tmp, "GerWav.key"), "straße")):
        rc, out, err = run(key, "find", word)
        check(rc == 0 and out.startswith("embedded "), "%s is embedded (%s %s)" % (word, out, err))
        size = int(out.split()[1]) if rc == 0 else 0
        check(44 < size <= 29996, "the sound fits one entry (%d)" % size)
        target = os.path.join(tmp, word + ".wav")
        rc, _, err = run(key, "fetch", word, "--out", target)
        check(rc == 0, "fetch %s (%s)" % (word, err))
        if rc == 0:
            data = open(target, "rb").read()
            channels, rate, _, _, bits = struct.unpack_from("<HIIHH", data, 22)
            check((channels, rate, bits) == (1, 8000, 8), "8 kHz 8-bit mono")
            pcm = data[44:]
            check(len(pcm) > 1000 and max(pcm) - min(pcm) > 64, "the sound is not silence")


def case_page(tmp):
    source = os.path.join(tmp, "en.tsv")
    with open(source, "w", encoding="utf-8") as f:
        f.write("house\tn\tHaus\nmouse\tn\tMaus\tv\tmausen\nnix\t\t\n")
    subprocess.run([DICTC, "--id", "0x0201", source, os.path.join(tmp, "en")], check=True,
                   capture_output=True)
    make_voices(tmp, "EngWav", "0x6602", [("house", wave(100))])
    out = os.path.join(tmp, "page.html")
    rc = subprocess.run([CLI, "dict", os.path.join(tmp, "en.key"), "page", "1", "--out", out],
                        capture_output=True).returncode
    page = open(out, "rb").read().decode("ascii") if os.path.exists(out) else ""
    check(rc == 0 and 'href="playsound:"' in page, "the page of house has the speaker")
    check("&#104;&#111;&#117;&#115;&#101;" in page and "inserttranslation:1:0" in page,
          "house escaped, one sense")
    p = subprocess.run([CLI, "dict", os.path.join(tmp, "en.key"), "page", "2", "--out", out],
                       capture_output=True)
    page = open(out, "rb").read().decode("ascii")
    check(p.returncode == 0 and "playsound:" not in page and "inserttranslation:2:2" in page,
          "mouse: no speaker, two senses")
    for args, status in ((["page", "9", "--out", out], 1), (["page", "x", "--out", out], 2),
                         (["page", "1"], 2)):
        p = subprocess.run([CLI, "dict", os.path.join(tmp, "en.key"), *args], capture_output=True)
        check(p.returncode == status, "dict page %s exits %d (%d)" % (args, status, p.returncode))


with tempfile.TemporaryDirectory() as tmp:
    {"lookup": case_lookup, "fetch": case_fetch, "espeak": case_espeak, "page": case_page}[CASE](tmp)
print("%s: %d failures" % (CASE, len(failures)))
sys.exit(1 if failures else 0)
