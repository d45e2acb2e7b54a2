"""The game's windows under a window manager (openbox in Xvfb):

- the main window cannot be resized or maximised, not even when asked through the desktop;
- the quit question, each time it shows, stands centred over the main window where the player
  has moved it, above it (also
  after a click on the main window), out of the taskbar and the pager, unresizable, and owned
  by the main window; when it closes, the keyboard is back with the main window;
- the help's message (F1 with no opener) stands centred over the main window, owned by it, with
  the keyboard, and gives the keyboard back when it closes.

Usage: window_manager_test.py GAME
"""
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import desktop  # noqa: E402
from desktop import fail, wait_for  # noqa: E402

QUESTION_WIDTH = 377
SIZE_ACTIONS = {"_NET_WM_ACTION_RESIZE", "_NET_WM_ACTION_MAXIMIZE_HORZ",
                "_NET_WM_ACTION_MAXIMIZE_VERT"}


def check_fixed(display, window, what):
    actions = set(display.prop(window, "_NET_WM_ALLOWED_ACTIONS", "atoms") or [])
    if not actions:
        fail("%s: the window manager lists no actions" % what)
    if actions & SIZE_ACTIONS:
        fail("%s can be %s" % (what, ", ".join(sorted(actions & SIZE_ACTIONS))))


def stacked_above(display, upper, lower):
    order = display.children()
    return order.index(display.toplevel(upper)) > order.index(display.toplevel(lower))


def focus_in(display, window):
    f = display.focus()
    return f == window or display.toplevel(f) == display.toplevel(window)


def keys_reach_main(s, display, main, what):
    """F4 shows the records over the board, F4 again hides them: the main window has the keys."""
    x, y, w, h = display.geometry(main)
    before = display.screenshot()

    def changed():
        now = display.screenshot()
        return any(now.at(i, j) != before.at(i, j)
                   for j in range(y + 40, y + h - 40, 7) for i in range(x + 40, x + 500, 7))
    s.xdotool("key", "F4")
    wait_for("the keys back in the main window " + what, changed)
    s.xdotool("key", "F4")
    wait_for("the records to hide again", lambda: not changed())


def question(display):
    return [w for w in display.find("Vantora -- Вантора")
            if display.geometry(w)[2] == QUESTION_WIDTH]


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: window_manager_test.py GAME")
    desktop.need("Xvfb", "openbox", "xdotool", "wmctrl")
    with desktop.Session("window-manager") as s:
        display = s.start_xvfb()
        s.start_openbox(display)
        empty = os.path.join(s.work, "no-opener")
        os.mkdir(empty)
        game = s.start_game(sys.argv[1], env={"PATH": empty})
        main = wait_for("the main window", lambda: display.find(desktop.CAPTION))[0]
        wait_for("the board", lambda: desktop.board_on_screen(display.screenshot()), 60, 0.1)
        wait_for("the keyboard in the main window", lambda: focus_in(display, main))
        m = display.geometry(main)

        check_fixed(display, main, "the main window")
        subprocess.run(["wmctrl", "-i", "-r", str(main), "-b",
                        "add,maximized_vert,maximized_horz"], env=s.env, check=True)
        subprocess.run(["wmctrl", "-i", "-r", str(main), "-e", "0,-1,-1,900,700"], env=s.env,
                       check=True)
        time.sleep(1)
        if display.geometry(main)[2:] != (609, 526):
            fail("the main window was resized to %s" % (display.geometry(main)[2:],))
        # The player moves the window off the screen's centre; the dialogs follow it.
        subprocess.run(["wmctrl", "-i", "-r", str(main), "-e", "0,40,60,-1,-1"], env=s.env,
                       check=True)
        m = wait_for("the main window to move", lambda: (
            lambda g: g if g[0] < 100 else None)(display.geometry(main)))

        for showing in (1, 2):
            what = "the quit question (showing %d)" % showing
            s.xdotool("key", "Escape")
            q = wait_for(what, lambda: question(display))[0]
            g = display.geometry(q)
            dx = (g[0] + g[2] / 2) - (m[0] + m[2] / 2)
            dy = (g[1] + g[3] / 2) - (m[1] + m[3] / 2)
            if abs(dx) > 2 or abs(dy) > 2:
                fail("%s is off the main window's centre by %+d, %+d" % (what, dx, dy))
            if display.prop(q, "WM_TRANSIENT_FOR") != [main]:
                fail("%s is not owned by the main window" % what)
            state = set(display.prop(q, "_NET_WM_STATE", "atoms") or [])
            if not {"_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER"} <= state:
                fail("%s is in the taskbar or the pager: %s" % (what, sorted(state)))
            check_fixed(display, q, what)
            if not stacked_above(display, q, main):
                fail("%s is below the main window" % what)
            s.xdotool("mousemove", m[0] + 30, m[1] + 30, "click", "1")
            time.sleep(0.5)
            if not stacked_above(display, q, main):
                fail("%s went below the main window after a click on it" % what)
            s.xdotool("key", "Escape")  # Cancel
            wait_for(what + " to close", lambda: not question(display))
            wait_for("the keyboard back in the main window after " + what,
                     lambda: focus_in(display, main))
            keys_reach_main(s, display, main, "after " + what)

        # F1 with no opener: the game's message, over the main window and owned by it.
        icon = desktop.message_icon(sys.argv[1])
        s.xdotool("key", "F1")
        b = wait_for("the help's message over the main window",
                     lambda: desktop.message_over(display, icon, m))
        box = [w for w in display.find("Vantora -- Вантора")
               if display.geometry(w)[2] not in (QUESTION_WIDTH,)][0]
        g = display.geometry(box)
        if abs((g[0] + g[2] / 2) - (m[0] + m[2] / 2)) > 2 or abs((g[1] + g[3] / 2) - (m[1] + m[3] / 2)) > 2:
            fail("the message %s is not centred over the main window %s" % (g, m))
        if display.prop(box, "WM_TRANSIENT_FOR") != [main]:
            fail("the message is not owned by the main window")
        wait_for("the keyboard in the message", lambda: focus_in(display, box))
        s.xdotool("key", "Return")
        wait_for("the message to close", lambda: desktop.find_on_screen(display, icon) is None)
        wait_for("the keyboard back in the main window after the message",
                 lambda: focus_in(display, main))
        keys_reach_main(s, display, main, "after the message")

        s.quit_game(game)
        print("openbox: main window %s fixed; question centred, owned, above, off the taskbar, "
              "twice; message %s centred, owned; keyboard back each time" % (m, g))


if __name__ == "__main__":
    main()
