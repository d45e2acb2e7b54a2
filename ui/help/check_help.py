#!/usr/bin/env python3
"""Checks the help pages: usage `check_help.py [DIR] [CONTEXT...]`.

Every context page must exist, parse with balanced tags, declare UTF-8 and its language, link every
other topic of its language and the same topic in the other language, and every local link (and its
#fragment) must resolve. Exits with 1 and a list of problems otherwise.
"""
import html.parser
import os
import re
import sys

VOID = {"area", "base", "br", "col", "embed", "hr", "img", "input", "link", "meta", "source",
        "track", "wbr"}
# Tags whose end tag HTML lets us omit; the pages close them anyway, but don't insist.
OPTIONAL_END = {"p", "li", "td", "th", "tr"}
DEFAULT_CONTEXTS = list(range(0, 11)) + list(range(1000, 1011))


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

    def handle_decl(self, decl):
        if decl.lower() == "doctype html":
            self.doctype = True

    def handle_starttag(self, tag, attrs):
        a = dict(attrs)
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
            self.stack.append((tag, self.getpos()))

    def handle_startendtag(self, tag, attrs):
        self.handle_starttag(tag, attrs)
        if tag not in VOID:
            self.stack.pop()

    def handle_endtag(self, tag):
        if tag in VOID:
            self.errors.append(f"end tag for void element </{tag}>")
            return
        while self.stack and self.stack[-1][0] != tag and self.stack[-1][0] in OPTIONAL_END:
            self.stack.pop()
        if not self.stack or self.stack[-1][0] != tag:
            line, _ = self.getpos()
            self.errors.append(f"line {line}: unexpected </{tag}>")
            return
        self.stack.pop()

    def close(self):
        super().close()
        for tag, (line, _) in self.stack:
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
    return problems


def main(argv):
    directory = argv[1] if len(argv) > 1 else os.path.dirname(os.path.abspath(__file__))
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
