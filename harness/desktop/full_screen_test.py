"""The game in full screen on the desktops players run: an X server alone (Xvfb) and with a
window manager (openbox), weston with XWayland and weston alone, each with a 1920 x 1080 screen.

- F11 puts the game over the whole screen at scale 2, its window's pixels (the board's blocks,
  the maker's logo) centred on black, and the options dialog (F5) shows within it at its usual place relative to the main window, also
  at scale 2; on X it is no window of its own meanwhile.
- F11 with the dialog open puts the window back where it was, the dialog over it as before; F11
  again takes both into full screen once more, and a click on the maker's logo there opens the
  about box, drawn within the main window.
- The choice is stored at the confirmed exit: the next start is in full screen.
- On X, every window of the game has a title every tool reads: WM_NAME decodes to the title in
  _NET_WM_NAME.

The pictures are found on the screen by matching the game's own pictures, each pixel repeated at
the scale. Usage: full_screen_test.py GAME
"""
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import desktop  # noqa: E402
from desktop import fail, wait_for  # noqa: E402

SCREEN = (1920, 1080)
WINDOW = (609, 526)
FULL_SCALE = 2
# FullScreenPresentation for the screen: the largest whole scale, centred.
ORIGIN = ((SCREEN[0] - WINDOW[0] * FULL_SCALE) // 2, (SCREEN[1] - WINDOW[1] * FULL_SCALE) // 2)
LOGO_AT = desktop.MAKER_LOGO_AT
# The options dialog's title picture, in the main window: the dialog (404 x 357) centred over it,
# the picture at (2, 2) of the dialog.
TITLE_AT = ((WINDOW[0] - 404) // 2 + 2, (WINDOW[1] - 357) // 2 + 2)
DIALOG_CAPTION = "Vantora -- Вантора"


def found(display, picture, scale, at):
    """Whether `picture` shows at `at` of the screen, presented at `scale`."""
    return desktop.find_on_screen(display, picture, scale) == at


def in_full_screen(at):
    return (ORIGIN[0] + FULL_SCALE * at[0], ORIGIN[1] + FULL_SCALE * at[1])


def check_titles(display, what, least):
    """Every window of the game: WM_NAME as any tool decodes it is the title of _NET_WM_NAME.
    A dialog's window is made when it first shows: `least` is how many there are by then."""
    seen = 0
    for window in display.all_windows():
        wide = display.prop(window, "_NET_WM_NAME")
        if not wide or not wide.startswith("Vantora -"):
            continue
        seen += 1
        old = display.text(window, "WM_NAME")
        if old is None or old[1] != wide:
            fail("%s: WM_NAME of %s reads %r, not %r" % (what, hex(window), old, wide))
        if old[0] != "COMPOUND_TEXT":
            fail("%s: WM_NAME of %s is %s" % (what, hex(window), old[0]))
    if seen < least:
        fail("%s: only %d windows of the game have a title" % (what, seen))


def play(s, game_path, screen, xdo, x_display=None, places_dialogs=True, away=None):
    """One desktop: `screen` is read for pixels, `xdo` runs xdotool where the game takes its
    input, `x_display` is the X server the game's windows are on (None on Wayland). Where the
    compositor places each window (`places_dialogs` false), a dialog in a window is not where
    the game asks and the keyboard comes back late when it closes: there the dialogs are opened
    only in full screen. The pointer goes `away` (by default the screen's far corner) before
    it moves to what it clicks. Returns what it saw."""
    logo = desktop.game_picture(game_path, "tform1_image1.png")
    title = desktop.game_picture(game_path, "topt_opt_r1.png")
    about = desktop.game_picture(game_path, "tab_image1.png")
    settings = os.path.join(s.work, "config", "vantora", "settings")

    def keys(key):
        xdo("key", key)

    game = s.start_game(game_path)
    main_at = wait_for("the main window", lambda: desktop.find_on_screen(screen, logo), 120, 0.2)
    main_at = (main_at[0] - LOGO_AT[0], main_at[1] - LOGO_AT[1])
    logo_in_window = (main_at[0] + LOGO_AT[0], main_at[1] + LOGO_AT[1])
    title_in_window = (main_at[0] + TITLE_AT[0], main_at[1] + TITLE_AT[1])
    if x_display is not None:
        check_titles(x_display, "at the start", 1)
    if places_dialogs:
        keys("F5")
        wait_for("the options dialog centred over the main window",
                 lambda: found(screen, title, 1, title_in_window))
        keys("Escape")
        wait_for("the options dialog to close",
                 lambda: desktop.find_on_screen(screen, title) is None)

    keys("F11")
    wait_for("the main window in full screen at scale %d at %s" % (FULL_SCALE, ORIGIN),
             lambda: found(screen, logo, FULL_SCALE, in_full_screen(LOGO_AT)))
    # The board's blocks at the same scale: their flat faces begin six pixels inside the first
    # cells, which lie at (8, 8).
    counts, box = screen.screenshot().find(desktop.FIRST_GAME_FACES)
    if box is None or (box[0], box[1]) != in_full_screen((14, 14)) or \
            not 440 * FULL_SCALE <= box[2] - box[0] + 1 <= 520 * FULL_SCALE:
        fail("the board's blocks in full screen span %s, not from %s at scale %d"
             % (box, in_full_screen((14, 14)), FULL_SCALE))
    # Black beside the game, on a row of its middle (the compositor's pointer may be at the top).
    row = screen.screenshot().region(40, SCREEN[1] // 2, ORIGIN[0] - 40, 1)
    if any(row):
        fail("the screen is not black left of the game: %s" % sorted(set(row)))
    keys("F5")
    wait_for("the options dialog within the main window at scale %d" % FULL_SCALE,
             lambda: found(screen, title, FULL_SCALE, in_full_screen(TITLE_AT)))
    if x_display is not None and any(x_display.geometry(w)[2] == 404
                                     for w in x_display.find(DIALOG_CAPTION)):
        fail("the options dialog is a window of its own in full screen")
    if places_dialogs:
        # Back into the window, the dialog still open, and into full screen again.
        keys("F11")
        wait_for("the main window back at %s" % (main_at,),
                 lambda: found(screen, logo, 1, logo_in_window))
        wait_for("the options dialog over it again",
                 lambda: found(screen, title, 1, title_in_window))
        keys("F11")
        wait_for("the options dialog within the main window again",
                 lambda: found(screen, title, FULL_SCALE, in_full_screen(TITLE_AT)))
    keys("Escape")
    wait_for("the options dialog to close in full screen",
             lambda: desktop.find_on_screen(screen, title, FULL_SCALE) is None)

    # The pointer: the maker's logo opens the about box, drawn within the main window.
    point = in_full_screen((LOGO_AT[0] + 40, LOGO_AT[1] + 25))
    xdo("mousemove", *(away or (SCREEN[0] - 1, SCREEN[1] - 1)))
    time.sleep(0.2)
    xdo("mousemove", point[0], point[1])
    time.sleep(0.3)
    xdo("click", "1")
    box = wait_for("the about box after a click in full screen",
                   lambda: desktop.find_on_screen(screen, about, FULL_SCALE))
    if not (ORIGIN[0] <= box[0] < ORIGIN[0] + WINDOW[0] * FULL_SCALE and
            ORIGIN[1] <= box[1] < ORIGIN[1] + WINDOW[1] * FULL_SCALE):
        fail("the about box at %s is outside the main window" % (box,))
    keys("Return")
    wait_for("the about box to close",
             lambda: desktop.find_on_screen(screen, about, FULL_SCALE) is None)
    # Off the logo, where a compositor draws the pointer into the screen's pixels, and into the
    # black above the game, still over the compositor's window that takes the keys.
    xdo("mousemove", SCREEN[0] // 2, 2)
    if x_display is not None:
        # The main window's, and the options dialog's once it showed as a window of its own.
        check_titles(x_display, "in full screen", 2 if places_dialogs else 1)
    if not places_dialogs:
        # The compositor puts the window where it likes, maybe partly off the screen: it is
        # enough that the game no longer covers the screen.
        keys("F11")
        wait_for("the main window back in its window",
                 lambda: not found(screen, logo, FULL_SCALE, in_full_screen(LOGO_AT)) and
                 any(screen.screenshot().region(40, SCREEN[1] // 2, ORIGIN[0] - 40, 1)))
        settle(screen, "the compositor done with the window")
        keys("F11")
        wait_for("the main window in full screen again",
                 lambda: found(screen, logo, FULL_SCALE, in_full_screen(LOGO_AT)))

    quit_game(s, game, keys)
    if "FullScreen=1\n" not in open(settings).read():
        fail("the settings do not keep full screen:\n" + open(settings).read())

    # The next start is in full screen.
    game = s.start_game(game_path)
    wait_for("the next start in full screen",
             lambda: found(screen, logo, FULL_SCALE, in_full_screen(LOGO_AT)), 120, 0.2)
    quit_game(s, game, keys)
    return main_at, box


def settle(screen, what):
    """Waits for two pictures of the screen in a row to agree."""
    previous = [None]

    def steady():
        now = screen.raw_screen()
        same = now == previous[0]
        previous[0] = now
        return same
    wait_for(what, steady, step=0.3)


def quit_game(s, game, keys):
    """Escape, OK to the quit question, OK in the about box: the game ends with status 0."""
    for key in ("Escape", "Return", "Return"):
        keys(key)
        time.sleep(0.6)
    end = time.monotonic() + 60
    while game.poll() is None and time.monotonic() < end:
        time.sleep(0.05)
    if game.returncode != 0:
        fail("the game ended with %s:\n%s" % (game.returncode, s.read_log("game")))


def on_x(game_path, window_manager):
    what = "openbox" if window_manager else "X alone"
    with desktop.Session("full-screen-x") as s:
        display = s.start_xvfb("%dx%d" % SCREEN)
        if window_manager:
            s.start_openbox(display)
        seen = play(s, game_path, display, s.xdotool, display)
        print("%s: window at %s; full screen at scale %d from %s, the dialogs within; about box "
              "at %s" % (what, seen[0], FULL_SCALE, ORIGIN, seen[1]))


def on_weston(game_path, xwayland):
    what = "XWayland" if xwayland else "Wayland"
    with desktop.Session("full-screen-weston") as s:
        # Rows below weston's output, where the pointer leaves it: weston's X11 backend takes the
        # pointer's place from its entering the output's window.
        display = s.start_xvfb("%dx%d" % (SCREEN[0], SCREEN[1] + 120))
        xwayland_name = s.start_weston(xwayland=xwayland, size=SCREEN)
        if xwayland:
            # Input through XWayland: weston's X11 backend follows its own X server's pointer
            # badly while XWayland runs.
            seen = play(s, game_path, display,
                        lambda *args: s.xdotool(*args, display=xwayland_name),
                        s.open_display(xwayland_name), places_dialogs=False)
        else:
            seen = play(s, game_path, display, s.xdotool, places_dialogs=False,
                        away=(SCREEN[0] // 2, SCREEN[1] + 60))
        print("%s: window at %s; full screen at scale %d from %s, the dialogs within; about box "
              "at %s" % (what, seen[0], FULL_SCALE, ORIGIN, seen[1]))


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: full_screen_test.py GAME")
    desktop.need("Xvfb", "openbox", "weston", "Xwayland", "xdotool")
    on_x(sys.argv[1], window_manager=False)
    on_x(sys.argv[1], window_manager=True)
    on_weston(sys.argv[1], xwayland=True)
    on_weston(sys.argv[1], xwayland=False)


if __name__ == "__main__":
    main()
