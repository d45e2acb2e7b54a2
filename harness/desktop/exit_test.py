"""The confirmed exit under a plain X server, many times over: Exit, OK in the quit question, OK
in the about box, with the pointer still moving as a player's does. Every run must end with
status 0 and print no X error.

Usage: exit_test.py GAME [RUNS]
"""
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import desktop  # noqa: E402
from desktop import fail, wait_for  # noqa: E402

# Client coordinates: the Exit button of the status panel, OK of the quit question (a 377 x 108
# dialog) and of the about box (327 x 250), each centred over the main window (609 x 526).
EXIT_BUTTON = (564, 8 + 300 + 15)
QUESTION_OK = ((609 - 377) // 2 + 205 + 40, (526 - 108) // 2 + 70 + 15)
ABOUT_OK = ((609 - 327) // 2 + 236 + 40, (526 - 250) // 2 + 210 + 15)


def one_exit(s, display, game_path, run):
    game = s.start_game(game_path)
    main = wait_for("the main window", lambda: display.find(desktop.CAPTION))[0]
    x, y, _, _ = display.geometry(main)
    wait_for("the board", lambda: desktop.board_on_screen(display.screenshot()), 60, 0.1)

    def press(point):
        s.xdotool("mousemove", x + point[0] - 3, y + point[1] - 2, "mousemove", x + point[0],
                  y + point[1], "click", "1", "mousemove", x + point[0] + 4, y + point[1] + 3)

    def dialog_of_width(width):
        return [w for w in display.find("Vantora -- Вантора") if display.geometry(w)[2] == width]

    press(EXIT_BUTTON)
    wait_for("the quit question", lambda: dialog_of_width(377))
    press(QUESTION_OK)
    wait_for("the about box", lambda: dialog_of_width(327))
    # The pointer goes on moving while the box closes and the game ends.
    mover = subprocess.Popen(["sh", "-c", "for i in $(seq 40); do xdotool mousemove_relative "
                              "-- 3 2 mousemove_relative -- -3 -2; done"], env=s.env)
    press(ABOUT_OK)
    end = time.monotonic() + 60
    while game.poll() is None and time.monotonic() < end:
        time.sleep(0.05)
    mover.wait()
    log = s.read_log("game")
    if game.poll() is None:
        fail("run %d: the game did not end after the confirmed exit:\n%s" % (run, log))
    if game.returncode != 0 or "X Error" in log:
        fail("run %d: the game ended with status %d:\n%s" % (run, game.returncode, log))


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit("usage: exit_test.py GAME [RUNS]")
    runs = int(sys.argv[2]) if len(sys.argv) == 3 else 40
    desktop.need("Xvfb", "xdotool")
    with desktop.Session("exit") as s:
        display = s.start_xvfb()
        started = time.monotonic()
        for run in range(1, runs + 1):
            one_exit(s, display, sys.argv[1], run)
        print("%d confirmed exits, each with status 0 and no X error (%.0f s)"
              % (runs, time.monotonic() - started))


if __name__ == "__main__":
    main()
