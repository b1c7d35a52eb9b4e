#!/usr/bin/env python3
"""Builds the Debian package of this build tree (scripts/package
--no-compile) and checks it: the control fields (dependencies computed by
dpkg-shlibdeps besides the declared ones), the files it holds, a copyright
file that gives every shipped dictionary, voice and flag its source's
licence, valid desktop metadata, and the unpacked programs running from
where they were unpacked: crucinet-cli generates from the packaged sample
list with the packaged language pack, reads the packaged dictionary and
voice index, and the program starts offscreen.
Usage: package_test.py SOURCE_DIR BUILD_DIR VERSION"""
import fnmatch
import glob
import os
import re
import shutil
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "install"))
from installed import (OUR_LIBRARIES, check, check_generates, check_libraries,  # noqa: E402
                       check_pack_messages, check_program_starts, failures, isolated_env, run)

SOURCE, BUILD, VERSION = sys.argv[1], sys.argv[2], sys.argv[3]
DATA = "usr/share/crucinet"
METAINFO = "usr/share/metainfo/io.morvane.crucinet.metainfo.xml"
REQUIRED = [
    "usr/bin/crucinet", "usr/bin/crucinet-cli", "usr/bin/dictc",
    "usr/share/applications/crucinet.desktop", METAINFO,
    "usr/share/icons/hicolor/scalable/apps/crucinet.svg", "usr/share/mime/packages/crucinet.xml",
    "usr/share/doc/crucinet/copyright",
    DATA + "/lang/CNLangEN.txt", DATA + "/lang/CNLangGE.txt", DATA + "/Crucinet.ch",
    DATA + "/words-en.txt", DATA + "/words-de.txt", DATA + "/tex1.bmp", DATA + "/tex7.bmp",
    DATA + "/flags/flag1.bmp", DATA + "/flags/flag2.bmp",
] + ["%s/dict/%s" % (DATA, name) for name in (
    "wordnet-en.key", "wordnet-en.atx", "wordnet-en.tky", "wordnet-en.tax",
    "freedict-eng-deu.key", "freedict-eng-deu.atx", "freedict-deu-eng.key", "freedict-deu-eng.atx",
    "EngWav.key", "EngWav.atx", "GerWav.key", "GerWav.atx")]
# the licence each kind of shipped data must carry in the copyright file
DATA_LICENCES = [
    (DATA + "/dict/wordnet-en.*", "WordNet-3.0"),
    (DATA + "/dict/freedict-*", "GPL-3+"),
    (DATA + "/dict/*Wav.*", "GPL-3+"),
    (DATA + "/flags/*", "public-domain"),
]
# what the program loads besides the libraries it links
DECLARED = ("libgl1-mesa-dri", "gstreamer1.0-plugins-base", "gstreamer1.0-plugins-good",
            "fonts-dejavu-core")
def paragraphs(text):
    """RFC 822 style paragraphs as lists of (field, value) with continuation lines joined by \\n."""
    result, fields = [], []
    for line in text.splitlines():
        if not line.strip():
            if fields:
                result.append(fields)
            fields = []
        elif line[0] in " \t" and fields:
            fields[-1] = (fields[-1][0], fields[-1][1] + "\n" + line.strip())
        else:
            name, _, value = line.partition(":")
            fields.append((name.strip(), value.strip()))
    if fields:
        result.append(fields)
    return result


def check_control(deb):
    rc, out, err = run(["dpkg-deb", "-f", deb])
    if not check(rc == 0, "dpkg-deb -f (%s)" % err.strip()):
        return
    fields = dict(paragraphs(out)[0])
    check(fields.get("Package") == "crucinet", "Package: %s" % fields.get("Package"))
    check(fields.get("Version") == VERSION, "Version: %s, not %s" % (fields.get("Version"), VERSION))
    check(fields.get("Architecture") == "amd64", "Architecture: %s" % fields.get("Architecture"))
    check(bool(fields.get("Maintainer")), "a Maintainer")
    check(fields.get("Description", "").count("\n") >= 2, "a long description")
    depends = [d.strip() for d in fields.get("Depends", "").split(",") if d.strip()]
    names = {re.split(r"[\s(]", alt.strip())[0] for d in depends for alt in d.split("|")}
    # dpkg-shlibdeps gives the libraries with their least versions
    check(any(re.fullmatch(r"libc6 \(>= [0-9][^)]*\)", d) for d in depends),
          "libc6 with a version among the dependencies: %s" % depends)
    for library in ("libqt6widgets6", "libqt6opengl6", "libqt6multimedia6", "libglu1-mesa"):
        check(library in names, "%s among the dependencies: %s" % (library, depends))
    check(any(n.startswith("libicu") for n in names), "ICU among the dependencies: %s" % depends)
    for package in DECLARED:
        check(package in names, "%s among the dependencies: %s" % (package, depends))
    check(not any(n.startswith(("libcrossword", "libcubewright", "libviews")) for n in names),
          "our own libraries come with the package, not as dependencies: %s" % depends)


def check_files(deb):
    rc, out, err = run(["dpkg-deb", "-c", deb])
    if not check(rc == 0, "dpkg-deb -c (%s)" % err.strip()):
        return []
    files = []
    for line in out.splitlines():
        path = line.split(None, 5)[5].split(" -> ")[0]
        path = path[2:] if path.startswith("./") else path
        if path and not path.endswith("/"):
            files.append(path)
    for path in REQUIRED:
        check(path in files, "the package holds %s" % path)
    for library in OUR_LIBRARIES:
        check(any(f.startswith("usr/lib/crucinet/" + library + ".") for f in files),
              "the package holds %s in usr/lib/crucinet" % library)
    check(all(f.startswith("usr/") for f in files), "every file under usr/")
    strays = [f for f in files if f.endswith((".stamp", ".log", ".cmake", ".o", ".a", ".so"))]
    check(not strays, "no build leftovers or development links: %s" % strays)
    return files


def check_copyright(root, files):
    """Every shipped dictionary, voice and flag is covered by a Files
    paragraph of its source's licence (the last matching paragraph wins),
    and every licence named has its text."""
    with open(os.path.join(root, "usr/share/doc/crucinet/copyright"), encoding="utf-8") as f:
        paras = paragraphs(f.read())
    check(paras and dict(paras[0]).get("Format", "").startswith(
        "https://www.debian.org/doc/packaging-manuals/copyright-format/1.0"),
        "machine-readable copyright header")
    stanzas = []
    licences_with_text = set()
    for para in paras[1:]:
        fields = dict(para)
        licence = fields.get("License", "")
        short, _, text = licence.partition("\n")
        if text.strip():
            licences_with_text.add(short.strip())
        if "Files" in fields:
            check(bool(fields.get("Copyright")), "Copyright in the paragraph of %s" % fields["Files"])
            stanzas.append((fields["Files"].split(), short.strip()))
    for short in {s for _, s in stanzas}:
        check(short in licences_with_text, "the text of licence %s" % short)
    for pattern, expected in DATA_LICENCES:
        shipped = [f for f in files if fnmatch.fnmatch(f, pattern)]
        check(bool(shipped), "the package ships %s" % pattern)
        for path in shipped:
            licence = None
            for globs, short in stanzas:
                if any(fnmatch.fnmatch(path, g) for g in globs):
                    licence = short
            check(licence == expected, "%s is under %s, not %s" % (path, expected, licence))


def check_desktop(root):
    with open(os.path.join(root, "usr/share/applications/crucinet.desktop"), encoding="utf-8") as f:
        entry = dict(line.rstrip("\n").split("=", 1) for line in f if "=" in line)
    check(entry.get("Exec", "").split()[0] == "crucinet", "the menu entry starts crucinet")
    check(entry.get("Icon") == "crucinet", "the menu entry's icon")
    check("application/x-crucinet" in entry.get("MimeType", ""), "the menu entry opens *.cnq")
    if shutil.which("appstreamcli"):
        rc, out, err = run(["appstreamcli", "validate", "--no-net", os.path.join(root, METAINFO)])
        check(rc == 0, "appstreamcli validate accepts the metainfo:\n%s%s" % (out, err))
        with open(os.path.join(root, METAINFO), encoding="utf-8") as f:
            check("<launchable type=\"desktop-id\">crucinet.desktop</launchable>" in f.read(),
                  "the metainfo names the menu entry")
    else:
        print("note: appstreamcli is not installed; metainfo not validated")


def check_programs(root, tmp):
    env = isolated_env(tmp)
    work = os.path.join(tmp, "work")
    os.mkdir(work)
    bindir = os.path.join(root, "usr/bin")
    data = os.path.join(root, DATA)
    cli = os.path.join(bindir, "crucinet-cli")
    for name in ("crucinet", "crucinet-cli", "dictc"):
        check_libraries(os.path.join(root, "usr/lib/crucinet"), os.path.join(bindir, name), env)

    # the unpacked CLI on the packaged sample list, in the packaged language pack
    check_generates(cli, os.path.join(data, "words-en.txt"), "classic", 0, (12, 12, 1), env, work)
    check_pack_messages(cli, env, work)

    wordnet = os.path.join(data, "dict/wordnet-en.key")
    rc, out, err = run([cli, "dict", wordnet, "find", "house"], env, cwd=work)
    if check(rc == 0 and out.strip().isdigit(), "house in the packaged WordNet (%d: %s %s)"
             % (rc, out, err)):
        rc, text, err = run([cli, "dict", wordnet, "describe", out.strip()], env, cwd=work)
        check(rc == 0 and "dwelling" in text, "the gloss of house (%d: %s %s)" % (rc, text, err))
    rc, out, err = run([cli, "voice", os.path.join(data, "dict/EngWav.key"), "find", "house"], env,
                       cwd=work)
    check(rc == 0 and out.startswith("embedded "), "a packaged voice of house (%d: %s %s)"
          % (rc, out, err))

    # the program: offscreen, up until its window shows, then SIGTERM
    check_program_starts(os.path.join(bindir, "crucinet"), env, work,
                         os.path.join(tmp, "crucinet.log"), 10)


def main():
    for tool in ("dpkg-deb", "dpkg-shlibdeps", "file", "cpack"):
        if not shutil.which(tool):
            print("SKIP: %s is not installed (scripts/deps package installs it)" % tool)
            return 77
    tmp = tempfile.mkdtemp(prefix="crucinet-package-")
    try:
        out = os.path.join(tmp, "out")
        rc, stdout, stderr = run([os.path.join(SOURCE, "scripts/package"), "--build-dir", BUILD,
                                  "--out", out, "--no-compile"], timeout=900)
        if not check(rc == 0, "scripts/package exits 0:\n%s%s" % (stdout[-3000:], stderr[-3000:])):
            return 1
        debs = glob.glob(os.path.join(out, "*.deb"))
        if not check(debs == [os.path.join(out, "crucinet_%s_amd64.deb" % VERSION)],
                     "one package crucinet_%s_amd64.deb: %s" % (VERSION, debs)):
            return 1
        deb = debs[0]
        check_control(deb)
        files = check_files(deb)
        root = os.path.join(tmp, "root")
        rc, _, err = run(["dpkg-deb", "-x", deb, root])
        if not check(rc == 0, "dpkg-deb -x (%s)" % err.strip()):
            return 1
        check_copyright(root, files)
        check_desktop(root)
        check_programs(root, tmp)
    finally:
        shutil.rmtree(tmp, ignore_errors=True)
    return 1 if failures else 0


status = main()
if status == 0:
    print("package: all checks passed")
sys.exit(status)
