#!/usr/bin/env python3
"""Checks the built help pages: usage `check_help.py DIR [CONTEXT...]`.

Every context page must exist, parse with balanced tags, declare UTF-8 and its language, link every
other topic of its language and the same topic in the other language, and every local link (and its
#fragment) must resolve. Every font family that help.css names, in every style a page uses, must be
served by fontconfig with a face that has all the page's characters. An on-screen label is followed
by its punctuation with no space between, neither in the text nor from the label's own padding, and
Russian text names the game "Вантора", as the game does. The page of each window names, in <kbd>,
every key that acts there (KEYS below). Exits with 1 and a list of problems otherwise.
"""
import functools
import html.parser
import os
import re
import shutil
import subprocess
import sys

VOID = {"area", "base", "br", "col", "embed", "hr", "img", "input", "link", "meta", "source",
        "track", "wbr"}
# Tags whose end tag HTML lets us omit; the pages close them anyway, but don't insist.
OPTIONAL_END = {"p", "li", "td", "th", "tr"}
DEFAULT_CONTEXTS = list(range(0, 11)) + list(range(1000, 1011))
# Text of these is not drawn with the page's fonts.
UNSHOWN = {"title", "script", "style"}
# Tags a browser sets in italic or bold unless the style sheet says otherwise.
ITALIC_TAGS = {"em", "i", "var", "cite", "dfn", "address"}
BOLD_TAGS = {"b", "strong", "th", "h1", "h2", "h3", "h4", "h5", "h6"}
GENERIC_FAMILIES = {"serif", "sans-serif", "monospace", "cursive", "fantasy", "system-ui"}
# Which face fontconfig picks for a family can hang on the reader's language, so ask as a reader of
# each language of the help would, and as this machine's locale does.
FONT_LANGS = (None, "en", "ru")
# Classes that show a caption as the game draws it: a button's pill, or a glowing label.
LABEL_CLASSES = ("btn", "cap")
PUNCTUATION = ",.;:!?"
# Text that is typed or read by the computer, where the Latin name stays: commands, file names.
VERBATIM = {"code", "kbd", "samp"}
# The keys that act in each window and state, by its topic's base number: its page names each one.
# F1 and F11, which act in every window, every page names in its footer.
_FILE_KEYS = ["↑", "↓", "PgUp", "PgDn", "Home", "End", "Backspace", "Enter", "Esc", "F1"]
_QUESTION_KEYS = ["Enter", "Esc", "F1"]
KEYS = {
    0: ["←", "→", "↑", "↓", "Enter", "Space", "Backspace", "Esc", "F1", "F2", "F3", "F4", "F5",
        "F9", "F10", "F11"],
    1: ["←", "→", "↑", "↓", "0", "1", "5", "9", "A", "F", "G", "H", "P", "S", "V", "C", "Enter",
        "Esc", "F1"],
    2: _QUESTION_KEYS,
    3: _QUESTION_KEYS,
    4: _QUESTION_KEYS,
    5: ["Backspace", "Enter", "Esc", "F1"],
    6: ["F4", "Esc", "F9", "F10", "F1"],
    7: ["Enter", "Space", "F9", "F10", "F1"],
    8: ["Enter", "Esc", "F10", "F1"],
    9: _FILE_KEYS,
    10: _FILE_KEYS,
}
# Key names as a Russian page writes them, where they differ.
RUSSIAN_KEY_NAMES = {"Space": "Пробел"}


class Page(html.parser.HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.stack = []
        self.errors = []
        self.links = []
        self.ids = set()
        self.lang = None
        self.charset = False
        self.stylesheet = False
        self.doctype = False
        self.scripts = 0
        self.chars = set()
        self.tags = set()
        self.keys = set()  # the text of every <kbd>
        # Label classes whose label some punctuation follows at once, and the label just closed.
        self.punctuated = set()
        self.closed_label = None

    def handle_decl(self, decl):
        if decl.lower() == "doctype html":
            self.doctype = True

    def handle_data(self, data):
        if not any(tag in UNSHOWN for tag, *_ in self.stack):
            self.chars.update(c for c in data if not c.isspace())
        if self.closed_label:
            label, classes = self.closed_label
            m = re.match(r"(\s*)([%s])" % re.escape(PUNCTUATION), data)
            if m and m.group(1):
                line, _ = self.getpos()
                self.errors.append(f"line {line}: a space before {m.group(2)!r} after the label "
                                   f"{label!r}")
            elif m:
                self.punctuated.update(classes)
        self.closed_label = None
        if self.language() == "ru" and not any(tag in VERBATIM for tag, *_ in self.stack):
            if "Vantora" in data:
                line, _ = self.getpos()
                self.errors.append(f"line {line}: \"Vantora\" in Russian text, where the game "
                                   "says \"Вантора\"")
        for _, _, _, text in self.stack:
            if text is not None:
                text.append(data)
        if self.stack and self.stack[-1][0] == "kbd":
            self.keys.add(data.strip())

    def language(self):
        for _, _, attrs, _ in reversed(self.stack):
            if attrs.get("lang"):
                return attrs["lang"]
        return self.lang

    def handle_starttag(self, tag, attrs):
        a = dict(attrs)
        self.tags.add(tag)
        self.closed_label = None
        if tag == "html":
            self.lang = a.get("lang")
        if tag == "meta" and (a.get("charset") or "").lower() == "utf-8":
            self.charset = True
        if tag == "link" and a.get("rel") == "stylesheet":
            self.stylesheet = True
            self.links.append(a.get("href", ""))
        if tag == "script":
            self.scripts += 1
        if tag == "a" and "href" in a:
            self.links.append(a["href"])
        if "id" in a:
            if a["id"] in self.ids:
                self.errors.append(f"duplicate id {a['id']!r}")
            self.ids.add(a["id"])
        if tag not in VOID:
            # The text of a label, to name it in a problem.
            text = [] if set((a.get("class") or "").split()) & set(LABEL_CLASSES) else None
            self.stack.append((tag, self.getpos(), a, text))

    def handle_startendtag(self, tag, attrs):
        self.handle_starttag(tag, attrs)
        if tag not in VOID:
            self.stack.pop()

    def handle_endtag(self, tag):
        self.closed_label = None
        if tag in VOID:
            self.errors.append(f"end tag for void element </{tag}>")
            return
        while self.stack and self.stack[-1][0] != tag and self.stack[-1][0] in OPTIONAL_END:
            self.stack.pop()
        if not self.stack or self.stack[-1][0] != tag:
            line, _ = self.getpos()
            self.errors.append(f"line {line}: unexpected </{tag}>")
            return
        _, _, attrs, text = self.stack.pop()
        if text is not None:
            classes = set((attrs.get("class") or "").split()) & set(LABEL_CLASSES)
            self.closed_label = ("".join(text).strip(), classes)

    def close(self):
        super().close()
        for tag, (line, _), *_ in self.stack:
            if tag not in OPTIONAL_END:
                self.errors.append(f"line {line}: <{tag}> never closed")


def parse(path):
    with open(path, encoding="utf-8") as f:
        text = f.read()
    page = Page()
    page.feed(text)
    page.close()
    return page, text


def check(directory, contexts):
    problems = []
    pages = {}
    names = sorted(n for n in os.listdir(directory) if n.endswith(".html"))
    for name in names:
        try:
            pages[name], _ = parse(os.path.join(directory, name))
        except (UnicodeDecodeError, OSError) as e:
            problems.append(f"{name}: {e}")
    for c in contexts:
        if f"{c}.html" not in pages:
            problems.append(f"missing page for context {c}")
    if "index.html" not in pages:
        problems.append("missing index.html")
    for name, page in pages.items():
        where = name + ": "
        problems += [where + e for e in page.errors]
        if not page.doctype:
            problems.append(where + "no <!DOCTYPE html>")
        if not page.charset:
            problems.append(where + "no <meta charset=\"utf-8\">")
        if page.lang not in ("en", "ru"):
            problems.append(where + f"lang is {page.lang!r}")
        if not page.stylesheet:
            problems.append(where + "no stylesheet")
        if page.scripts:
            problems.append(where + "has a script")
        for href in page.links:
            if re.match(r"^[a-z]+:", href) or href.startswith("//"):
                problems.append(where + f"external link {href!r}")
                continue
            target, _, fragment = href.partition("#")
            target = target or name
            if not os.path.exists(os.path.join(directory, target)):
                problems.append(where + f"broken link {href!r}")
            elif fragment and target in pages and fragment not in pages[target].ids:
                problems.append(where + f"no id {fragment!r} in {target}")
        m = re.fullmatch(r"(\d+)\.html", name)
        if m and int(m.group(1)) in contexts:
            c = int(m.group(1))
            want_lang = "en" if c >= 1000 else "ru"
            if page.lang != want_lang:
                problems.append(where + f"lang should be {want_lang}")
            same_lang = [x for x in contexts if (x >= 1000) == (c >= 1000) and x != c]
            other = c + 1000 if c < 1000 else c - 1000
            linked = {h.partition("#")[0] for h in page.links}
            for x in same_lang + [other]:
                if x in contexts and f"{x}.html" not in linked:
                    problems.append(where + f"does not link {x}.html")
            problems += [where + p for p in missing_keys(c, page)]
    css = os.path.join(directory, "help.css")
    if not os.path.exists(css):
        problems.append("missing help.css")
    else:
        with open(css, encoding="utf-8") as f:
            text = f.read()
        if re.search(r"@import|url\(", text):
            problems.append("help.css: loads something from outside")
        if text.count("{") != text.count("}"):
            problems.append("help.css: unbalanced braces")
        else:
            problems += check_fonts(text, pages)
            problems += check_label_spacing(text, pages)
    return problems


def missing_keys(context, page):
    """The keys of the context's window that its page does not name."""
    russian = context < 1000
    names = [RUSSIAN_KEY_NAMES.get(k, k) if russian else k for k in KEYS.get(context % 1000, [])]
    return [f"does not name the key {name!r}" for name in names if name not in page.keys]


def nonzero(length):
    return not re.fullmatch(r"0*\.?0*[a-z%]*", length)


def check_label_spacing(css, pages):
    """A label set apart by padding or a margin, with no border or background to show where it ends,
    puts what reads as a space before the punctuation that follows it."""
    problems = []
    punctuated = set().union(*(page.punctuated for page in pages.values()))
    for cls in sorted(punctuated):
        decl = {}
        for selectors, declarations in css_rules(css):
            if any(re.search(r"\." + re.escape(cls) + r"$", s) for s in selectors):
                decl.update(declarations)
        if any(p.startswith(("border", "background")) for p in decl):
            continue
        for prop in ("padding", "margin"):
            values = decl.get(prop, "").split()
            right = values[1] if len(values) > 1 else values[0] if values else "0"
            for value in (right, decl.get(prop + "-right", "0"), decl.get(prop + "-inline", "0"),
                          decl.get(prop + "-inline-end", "0")):
                if nonzero(value.split()[-1]):
                    problems.append(f"help.css: .{cls} has {prop} after its text, which shows as a "
                                    "space before the punctuation after a label")
                    break
    return problems


def css_rules(text):
    """(selectors, {property: value}) for each rule; inner rules of an @-block count as plain rules."""
    text = re.sub(r"/\*.*?\*/", "", text, flags=re.S)
    for m in re.finditer(r"([^{}]+)\{([^{}]*)\}", text):
        selectors = [x.strip() for x in m.group(1).split(",")]
        declarations = {}
        for d in m.group(2).split(";"):
            prop, colon, value = d.partition(":")
            if colon:
                declarations[prop.strip().lower()] = value.strip()
        yield selectors, declarations


def font_stacks(text):
    """The family lists, whether italic and bold are asked for, the tags set back to normal weight,
    and problems with what the check cannot read."""
    stacks, italic, bold, unbolded, problems = [], False, False, set(), []
    for selectors, decl in css_rules(text):
        if "font" in decl:
            problems.append("help.css: the font shorthand hides the families from this check; use "
                            "font-family, font-style and font-weight")
        if "font-family" in decl:
            stacks.append([f.strip().strip("\"'") for f in decl["font-family"].split(",")])
        style = decl.get("font-style", "").lower()
        italic |= style in ("italic", "oblique")
        weight = decl.get("font-weight", "").lower()
        if weight in ("bold", "bolder") or re.fullmatch(r"[6-9]00", weight):
            bold = True
        elif weight in ("normal", "lighter", "400"):
            unbolded.update(s.lower() for s in selectors)
    return stacks, italic, bold, unbolded, problems


def charset(ranges):
    codes = set()
    for r in ranges.split():
        first, _, last = r.partition("-")
        codes.update(range(int(first, 16), int(last or first, 16) + 1))
    return codes


@functools.lru_cache(maxsize=None)
def served_face(family, slant, weight, lang):
    """(file, families, code points) of the face fontconfig serves, or None when it has none."""
    pattern = re.sub(r"([\\:,=-])", r"\\\1", family) + f":slant={slant}:weight={weight}"
    if lang:
        pattern += f":lang={lang}"
    result = subprocess.run(["fc-match", "-f", "%{file}\n%{family}\n%{charset}\n", pattern],
                            capture_output=True, text=True, check=False)
    lines = result.stdout.split("\n")
    if result.returncode != 0 or len(lines) < 3 or not lines[0]:
        return None
    return lines[0], [f.strip().lower() for f in lines[1].split(",")], frozenset(charset(lines[2]))


def check_fonts(css, pages):
    stacks, italic, bold, unbolded, problems = font_stacks(css)
    if not stacks:
        return problems
    if not shutil.which("fc-match"):
        return problems + ["fc-match not found: install fontconfig to check the fonts of the help"]
    missing_families = set()
    for name, page in sorted(pages.items()):
        slants = ["roman"] + (["italic"] if italic or page.tags & ITALIC_TAGS else [])
        weights = ["regular"] + (["bold"] if bold or (page.tags & BOLD_TAGS) - unbolded else [])
        for stack in stacks:
            for slant in slants:
                for weight in weights:
                    problems += check_stack(name, page.chars, stack, slant, weight,
                                            missing_families)
    return problems


def check_stack(name, chars, stack, slant, weight, missing_families):
    """A browser draws a letter with the first family of the stack whose face has it, so every
    family it may reach must be installed in full or not at all."""
    problems = []
    for i, family in enumerate(stack):
        generic = family.lower() in GENERIC_FAMILIES
        for lang in FONT_LANGS:
            face = served_face(family, slant, weight, lang)
            if face is None or not generic and family.lower() not in face[1]:
                # The pages are drawn for the first family; without it they look like something else.
                if i == 0 and family not in missing_families:
                    missing_families.add(family)
                    problems.append(f"help.css: fontconfig has no family {family!r}")
                break
            lacking = sorted(c for c in chars if ord(c) not in face[2])
            if lacking:
                style = " ".join(x for x in (weight, slant) if x not in ("regular", "roman"))
                problems.append(
                    f"{name}: {family!r} {style or 'regular'} is served by "
                    f"{os.path.basename(face[0])}{' for ' + lang if lang else ''}, which lacks "
                    f"{''.join(lacking[:24])}{'...' if len(lacking) > 24 else ''}")
                break
    return problems


def main(argv):
    if len(argv) < 2:
        print(__doc__.splitlines()[0], file=sys.stderr)
        return 2
    directory = argv[1]
    contexts = [int(x) for x in argv[2:]] or DEFAULT_CONTEXTS
    problems = check(directory, contexts)
    for p in problems:
        print(p)
    if problems:
        return 1
    print(f"help pages OK: {len(contexts)} contexts in {directory}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
