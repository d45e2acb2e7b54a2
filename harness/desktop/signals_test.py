"""The desktop's end of the game under a plain X server: SIGTERM (a logout or a shutdown), SIGINT
and SIGHUP (a closed terminal) in every state the game can be in, from idle to a wait for another
game stopped while it holds a folder, and the game's message window. Each ends the game with
status 0 within a second, asking nothing and changing no file of the player's.

Usage: signals_test.py GAME CHURN
  CHURN is vantora_churn, whose "hold" stands for the stopped game.
"""
import hashlib
import os
import signal
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import desktop  # noqa: E402
from desktop import fail, wait_for  # noqa: E402

SIGNALS = (signal.SIGTERM, signal.SIGINT, signal.SIGHUP)
# The dialogs by their width.
QUESTION, OPTIONS, FILES, RECORD_NAME = 377, 404, 331, 238


def files_of(s):
    """Every file of the player's folders, with a digest of its bytes."""
    found = {}
    for top in ("config", "data"):
        for folder, _, names in os.walk(os.path.join(s.work, top)):
            for name in names:
                path = os.path.join(folder, name)
                try:
                    with open(path, "rb") as f:
                        found[path] = hashlib.sha256(f.read()).hexdigest()
                except OSError:
                    found[path] = "unreadable"
    return found


def plant_low_table(s):
    """A table whose every score is below 0, so that any game that ends ranks and asks a name."""
    folder = os.path.join(s.work, "data", "vantora")
    os.makedirs(folder, exist_ok=True)
    record = bytearray()
    for text in [b"Low", b"-1", b"1"] * 10:
        record += bytes([len(text)]) + text + bytes(30 - len(text))
    with open(os.path.join(folder, "scores.dat"), "wb") as f:
        f.write(record)


class Run(desktop.XGame):
    """One game on the session's display, brought into a state and signalled there."""

    def windows(self):
        return sorted(w for w in self.display.all_windows() if self.display.viewable(w))

    def board_changes(self):
        """Whether the board is moving: two looks a little apart differ."""
        first = self.board()
        time.sleep(0.6)
        return self.board() != first


def idle(run):
    pass


def quit_question(run):
    run.key("Escape")
    run.dialog(QUESTION, "the quit question")


def options_dialog(run):
    run.key("F5")
    run.dialog(OPTIONS, "the options dialog")


def save_dialog(run):
    run.key("F2")
    run.dialog(FILES, "the save dialog")


def load_dialog(run):
    run.key("F3")
    run.dialog(FILES, "the load dialog")


def records(run):
    before = run.board()
    run.key("F4")
    wait_for("the records", lambda: run.board() != before)


def record_name(run):
    # The exit offers the game to a table that any score beats.
    run.key("Escape")
    run.dialog(QUESTION, "the quit question")
    run.key("Return")
    run.dialog(RECORD_NAME, "the record-name dialog")


def slide(run):
    # Slowed by the switch "T": half a second a cell. The cursor's first lane cell pushes.
    run.key("Down", "Return")
    if not run.board_changes():
        fail("no slide under way after a push")


def lock_wait(run):
    run.key("F2")
    files = run.dialog(FILES, "the save dialog")
    run.key("m", "i", "n", "e", "Return")
    wait_for("the save dialog to close", lambda: not run.display.viewable(files))
    # The wait lasts a second and a half; the signal comes in its middle.
    time.sleep(0.3)


def message(run):
    # A save over a folder of that name is said as not written, in the game's message window.
    os.makedirs(os.path.join(run.s.work, "data", "vantora", "taken.sav"), exist_ok=True)
    run.key("F2")
    files = run.dialog(FILES, "the save dialog")
    run.key("t", "a", "k", "e", "n", "Return")
    wait_for("the save dialog to close", lambda: not run.display.viewable(files))
    icon = desktop.message_icon(run.game_path)
    wait_for("the message window", lambda: desktop.find_on_screen(run.display, icon), 30, 0.1)


STATES = [  # name, what brings the game there, its switches
    ("idle", idle, ()),
    ("the quit question", quit_question, ()),
    ("the options dialog", options_dialog, ()),
    ("the save dialog", save_dialog, ()),
    ("the load dialog", load_dialog, ()),
    ("the records", records, ()),
    ("the record-name dialog at the exit", record_name, ()),
    ("a slide", slide, ("T",)),
    ("a wait for a stopped game", lock_wait, ()),
    ("the message window", message, ()),
]


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: signals_test.py GAME CHURN")
    game_path, churn = sys.argv[1], sys.argv[2]
    desktop.need("Xvfb", "xdotool")
    with desktop.Session("signals") as s:
        display = s.start_xvfb()
        s.env["VANTORA_SEED"] = "20261215"
        plant_low_table(s)
        started = time.monotonic()
        slowest = 0.0
        for name, bring, args in STATES:
            for sig in SIGNALS:
                what = "%s in %s" % (sig.name, name)
                holder = None
                run = Run(s, display, game_path, args)
                if bring is lock_wait:
                    # A game stopped while it holds the folder of saved games.
                    holder = subprocess.Popen([churn, "hold", os.path.join(s.work, "data",
                                                                           "vantora")],
                                              stdout=subprocess.PIPE, env=s.env)
                    if holder.stdout.readline() != b"held\n":
                        fail("the stopped game could not take the lock")
                bring(run)
                before_files = files_of(s)
                before_windows = run.windows()
                said_before = len(s.read_log("game"))
                sent = time.monotonic()
                os.kill(run.proc.pid, sig)
                while run.proc.poll() is None and time.monotonic() - sent < 5:
                    time.sleep(0.01)
                took = time.monotonic() - sent
                slowest = max(slowest, took)
                log = s.read_log("game")
                if run.proc.poll() is None:
                    fail("%s: the game is still running after 5 s" % what)
                if run.proc.returncode != 0:
                    fail("%s: the game ended with %s:\n%s" % (what, run.proc.returncode, log))
                if took > 1.0:
                    fail("%s: the game took %.2f s to end" % (what, took))
                if files_of(s) != before_files:
                    fail("%s: the player's files changed" % what)
                new = set(run.windows()) - set(before_windows)
                if new:
                    fail("%s: a window appeared after the signal" % what)
                after = log[said_before:]
                if "could not" in after or "cannot" in after:
                    fail("%s: the game complained:\n%s" % (what, after))
                if holder is not None:
                    holder.send_signal(signal.SIGCONT)
                    holder.wait(timeout=10)
        print("%d states x %d signals: each ended with status 0, the slowest in %.2f s, "
              "nothing asked, no file changed (%.0f s)"
              % (len(STATES), len(SIGNALS), slowest, time.monotonic() - started))


if __name__ == "__main__":
    main()
