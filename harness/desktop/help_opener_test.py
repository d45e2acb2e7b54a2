"""F1 under a plain X server, with the help's opener missing, failing, or slow:

- no xdg-open or gio on PATH, or an opener that exits 4: the game's message comes, over the main
  window, with the keyboard; it closes with Enter, and the keys go back to the game;
- an opener that takes its time and then succeeds: the game goes on drawing meanwhile, and no
  message comes.

Usage: help_opener_test.py GAME
"""
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import desktop  # noqa: E402
from desktop import fail, wait_for  # noqa: E402

def opener(bin_dir, name, body, record):
    path = os.path.join(bin_dir, name)
    with open(path, "w") as f:
        # Absolute commands: the game runs with PATH holding this folder alone.
        f.write('#!/bin/sh\nprintf "%%s\\n" "$#" "$@" > "%s.tmp"\n/bin/mv "%s.tmp" "%s"\n%s\n'
                % (record, record, record, body))
    os.chmod(path, 0o755)


def start(s, display, game_path, bin_dir):
    game = s.start_game(game_path, env={"PATH": bin_dir})
    main = wait_for("the main window", lambda: display.find(desktop.CAPTION))[0]
    wait_for("the board", lambda: desktop.board_on_screen(display.screenshot()), 60, 0.1)
    return game, main


def records_shown(display, main, before):
    """Whether the main window's picture changed from `before` (F4 shows the records)."""
    x, y, w, h = display.geometry(main)
    now = display.screenshot()
    return any(now.at(i, j) != before.at(i, j)
               for j in range(y + 40, y + h - 40, 7) for i in range(x + 40, x + 500, 7))


def box_case(s, display, game_path, name, write_opener):
    bin_dir = os.path.join(s.work, "bin-" + name)
    os.mkdir(bin_dir)
    record = os.path.join(s.work, "opened-" + name)
    write_opener(bin_dir, record)
    game, main = start(s, display, game_path, bin_dir)
    m = display.geometry(main)
    icon = desktop.message_icon(game_path)
    s.xdotool("key", "F1")
    b = wait_for("the message over the main window (%s)" % name,
                 lambda: desktop.message_over(display, icon, m))
    # Without a window manager nobody else hands the message the keyboard: the game does.
    s.xdotool("key", "Return")
    wait_for("the message to close (%s)" % name,
             lambda: desktop.find_on_screen(display, icon) is None)
    before = display.screenshot()
    s.xdotool("key", "F4")
    wait_for("the keys back in the game after the box (%s)" % name,
             lambda: records_shown(display, main, before))
    s.xdotool("key", "F4")
    s.quit_game(game)
    print("%s: the message's icon at %s over the main window %s" % (name, b, m))
    return record


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: help_opener_test.py GAME")
    desktop.need("Xvfb", "xdotool")
    game_path = sys.argv[1]
    with desktop.Session("help") as s:
        display = s.start_xvfb()

        box_case(s, display, game_path, "no opener", lambda bin_dir, record: None)

        record = box_case(s, display, game_path, "an opener that exits 4",
                          lambda bin_dir, record: opener(bin_dir, "xdg-open", "exit 4", record))
        given = open(record).read().splitlines()
        if given[0] != "1" or not given[1].endswith("/help/0.html"):
            fail("the failing opener was given %r" % given)

        # An opener that ends only when the test says so, after the game has drawn meanwhile.
        bin_dir = os.path.join(s.work, "bin-slow")
        os.mkdir(bin_dir)
        record = os.path.join(s.work, "opened-slow")
        go_on = os.path.join(s.work, "go-on")
        done = os.path.join(s.work, "done")
        opener(bin_dir, "xdg-open",
               'while [ ! -e "%s" ]; do /bin/sleep 0.05; done\n/bin/touch "%s"\nexit 0'
               % (go_on, done), record)
        game, main = start(s, display, game_path, bin_dir)
        s.xdotool("key", "F1")
        wait_for("the slow opener to start", lambda: os.path.exists(record))
        before = display.screenshot()
        s.xdotool("key", "F4")
        wait_for("the game to draw while the opener works",
                 lambda: records_shown(display, main, before))
        if os.path.exists(done):
            fail("the opener ended before the test let it")
        open(go_on, "w").close()
        wait_for("the slow opener to end", lambda: os.path.exists(done))
        # A failure would bring the message within moments; give it ample time to come.
        time.sleep(2)
        if desktop.find_on_screen(display, desktop.message_icon(game_path)) is not None:
            fail("an opener that succeeded brought the message")
        s.xdotool("key", "F4")
        s.quit_game(game)
        print("slow opener: the game drew meanwhile, no message")


if __name__ == "__main__":
    main()
