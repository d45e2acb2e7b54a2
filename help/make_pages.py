#!/usr/bin/env python3
"""Builds the help pages from their topics: usage `make_pages.py TEMPLATE TOPIC_DIR OUT_DIR CONTEXT...`.

Each topic TOPIC_DIR/<context>.html holds a `<title>` line, an optional `<nav>` line with a shorter
name for the navigation bar, and the page's own body. The template adds the head, the navigation bar
linking every topic of the page's language and its counterpart in the other one, and the footer.
Contexts 1000 and up are English, the rest Russian; the bar lists topics in the order given.
"""
import os
import re
import string
import sys

LANGUAGES = {
    "ru": {
        "help_name": "Справка по игре «Вантора»",
        "name": "Русский",
        "footer": "Справка по игре «Вантора». Клавиша <kbd>F1</kbd> в любом окне игры открывает его страницу,"
                  " <kbd>F11</kbd> разворачивает игру во весь экран и возвращает в окно."
                  " <a href=\"index.html\">Выбор языка</a>.",
    },
    "en": {
        "help_name": "Vantora help",
        "name": "English",
        "footer": "Vantora help. Press <kbd>F1</kbd> in any window of the game to open its page,"
                  " <kbd>F11</kbd> to play in full screen and back in a window."
                  " <a href=\"index.html\">Choose a language</a>.",
    },
}
HEADER = re.compile(r"<title>(?P<title>[^<\n]+)</title>\n(?:<nav>(?P<nav>[^<\n]+)</nav>\n)?")


def language(context):
    return "en" if context >= 1000 else "ru"


def counterpart(context):
    return context - 1000 if context >= 1000 else context + 1000


def read_topic(path):
    with open(path, encoding="utf-8") as f:
        text = f.read()
    m = HEADER.match(text)
    if not m:
        raise ValueError(f"{path}: does not start with a <title> line")
    return {"title": m["title"], "nav": m["nav"] or m["title"], "body": text[m.end():]}


def nav_bar(context, contexts, topics):
    lines = []
    for c in contexts:
        if language(c) != language(context):
            continue
        label = topics[c]["nav"]
        if c == context:
            lines.append(f'  <span aria-current="page">{label}</span>')
        else:
            lines.append(f'  <a href="{c}.html">{label}</a>')
    other = counterpart(context)
    other_lang = language(other)
    lines.append(f'  <a class="lang" href="{other}.html" hreflang="{other_lang}" lang="{other_lang}">'
                 f'{LANGUAGES[other_lang]["name"]}</a>')
    return "\n".join(lines)


def write_whole(path, text):
    # A page is either the old one or the new one, never half written.
    tmp = path + ".tmp"
    with open(tmp, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)
    os.replace(tmp, path)


def main(argv):
    if len(argv) < 5:
        print(__doc__.splitlines()[0], file=sys.stderr)
        return 2
    template_path, topic_dir, out_dir = argv[1:4]
    try:
        contexts = [int(x) for x in argv[4:]]
        with open(template_path, encoding="utf-8") as f:
            template = string.Template(f.read())
        topics = {c: read_topic(os.path.join(topic_dir, f"{c}.html")) for c in contexts}
        os.makedirs(out_dir, exist_ok=True)
        for c in contexts:
            lang = language(c)
            page = template.substitute(
                lang=lang, title=topics[c]["title"], help_name=LANGUAGES[lang]["help_name"],
                nav=nav_bar(c, contexts, topics), body=topics[c]["body"],
                footer=LANGUAGES[lang]["footer"])
            write_whole(os.path.join(out_dir, f"{c}.html"), page)
    except (OSError, ValueError, KeyError) as e:
        print(f"make_pages: {e}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
