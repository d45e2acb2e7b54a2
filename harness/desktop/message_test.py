"""The game's own message window on the desktops players run, under LANG=C: without a sound
device, with no program on PATH to open the help, and saving over a folder named NAME.sav,

- under a plain X server (Xvfb) with no window manager,
- with a window manager (openbox),
- in weston with XWayland, and in weston alone (Wayland),

each fails unless the message window's pixels are on the screen over the main window and Enter
closes it. Under the plain X server a SIGTERM while a message shows also ends the game at once,
with status 0 and none of its windows left.

Usage: message_test.py GAME
"""
import os
import signal
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import desktop  # noqa: E402
import weston_test  # noqa: E402
from desktop import fail, wait_for  # noqa: E402

NO_SOUND = {"SDL_AUDIODRIVER": "none-such"}  # a sound library with no device to open
C_LOCALE = {"LANG": "C", "LC_ALL": "C"}
FILE_DIALOG_WIDTH, FILE_DIALOG_HEIGHT = 331, 429


class Game:
    """The game in a session, and where its main window is on the screen being read."""

    def __init__(self, s, screen, game_path, env, x_display=None, wayland=False):
        self.s, self.screen, self.wayland = s, screen, wayland
        self.x_display = x_display  # the X server its windows are on (XWayland's or the session's)
        self.icon = desktop.message_icon(game_path)
        self.logo = desktop.game_picture(game_path, "tform1_image1.png")
        self.proc = s.start_game(game_path, env=dict(C_LOCALE, **env))
        self.area = wait_for("the main window on the screen",
                             lambda: desktop.main_window_area(screen, self.logo), 120, 0.2)
        self.x = s.open_display(x_display) if x_display else None
        if wayland:
            # weston gives the keyboard to a window the player clicks: a corner of the board,
            # where a click does nothing (nor over a message).
            self.click(12, 12)
        elif self.x is not None:
            # weston's X window manager hands a new window the keyboard a moment after it maps;
            # a key pressed before is lost.
            self.wait_for_keyboard(desktop.CAPTION, None, "the main window")

    def wait_for_keyboard(self, title, width, what):
        """Until the window of `title` (and `width`) on XWayland has the keyboard."""
        def focused():
            f = self.x.focus()
            for w in self.x.find(title):
                if width is not None and self.x.geometry(w)[2] != width:
                    continue
                if f == w or self.x.toplevel(f) == self.x.toplevel(w):
                    return True
            return False
        wait_for("the keyboard in " + what, focused, 60, 0.1)

    def click(self, x, y):
        self.s.xdotool("mousemove", 1270, 1010)
        time.sleep(0.2)
        self.s.xdotool("mousemove", self.area[0] + x, self.area[1] + y, "click", "1")
        time.sleep(0.3)

    def key(self, *keys):
        for k in keys:
            self.s.xdotool("key", k, display=self.x_display)
            time.sleep(0.15)

    def message_shown(self, what):
        """Where the message's icon shows over the main window, wherever that is now (a
        compositor may have moved it since it first showed)."""
        end = time.monotonic() + 60
        while time.monotonic() < end:
            area = desktop.main_window_area(self.screen, self.logo) or self.area
            at = desktop.message_over(self.screen, self.icon, area)
            if at is not None:
                self.area = area
                return at
            time.sleep(0.2)
        fail("%s: no message window over the main window at %s; its icon is at %s" %
             (what, area, desktop.find_on_screen(self.screen, self.icon)))

    def closes_with_enter(self, what):
        """Enter closes the message. weston's X window manager hands the keyboard back to the main
        window some two seconds after a dialog (the file dialog) closes, and drops what is typed
        meanwhile: there the player presses again. weston alone gives it to no window at all: there
        the player clicks the game first (beside the message, where a click does nothing)."""
        for _ in range(10 if self.x_display else 1):
            if self.wayland:
                self.click(12, 12)
            self.key("Return")
            end = time.monotonic() + (4 if self.x_display else 60)
            while time.monotonic() < end:
                if desktop.find_on_screen(self.screen, self.icon) is None:
                    return
                time.sleep(0.2)
        fail(what + ": the message did not close with Enter")

    def quit(self):
        if self.wayland:
            # weston hands the keyboard to nobody as a dialog closes; the player clicks.
            for key in ("Escape", "Return", "Return"):
                self.click(12, 12)
                self.key(key)
                time.sleep(0.8)
        else:
            for key in ("Escape", "Return", "Return"):
                self.key(key)
                time.sleep(0.5)
        end = time.monotonic() + 60
        while self.proc.poll() is None and time.monotonic() < end:
            time.sleep(0.05)
        if self.proc.returncode != 0:
            fail("the game ended with %s:\n%s" % (self.proc.returncode, self.s.read_log("game")))


def no_sound(s, screen, game_path, **where):
    g = Game(s, screen, game_path, NO_SOUND, **where)
    at = g.message_shown("no sound device")
    g.closes_with_enter("no sound device")
    g.quit()
    return at


def no_opener(s, screen, game_path, **where):
    empty = os.path.join(s.work, "no-opener")
    os.makedirs(empty, exist_ok=True)
    g = Game(s, screen, game_path, {"PATH": empty}, **where)
    g.key("F1")
    if g.wayland:
        # A loaded compositor may hand the keyboard over only after the click: press again.
        for _ in range(5):
            if desktop.find_on_screen(screen, g.icon) is not None:
                break
            time.sleep(3)
            g.click(12, 12)
            g.key("F1")
    at = g.message_shown("F1 with no opener")
    g.closes_with_enter("F1 with no opener")
    g.quit()
    return at


def save_over_folder(s, screen, game_path, **where):
    folder = os.path.join(s.work, "data", "vantora", "taken.sav")
    os.makedirs(folder, exist_ok=True)
    g = Game(s, screen, game_path, {}, **where)
    g.key("F2")
    time.sleep(1)
    if g.x is not None:
        g.wait_for_keyboard("Vantora -- Вантора", FILE_DIALOG_WIDTH, "the file dialog")
    elif g.wayland:
        wait_for("the file dialog", lambda: weston_test.dialog_on_screen(
            screen.screenshot(), FILE_DIALOG_WIDTH, FILE_DIALOG_HEIGHT), 60, 0.2)
        time.sleep(0.5)
    g.s.xdotool("type", "--delay", "80", "taken", display=g.x_display)
    time.sleep(0.3)
    g.key("Return")
    at = g.message_shown("a save over a folder")
    g.closes_with_enter("a save over a folder")
    if not os.path.isdir(folder):
        fail("the folder in the way was touched")
    g.quit()
    return at


def sigterm_while_shown(s, screen, game_path):
    g = Game(s, screen, game_path, NO_SOUND)
    g.message_shown("SIGTERM")
    g.proc.send_signal(signal.SIGTERM)
    try:
        g.proc.wait(timeout=10)
    except Exception:
        fail("the game did not end within 10 s of SIGTERM while a message showed")
    if g.proc.returncode != 0:
        fail("SIGTERM while a message showed ended the game with %s" % g.proc.returncode)
    wait_for("the game's windows to go", lambda: not screen.find("Vantora -- Вантора")
             and not screen.find(desktop.CAPTION), 10)


def every_case(s, screen, game_path, name, **where):
    places = [f(s, screen, game_path, **where) for f in (no_sound, no_opener, save_over_folder)]
    print("%s: the messages stood over the main window at %s and closed with Enter"
          % (name, places))


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: message_test.py GAME")
    desktop.need("Xvfb", "openbox", "weston", "Xwayland", "xdotool")
    game_path = sys.argv[1]
    with desktop.Session("message-x") as s:
        screen = s.start_xvfb()
        every_case(s, screen, game_path, "X without a window manager")
        sigterm_while_shown(s, screen, game_path)
        print("X: SIGTERM while a message showed ended the game with 0, its windows gone")
    with desktop.Session("message-openbox") as s:
        screen = s.start_xvfb()
        s.start_openbox(screen)
        every_case(s, screen, game_path, "openbox")
    with desktop.Session("message-xwayland") as s:
        screen = s.start_xvfb()
        xwayland = s.start_weston(xwayland=True)
        every_case(s, screen, game_path, "weston with XWayland", x_display=xwayland)
    with desktop.Session("message-wayland") as s:
        screen = s.start_xvfb()
        s.start_weston(xwayland=False)
        every_case(s, screen, game_path, "weston alone", wayland=True)


if __name__ == "__main__":
    main()
