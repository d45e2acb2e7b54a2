#!/usr/bin/env python3
"""The help check's rules for labels and the game's name, each on a small page that breaks it."""
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_help  # noqa: E402

PAGE = """<!DOCTYPE html>
<html lang="{lang}">
<head><meta charset="utf-8"><title>{title}</title><link rel="stylesheet" href="help.css"></head>
<body><p>{body}</p></body>
</html>
"""


def errors_of(body, lang="en", title="t"):
    page = check_help.Page()
    page.feed(PAGE.format(lang=lang, title=title, body=body))
    page.close()
    return page


class LabelPunctuation(unittest.TestCase):
    def test_a_space_between_a_label_and_its_punctuation_fails(self):
        cases = [
            '<span class="cap">Next</span> , you',
            '<span class="btn">Quit</span>\n.',
            '<span class="cap">Углы</span> : блоки',
            '<span class="cap">Sound <em>Effects</em></span> !',
        ]
        for body in cases:
            with self.subTest(body=body):
                self.assertEqual(len(errors_of(body).errors), 1, body)

    def test_punctuation_straight_after_a_label_or_a_space_after_other_markup_passes(self):
        cases = [
            '<span class="cap">Next</span>, you',
            '<span class="cap">Next</span> and then, you',
            '<span class="note">aside</span> , kept',
            '<kbd>F1</kbd> : help',
        ]
        for body in cases:
            with self.subTest(body=body):
                self.assertEqual(errors_of(body).errors, [], body)

    def test_a_label_padded_without_a_border_fails_when_punctuation_follows_it(self):
        pages = {"1.html": errors_of('<span class="cap">Next</span>, <span class="btn">OK</span>.')}
        padded = ".cap { padding: 0 0.5em; } .btn { padding: 0 0.5em; border: 1px solid; }"
        problems = check_help.check_label_spacing(padded, pages)
        self.assertEqual(len(problems), 1)
        self.assertIn(".cap", problems[0])
        for css in (".cap { padding: 0; margin: 0 }", ".cap { padding-left: 0.5em; }",
                    ".cap { padding: 0.1em 0 0.2em; }"):
            with self.subTest(css=css):
                self.assertEqual(check_help.check_label_spacing(css, pages), [])
        for css in (".cap { margin-right: 2px; }", ".x, span.cap { padding: 0 1em 0 0; }"):
            with self.subTest(css=css):
                self.assertEqual(len(check_help.check_label_spacing(css, pages)), 1)


class GameName(unittest.TestCase):
    def test_russian_text_names_the_game_in_russian(self):
        self.assertEqual(len(errors_of("Справка Vantora", lang="ru").errors), 1)
        self.assertEqual(len(errors_of("Справка", lang="ru", title="Справка Vantora").errors), 1)
        self.assertEqual(len(errors_of('<span lang="ru">Справка Vantora</span>').errors), 1)

    def test_commands_files_and_english_text_keep_the_latin_name(self):
        cases = [
            ("<code>~/.config/vantora/</code> и <kbd>Vantora</kbd>", "ru"),
            ('Справка по игре «Вантора», <span lang="en">Vantora help</span>', "ru"),
            ("Vantora help", "en"),
        ]
        for body, lang in cases:
            with self.subTest(body=body):
                self.assertEqual(errors_of(body, lang=lang).errors, [], body)


class Keys(unittest.TestCase):
    def test_a_page_names_every_key_of_its_window(self):
        page = errors_of("<kbd>Enter</kbd> or <kbd>Esc</kbd>; <kbd>F1</kbd>")
        self.assertEqual(check_help.missing_keys(1002, page), [])
        self.assertEqual(check_help.missing_keys(1008, page), ["does not name the key 'F10'"])

    def test_a_russian_page_names_space_in_russian(self):
        keys = "<kbd>Enter</kbd>, <kbd>{}</kbd>, <kbd>F1</kbd>, <kbd>F9</kbd>, <kbd>F10</kbd>"
        russian = errors_of(keys.format("Пробел"), lang="ru")
        self.assertEqual(check_help.missing_keys(7, russian), [])
        self.assertEqual(len(check_help.missing_keys(7, errors_of(keys.format("Space")))), 1)
        self.assertEqual(check_help.missing_keys(1007, errors_of(keys.format("Space"))), [])


if __name__ == "__main__":
    unittest.main()
