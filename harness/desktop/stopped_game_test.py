"""Another game stopped while it holds a folder's lock (SIGSTOP, as a debugger or a suspended
terminal stops one), under a plain X server, once for each folder:

- the folder of saved games and high scores: a save waits for it a second and a half and no
  longer, the window showing the board again meanwhile where the save dialog was, and is then
  said as not written; the record entered at the exit is kept, and so is the language changed;
- the folder of the settings: a game started meanwhile shows its board at once, and the
  settings changed are kept at its exit, as is its record.

Usage: stopped_game_test.py GAME CHURN
  CHURN is vantora_churn, whose "hold" is the stopped game.
"""
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import desktop  # noqa: E402
from desktop import fail, wait_for  # noqa: E402
from signals_test import FILES, QUESTION, RECORD_NAME, plant_low_table  # noqa: E402

ABOUT = 327
WAIT = 1.5  # the game's bound on a wait for another game


class Stopped:
    """vantora_churn hold: the folder's lock taken, the process stopped."""

    def __init__(self, s, churn, folder):
        os.makedirs(folder, exist_ok=True)
        self.proc = subprocess.Popen([churn, "hold", folder], stdout=subprocess.PIPE, env=s.env)
        if self.proc.stdout.readline() != b"held\n":
            fail("the stopped game could not take the lock of " + folder)

    def go_on(self):
        self.proc.send_signal(subprocess.signal.SIGCONT)
        if self.proc.wait(timeout=10) != 0:
            fail("the stopped game failed when it went on")


class Game(desktop.XGame):
    def others(self):
        """The windows shown besides the main window."""
        main = self.display.toplevel(self.main)
        return [w for w in self.display.children() if w != main and self.display.viewable(w)]

    def exit_with_record(self, name):
        """The quit question, the record's name, the records, the about box, the end."""
        self.key("Escape")
        self.dialog(QUESTION, "the quit question")
        self.key("Return")
        self.dialog(RECORD_NAME, "the record-name dialog")
        self.key(*name, "Return")
        self.dialog(ABOUT, "the about box", 10)
        self.key("Return")
        end = time.monotonic() + 10
        while self.proc.poll() is None and time.monotonic() < end:
            time.sleep(0.05)
        if self.proc.returncode != 0:
            fail("the game ended with %s:\n%s" % (self.proc.returncode, self.s.read_log("game")))


def table_names(s):
    with open(os.path.join(s.work, "data", "vantora", "scores.dat"), "rb") as f:
        raw = f.read()
    return [raw[k * 93 + 1:k * 93 + 1 + raw[k * 93]].decode("cp1251") for k in range(10)]


def language(s):
    with open(os.path.join(s.work, "config", "vantora", "settings")) as f:
        for line in f:
            if line.startswith("Language="):
                return line.strip().split("=")[1]
    return None


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: stopped_game_test.py GAME CHURN")
    game_path, churn = sys.argv[1], sys.argv[2]
    desktop.need("Xvfb", "xdotool")
    with desktop.Session("stopped-game") as s:
        display = s.start_xvfb()
        plant_low_table(s)
        data = os.path.join(s.work, "data", "vantora")
        config = os.path.join(s.work, "config", "vantora")

        # The folder of saved games and high scores.
        game = Game(s, display, game_path)
        board = game.board()
        other = Stopped(s, churn, data)
        game.key("F2")
        files = game.dialog(FILES, "the save dialog")
        game.key("m", "i", "n", "e")
        s.xdotool("key", "Return")
        asked = time.monotonic()
        wait_for("the save dialog to close", lambda: not display.viewable(files), 5, 0.01)
        wait_for("the board shown again during the wait", lambda: game.board() == board,
                 WAIT - 0.5, 0.02)
        shown_again = time.monotonic() - asked
        if game.others():
            fail("the save was said before the wait ran out")
        box = wait_for("the save said as not written", game.others, 10, 0.02)[0]
        said = time.monotonic() - asked
        if not WAIT - 0.2 <= said < WAIT + 1.0:
            fail("the save was said as not written after %.2f s" % said)
        if os.path.exists(os.path.join(data, "mine.sav")):
            fail("the save was written past the stopped game")
        s.xdotool("windowfocus", "--sync", box, "key", "Return")
        wait_for("the message to close", lambda: not game.others(), 10)
        s.xdotool("mousemove", game.x + 560, game.y + 500)
        game.key("F9")  # English: a setting to keep
        game.exit_with_record("Ann")
        other.go_on()
        if table_names(s)[0] != "Ann":
            fail("the record entered past the stopped game was lost: %s" % table_names(s))
        if language(s) != "1":
            fail("the language changed past the stopped game was lost")
        print("saved games held: the board shown again %.2f s into the wait, the save said as "
              "not written after %.2f s, the record and the language kept" % (shown_again, said))

        # The folder of the settings.
        other = Stopped(s, churn, config)
        game = Game(s, display, game_path)
        if game.board_after > 3.0:
            fail("the board showed only %.2f s after the start" % game.board_after)
        game.key("F9")  # back to Russian
        game.exit_with_record("Bo")
        other.go_on()
        if language(s) != "0":
            fail("the language changed past the stopped game was lost")
        # Both ended with no points: of equal scores the older stays ahead.
        if table_names(s)[:2] != ["Ann", "Bo"]:
            fail("a record was lost: %s" % table_names(s))
        print("settings held: the board showed %.2f s after the start, the language and the "
              "record kept" % game.board_after)


if __name__ == "__main__":
    main()
