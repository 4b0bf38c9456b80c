#!/usr/bin/env python3
"""Writes the German the program shows, with umlauts and sharp s, into the German column of data/devavu.mld.

The program's texts are written with "ae", "oe", "ue" and "ss" for ä, ö, ü and ß; they stay so as the
dictionary's keys (documents, settings and the dictionary rely on them). For each key this tool decides, word by
word, with a German word list, which spelling the German program shows: a word
is converted only where its converted form is a German word and its plain form is not ("neue", "Koeffizient",
"Masse" stay). Compounds the list lacks are split into parts the list has. exceptions.txt beside this file holds
the reviewed decisions the list cannot make. A filled German column is spelt the same way, word by word, so a
text already written with umlauts stays as it is.

Run once after adding texts, with Debian's word list installed (apt-get install wngerman; not a build or run
dependency), and commit the result. The German help pages (data/Hilfe) are spelt the same way, their umlauts
written as HTML entities.  tools/umlauts/make_umlauts.py [data/devavu.mld | data/Hilfe] [/usr/share/dict/ngerman]
"""
import re
import sys
from functools import lru_cache
from itertools import product
from pathlib import Path

HERE = Path(__file__).resolve().parent
ROOT = HERE.parent.parent
PLAIN = {"ä": "ae", "ö": "oe", "ü": "ue", "Ä": "Ae", "Ö": "Oe", "Ü": "Ue", "ß": "ss"}
DIGRAPH = re.compile(r"ae|oe|ue|Ae|Oe|Ue|ss")
UMLAUT = {"ae": "ä", "oe": "ö", "ue": "ü", "Ae": "Ä", "Oe": "Ö", "Ue": "Ü", "ss": "ß"}
# Linking letters between the parts of a compound.
LINKS = ("", "s", "n", "en", "es", "er", "e")


def load_words(path):
    words = set()
    for line in open(path, encoding="utf-8"):
        w = line.strip()
        if w:
            words.add(w)
            words.add(w.lower())
    return words


def load_exceptions(path):
    """Lines "plain<TAB>shown" force a spelling; a line with one word keeps it plain. "#" starts a comment."""
    forced = {}
    for line in open(path, encoding="utf-8"):
        line = line.split("#", 1)[0].rstrip()
        if not line.strip():
            continue
        cells = line.split("\t")
        forced[cells[0].strip()] = cells[1].strip() if len(cells) > 1 else cells[0].strip()
    return forced


def plain(word):
    return "".join(PLAIN.get(c, c) for c in word)


def converted(word):
    return sum(c in PLAIN for c in word)


class Speller:
    def __init__(self, words, forced):
        self.words = words
        self.forced = forced

    def known(self, w):
        return w in self.words or w.lower() in self.words or w.capitalize() in self.words

    def candidates(self, word):
        spots = [m for m in DIGRAPH.finditer(word)]
        if not spots or len(spots) > 6:
            return
        for choice in product((False, True), repeat=len(spots)):
            if not any(choice):
                continue
            out, at = [], 0
            for m, on in zip(spots, choice):
                if m.start() < at:
                    break
                out.append(word[at:m.start()])
                out.append(UMLAUT[m.group()] if on else m.group())
                at = m.end()
            else:
                out.append(word[at:])
                yield "".join(out)

    @lru_cache(maxsize=None)
    def spell(self, word):
        """The shown spelling of one word, or the word itself."""
        if word in self.forced:
            return self.forced[word]
        if self.known(word):
            return word
        found = [c for c in self.candidates(word) if self.known(c)]
        if found:
            return min(found, key=converted)
        split = self.compound(word)
        return split[0] if split and split[1] > 0 else word

    @lru_cache(maxsize=None)
    def compound(self, word):
        """The split of a compound into known parts that converts least: (shown, conversions), or None."""
        if len(word) < 5:
            return None
        best = None
        for cut in range(len(word) - 3, 1, -1):
            head, tail = word[:cut], word[cut:]
            tail_part = self.part(tail.capitalize())
            if tail_part is None:
                continue
            tail_shown = tail_part if tail[0].isupper() else tail_part[0].lower() + tail_part[1:]
            for link in LINKS:
                if link and not head.endswith(link):
                    continue
                stem = head[: len(head) - len(link)] if link else head
                if len(stem) < 2:
                    continue
                stem_part = self.part(stem)
                stem_split = (stem_part, converted(stem_part)) if stem_part is not None else self.compound(stem)
                if stem_split is None:
                    continue
                shown = stem_split[0] + link + tail_shown
                split = (shown, stem_split[1] + converted(tail_shown))
                if best is None or split[1] < best[1]:
                    best = split
                if best[1] == 0:
                    return best
        return best

    def part(self, w):
        """The spelling of a compound's part when the list knows it, plain preferred; else None."""
        if w in self.forced:
            return self.forced[w]
        if len(w) < 3 and w.lower() not in ("an", "ab", "um", "zu", "ob"):
            return None
        if self.known(w):
            return w
        found = [c for c in self.candidates(w) if self.known(c)]
        return min(found, key=converted) if found else None

    def word(self, word):
        """A word with an accelerator "&" spelt without it, the "&" put back before the same letter."""
        if "&" not in word:
            return self.spell(word)
        at = word.index("&")
        bare = word.replace("&", "")
        shown = self.spell(bare)
        # Walk both spellings: a digraph of the plain one is one letter of the shown one.
        i = j = 0
        while i < at and j < len(shown):
            i += 1 if shown[j] == bare[i] else 2
            j += 1
        return shown[:j] + "&" + shown[j:] if i == at else shown

    def text(self, text):
        return re.sub(r"[A-Za-zÄÖÜäöüß]+(?:&[A-Za-zÄÖÜäöüß]+)?", lambda m: self.word(m.group()), text)


def spell_dictionary(mld, speller):
    lines = mld.read_text(encoding="utf-8").split("\n")
    header_seen = False
    changed = 0
    for i, line in enumerate(lines):
        if not line or line.startswith("#") or line.startswith("@"):
            continue
        if not header_seen:
            header_seen = True
            continue
        cells = line.split("\t")
        while len(cells) < 3:
            cells.append("")
        key = cells[0]
        # A filled German column is a text of its own; it is spelt the same way.
        german = cells[1] or key
        if not DIGRAPH.search(german):
            continue
        shown = speller.text(german)
        if shown != german:
            # The English column stays as it was; an empty one still means "the key".
            cells[1] = shown
            lines[i] = "\t".join(cells).rstrip("\t") if len(cells) > 3 else "\t".join(cells)
            changed += 1
    mld.write_text("\n".join(lines), encoding="utf-8")
    print(f"{changed} German texts written with umlauts", file=sys.stderr)


ENTITY = {"ä": "&auml;", "ö": "&ouml;", "ü": "&uuml;", "Ä": "&Auml;", "Ö": "&Ouml;", "Ü": "&Uuml;", "ß": "&szlig;"}


def html_text(speller, text):
    """Text between tags spelt, the umlauts as entities: the pages keep their 8-bit code page. Entities stay."""
    spelt = re.sub(r"&[A-Za-z]+;|[A-Za-zÄÖÜäöüß]+", lambda m: m.group() if m.group().startswith("&") else speller.spell(m.group()), text)
    return "".join(ENTITY.get(c, c) for c in spelt)


def spell_help(folder, speller):
    """The German help pages' texts and the titles of their contents and index; tags, file names and links stay."""
    changed = 0
    for page in sorted(folder.rglob("*")):
        if page.suffix.lower() not in (".htm", ".html", ".hhc", ".hhk"):
            continue
        raw = page.read_bytes()
        text = raw.decode("cp1252")
        if page.suffix.lower() in (".hhc", ".hhk"):
            out = re.sub(r'(<param name="Name" value=")([^"]*)(")',
                         lambda m: m.group(1) + html_text(speller, m.group(2)) + m.group(3), text)
        else:
            # Scripts and styles hold no shown text.
            parts = re.split(r"(<script.*?</script>|<style.*?</style>|<[^>]*>)", text, flags=re.S | re.I)
            out = "".join(part if part.startswith("<") else html_text(speller, part) for part in parts)
        if out != text:
            page.write_bytes(out.encode("cp1252"))
            changed += 1
    print(f"{changed} help files written with umlauts", file=sys.stderr)


def main():
    """make_umlauts.py [dictionary or German help folder] [word list]; without a target both are spelt."""
    wordlist = sys.argv[2] if len(sys.argv) > 2 else "/usr/share/dict/ngerman"
    speller = Speller(load_words(wordlist), load_exceptions(HERE / "exceptions.txt"))
    targets = [Path(sys.argv[1])] if len(sys.argv) > 1 else [ROOT / "data" / "devavu.mld", ROOT / "data" / "Hilfe"]
    for target in targets:
        if target.is_dir():
            spell_help(target, speller)
        else:
            spell_dictionary(target, speller)


if __name__ == "__main__":
    main()
