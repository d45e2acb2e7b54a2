"""The game on a Wayland desktop (weston, nested in Xvfb), in the two ways a session offers it:

- Wayland and XWayland both: the game takes X through XWayland. Its main window is an X window
  that weston's frame does not offer to maximise and that keeps its size when maximised all the
  same; the quit question is owned by it.
- Wayland alone: the game draws on Wayland itself. Its window shows, the mouse and the keys
  reach it and its dialogs, a dialog stays above its owner, F1 reaches the address opener.

Both end with the confirmed exit, status 0.

In both the main window's pixels must be on the screen. Usage: weston_test.py GAME
"""
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import desktop  # noqa: E402
from desktop import fail, wait_for  # noqa: E402

# Client coordinates of what the checks press; the board's lane blocks begin one pixel inside
# the board's image at (8, 8).
LOGO = (564, 500)
BOARD_FIRST_PIXEL = 9


def changed_box(before, after):
    """The box of all pixels that differ, or None."""
    box = None
    for y in range(0, before.height, 2):
        row_b = before.pixels[y * before.stride:y * before.stride + before.width]
        row_a = after.pixels[y * after.stride:y * after.stride + after.width]
        if row_b == row_a:
            continue
        xs = [x for x in range(0, before.width, 2) if row_b[x] != row_a[x]]
        if not xs:
            continue
        box = (xs[0], y, xs[-1], y) if box is None else (min(box[0], xs[0]), box[1],
                                                          max(box[2], xs[-1]), y)
    return box


def settle(display, what, timeout=60.0):
    """A picture of the screen once two in a row agree: the compositor has drawn what it got."""
    previous = [display.screenshot()]

    def steady():
        now = display.screenshot()
        same = now.pixels == previous[0].pixels
        previous[0] = now
        return now if same else None
    return wait_for(what, steady, timeout, step=0.2)


def press_until(session, key, what, done, display=None, tries=10):
    """Presses `key` until `done()`, waiting a few seconds after each press. After a dialog
    closes, weston's X window manager hands the keyboard back to the main window only after
    about two seconds; a key pressed meanwhile is lost."""
    for _ in range(tries):
        session.xdotool("key", key, display=display)
        end = time.monotonic() + 4
        while time.monotonic() < end:
            if done():
                return
            time.sleep(0.1)
    fail("%s never came with %s" % (what, key))


def exit_through_dialogs(session, game, question_shown, about_shown, display=None):
    """Escape, OK in the quit question, Enter in the about box: the game must end with 0."""
    press_until(session, "Escape", "the quit question", question_shown, display)
    press_until(session, "Return", "the about box", about_shown, display)
    press_until(session, "Return", "the end of the game", lambda: game.poll() is not None,
                display)
    if game.returncode != 0:
        fail("the game ended with status %d:\n%s" % (game.returncode, session.read_log("game")))


def point_at(s, point):
    """Moves the pointer there through weston's output window. The pointer first leaves the
    output (weston's X11 backend takes the pointer's place from its entering the window)."""
    s.xdotool("mousemove", 1270, 1010)
    time.sleep(0.2)
    s.xdotool("mousemove", point[0], point[1])
    time.sleep(0.3)


def region_of(picture, box, pointer):
    """The box's pixels, less those near the pointer, which the compositor draws itself."""
    x0, y0, x1, y1 = box
    return [picture.at(x, y) for y in range(y0, y1 + 1, 3) for x in range(x0, x1 + 1, 3)
            if abs(x - pointer[0]) > 40 or abs(y - pointer[1]) > 40]


def kept_above(s, screen, dialog_box, pointer, main_point, what):
    """A click on the main window leaves the dialog on top: its pixels stay as they were."""
    before = region_of(screen.screenshot(), dialog_box, pointer)
    point_at(s, main_point)
    s.xdotool("click", "1")
    time.sleep(0.7)
    if region_of(screen.screenshot(), dialog_box, pointer) != before:
        fail(what + " went below the main window after a click on it")


def dialog_on_screen(picture, width, height):
    """The box of a dialog of the game: its raised bevel's white top edge, `width` long."""
    white = 0xFFFFFF
    for y in range(picture.height):
        row = picture.pixels[y * picture.stride:y * picture.stride + picture.width]
        run = 0
        for x, v in enumerate(row):
            run = run + 1 if v & 0xFFFFFF == white else 0
            if run == width - 1:  # the bevel's top row ends a pixel short of the right edge
                x0 = x - run + 1
                if picture.at(x0, y + 1) == white:
                    return (x0, y, x0 + width - 1, y + height - 1)
    return None


def with_xwayland(game_path):
    with desktop.Session("weston-xwayland") as s:
        screen = s.start_xvfb()
        xwayland_name = s.start_weston(xwayland=True)
        game = s.start_game(game_path)
        board = wait_for("the board on the screen (XWayland)",
                         lambda: desktop.board_on_screen(screen.screenshot()), 120, 0.2)
        xwayland = s.open_display(xwayland_name)
        mains = xwayland.find(desktop.CAPTION)
        if not mains:
            fail("the game's window is not an X window on XWayland " + xwayland_name)
        main = mains[0]
        # weston's frame offers maximising unless the window says it has one size.
        hints = xwayland.prop(main, "_MOTIF_WM_HINTS") or [0, 0, 1]
        if hints[2] & 0x1 or hints[2] & 0x40 or not hints[0] & 0x2:
            fail("the main window lets weston's frame offer maximising: %s" % hints)
        # Input goes to XWayland here: weston's X11 backend follows the pointer of its X server
        # badly while XWayland runs, and XWayland hands clicks on frames to weston's window
        # manager all the same. A double click on the title bar maximises whatever the hints
        # say; the game keeps its size.
        frame = xwayland.geometry(xwayland.toplevel(main))
        inside = xwayland.geometry(main)
        title = (inside[0] + inside[2] // 2, (frame[1] + inside[1]) // 2 + 16)
        s.xdotool("mousemove", title[0], title[1], "click", "--repeat", "2", "--delay", "60", "1",
                  display=xwayland_name)
        time.sleep(1)
        if xwayland.geometry(main)[2:] != (609, 526):
            fail("the main window took the size %s" % (xwayland.geometry(main)[2:],))
        board = wait_for("the board after the double click",
                         lambda: desktop.board_on_screen(screen.screenshot()), 60, 0.2)

        def dialog(width):
            return [w for w in xwayland.find("Vantora -- Вантора")
                    if xwayland.geometry(w)[2] == width]

        # The quit question is owned by the main window, which weston's window manager makes
        # its parent: weston keeps it above the main window.
        press_until(s, "Escape", "the quit question", lambda: dialog(377), xwayland_name)
        if xwayland.prop(dialog(377)[0], "WM_TRANSIENT_FOR") != [main]:
            fail("the quit question is not owned by the main window")
        s.xdotool("key", "Escape", display=xwayland_name)  # Cancel: back to the game
        wait_for("the quit question to close", lambda: not dialog(377))
        exit_through_dialogs(s, game, lambda: dialog(377), lambda: dialog(327), xwayland_name)
        print("XWayland: board at %s, an X window without maximising; question owned by it"
              % (board,))


def wayland_only(game_path):
    with desktop.Session("weston-wayland") as s:
        screen = s.start_xvfb()
        s.start_weston(xwayland=False)
        # F1's opener: records what it was given.
        bin_dir = os.path.join(s.work, "bin")
        os.mkdir(bin_dir)
        record = os.path.join(s.work, "opened")
        with open(os.path.join(bin_dir, "xdg-open"), "w") as f:
            f.write('#!/bin/sh\nprintf "%%s\\n" "$#" "$@" > "%s.tmp"\nmv "%s.tmp" "%s"\n'
                    % (record, record, record))
        os.chmod(os.path.join(bin_dir, "xdg-open"), 0o755)
        game = s.start_game(game_path, env={"PATH": bin_dir + ":" + os.environ["PATH"]})
        board = wait_for("the board on the screen (Wayland)",
                         lambda: desktop.board_on_screen(screen.screenshot()), 120, 0.2)
        origin = (board[0] - BOARD_FIRST_PIXEL, board[1] - BOARD_FIRST_PIXEL)
        before = settle(screen, "a still screen")

        # The mouse: a click on the maker's logo opens the about box, which weston places and
        # keeps above the main window, its owner.
        point_at(s, (origin[0] + LOGO[0], origin[1] + LOGO[1]))
        s.xdotool("click", "1")
        box = wait_for("the about box",
                       lambda: dialog_on_screen(screen.screenshot(), 327, 250))
        settle(screen, "the about box drawn")
        kept_above(s, screen, box, (origin[0] + LOGO[0], origin[1] + LOGO[1]),
                   (origin[0] + 12, origin[1] + 12), "the about box")
        # The keys: Enter closes the box, and the screen is as before.
        s.xdotool("key", "Return")
        wait_for("the about box to close",
                 lambda: dialog_on_screen(screen.screenshot(), 327, 250) is None, 60, 0.2)

        # weston gives the keyboard to no window when a dialog closes (a bare SDL program fares
        # the same); its player clicks the main window to type again.
        point_at(s, (origin[0] + 12, origin[1] + 12))
        s.xdotool("click", "1")
        # F1 reaches the opener with the page's address as its one argument.
        press_until(s, "F1", "the help opener", lambda: os.path.exists(record))
        opened = open(record).read()
        lines = opened.splitlines()
        if lines[0] != "1" or not lines[1].startswith("file://") or \
                not lines[1].endswith("/help/0.html"):
            fail("the opener was given %r" % lines)

        exit_through_dialogs(
            s, game, lambda: dialog_on_screen(screen.screenshot(), 377, 108),
            lambda: dialog_on_screen(screen.screenshot(), 327, 250))
        print("Wayland: board at %s, about box at %s, opener given %s" % (board, box, lines[1]))


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: weston_test.py GAME")
    desktop.need("Xvfb", "weston", "Xwayland", "xdotool")
    with_xwayland(sys.argv[1])
    wayland_only(sys.argv[1])


if __name__ == "__main__":
    main()
