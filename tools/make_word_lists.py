#!/usr/bin/env python3
"""Rebuilds data/words_3.txt to data/words_8.txt from their published sources.

Words: SCOWL's English and American word lists up to size 35 (its common words), from the Debian
package "scowl" (/usr/share/dict/scowl). Proper names, abbreviations, contractions and words
with capitals sit in other SCOWL files and are not read; only words of 3 to 8 letters a to z
are kept. Words on any of three published profanity lists, taken from the npm registry, are
dropped. See data/SOURCES.md for versions and licences.

Needs: the Debian package scowl, and npm to fetch the three lists.
Usage: tools/make_word_lists.py [--scowl DIR] [--out DIR]
"""
import argparse
import json
import pathlib
import re
import subprocess
import tarfile
import tempfile

SCOWL_SIZES = (10, 20, 35)
SCOWL_SPELLINGS = ("english", "american")
PROFANITY_PACKAGES = {
    "naughty-words@1.2.0": "package/en.json",
    "badwords-list@1.0.0": "package/lib/array.js",
    "profane-words@2.1.0": "package/words.json",
}
WORD = re.compile(r"[a-z]{3,8}")


def scowl_words(folder):
    words = set()
    for spelling in SCOWL_SPELLINGS:
        for size in SCOWL_SIZES:
            path = folder / f"{spelling}-words.{size}"
            if not path.exists():
                continue
            for line in path.read_text(encoding="latin-1").splitlines():
                word = line.strip()
                if WORD.fullmatch(word):
                    words.add(word)
    return words


def profanity(workdir):
    banned = set()
    for package, member in PROFANITY_PACKAGES.items():
        name = subprocess.run(["npm", "pack", "--silent", package], cwd=workdir, check=True,
                              capture_output=True, text=True).stdout.strip().splitlines()[-1]
        with tarfile.open(workdir / name) as archive:
            text = archive.extractfile(member).read().decode("utf-8")
        # array.js is "module.exports = [...];", a JSON array behind an assignment.
        text = text[text.index("["):text.rindex("]") + 1]
        banned.update(entry.strip().lower() for entry in json.loads(text))
    return banned


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--scowl", type=pathlib.Path, default=pathlib.Path("/usr/share/dict/scowl"))
    parser.add_argument("--out", type=pathlib.Path,
                        default=pathlib.Path(__file__).resolve().parent.parent / "data")
    args = parser.parse_args()

    words = scowl_words(args.scowl)
    if not words:
        raise SystemExit(f"no SCOWL word lists in {args.scowl}; install the Debian package scowl")
    with tempfile.TemporaryDirectory() as workdir:
        banned = profanity(pathlib.Path(workdir))
    kept = sorted(words - banned)
    for length in range(3, 9):
        chosen = [w for w in kept if len(w) == length]
        (args.out / f"words_{length}.txt").write_text("".join(w + "\n" for w in chosen), encoding="ascii")
        print(f"words_{length}.txt: {len(chosen)} words")
    print(f"dropped as profane: {len(words) - len(kept)}")


if __name__ == "__main__":
    main()
