"""Figures for people, not CI: the game against bare windows on each desktop it meets.

On a plain X server (Xvfb), X through XWayland under weston and weston's Wayland alone, all three
running at once, rounds that each start in turn on every desktop the game, a bare SDL window
without OpenGL (SDL's own window surface) and the toolkit's bare window: the time from process
start until the window's pixels are on the screen, and the resident memory one second later, as
the median, least and most of the rounds; then the ratios the game is held to. Then, on
PulseAudio and on PipeWire (null sinks), the whole machine idle: the server with the game closed,
and the server and every thread of the game with the game open and idle after a sound, over
10 s; and a button's press to its click on the sink's monitor, with the sound device held and
after it let go.

Usage: measure_desktops.py BUILD_DIR [RUNS] [--sound]   (--sound: the sound servers only)
"""
import contextlib
import ctypes
import os
import statistics
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import desktop  # noqa: E402

BARE_FILL = 0xC81E1E  # the bare window's colour
RED_FACE = 0xC00000   # the face of every red block of the board


ROW_STEP = 4  # rows of the screen counted: a look costs 7 ms, not 19, and blurs the time less


def shown(display, colour, least):
    raw = display.raw_screen()
    height = display.attributes(display.root).height
    if not raw or height <= 0:
        return False
    pitch = len(raw) // height
    rows = b"".join(raw[y * pitch:(y + 1) * pitch] for y in range(0, height, ROW_STEP))
    return desktop.count_colour(rows, colour) * ROW_STEP >= least


# On an X server without a window manager every window is centred: there the middle of the
# screen is looked at alone, every half millisecond, which times the first frame to within one.
CENTRE = (256, 184, 512, 400)


def shown_in_centre(display, colour, least):
    x, y, w, h = CENTRE
    image = desktop._x.XGetImage(display.dpy, display.root, x, y, w, h, 0xFFFFFFFF, 2)
    if not image:
        return False
    im = image.contents
    raw = ctypes.string_at(im.data, im.bytes_per_line * im.height)
    desktop._x.XFree(im.data)
    desktop._x.XFree(image)
    return desktop.count_colour(raw, colour) >= least


def one_start(s, display, args, colour, least, env=None, centred=False):
    """(ms to the pixels, MiB resident a second later), or None when it showed nothing."""
    # A compositor may fade the last run's window out: it must be gone before this one starts.
    desktop.wait_for("the last window to go", lambda: not shown(display, colour, least // 10))
    look = shown
    if centred:
        least //= 4  # the middle holds about a quarter of a window
        look = shown_in_centre
    t0 = time.perf_counter()
    proc = s.start_game(args[0], args[1:], env=env)
    while not look(display, colour, least):
        if proc.poll() is not None or time.perf_counter() - t0 > 60:
            proc.kill()
            proc.wait()
            return None
        time.sleep(0.0005 if centred else 0.002)
    seconds = time.perf_counter() - t0
    time.sleep(1.0)
    rss = desktop.resident_kib(proc.pid) / 1024.0
    proc.kill()
    proc.wait()
    return seconds * 1000, rss


def spread(values):
    return "%6.1f (%.1f-%.1f)" % (statistics.median(values), min(values), max(values))


def table(build, runs):
    """The start-up and memory table, interleaved over desktops and programs."""
    game = os.path.join(build, "bin", "vantora")
    bare = os.path.join(build, "bin", "platform_bare_window")
    programs = (
        ("game", [game], RED_FACE, 2000, None),
        ("bare SDL window, no GL", [bare, "--sdl"], BARE_FILL, 100000,
         {"SDL_FRAMEBUFFER_ACCELERATION": "0"}),
        ("toolkit's bare window", [bare], BARE_FILL, 100000, None))
    desktops = ("X (Xvfb)", "XWayland (weston)", "Wayland alone (weston)")
    figures = {(d, p[0]): ([], []) for d in desktops for p in programs}
    with contextlib.ExitStack() as stack:
        sessions = []
        for name, xwayland in zip(desktops, (None, True, False)):
            s = stack.enter_context(desktop.Session("measure-" + name.split()[0].lower()))
            screen = s.start_xvfb(size="1024x768")
            if xwayland is not None:
                s.start_weston(xwayland=xwayland)
            sessions.append((name, s, screen))
        for _ in range(runs):
            for name, s, screen in sessions:
                for program, args, colour, least, env in programs:
                    result = one_start(s, screen, args, colour, least, env,
                                       centred=name == desktops[0])
                    if result is not None:
                        figures[(name, program)][0].append(result[0])
                        figures[(name, program)][1].append(result[1])
    print("%-24s %-24s %-24s %s" % ("desktop", "program", "shown (ms)", "resident (MiB)"))
    for d in desktops:
        for p in programs:
            times, rss = figures[(d, p[0])]
            if not times:
                print("%-24s %-24s shows nothing" % (d, p[0]))
                continue
            print("%-24s %-24s %-24s %s" % (d, p[0], spread(times), spread(rss)))

    def median(d, p, k):
        values = figures[(d, p)][k]
        return statistics.median(values) if values else float("nan")
    x, wl, xw = desktops[0], desktops[2], desktops[1]
    floor = programs[1][0]
    print("on X, the game against the bare SDL window: resident %.2f times, shown %.2f times"
          % (median(x, "game", 1) / median(x, floor, 1), median(x, "game", 0) / median(x, floor, 0)))
    print("on Wayland alone, the game against itself on X: resident %.2f times; shown %.0f ms, "
          "through XWayland %.0f ms" % (median(wl, "game", 1) / median(x, "game", 1),
                                        median(wl, "game", 0), median(xw, "game", 0)))


# The middle of the status panel's Records button, in the main window: its press clicks.
RECORDS_BUTTON = (524 + 40, 8 + 380 + 15)


def sound_figures(build, kind, seconds=10.0, presses=5):
    """The whole machine idle on a sound server: its threads with the game closed, and the
    game's and its threads with the game open and idle; then from a button's press to its click
    on the sink's monitor, with the device held and after it let go."""
    name = {"pulse": "PulseAudio", "pipewire": "PipeWire + pipewire-pulse"}[kind]
    with desktop.Session("measure-" + kind) as s:
        display = s.start_xvfb()
        server = desktop.SoundServer(
            s, s.start_pulseaudio() if kind == "pulse" else s.start_pipewire())
        desktop.wait_for("the sink to suspend", lambda: server.sink_state() == "SUSPENDED")
        before = server.threads()
        time.sleep(seconds)
        cpu, runs = desktop.busy_between(before, server.threads())
        print("%-26s game closed, idle %.0f s: server %6.1f ms, %5d wake-ups; sink %s"
              % (name, seconds, cpu, runs, server.sink_state()))

        game = s.start_game(os.path.join(build, "bin", "vantora"),
                            env=dict(server.env, SDL_AUDIODRIVER="pulseaudio"))
        desktop.wait_for("the board", lambda: shown(display, RED_FACE, 2000))
        window = desktop.wait_for("the main window", lambda: display.find(desktop.CAPTION))[0]
        x, y = display.geometry(window)[:2]
        s.xdotool("mousemove", x + RECORDS_BUTTON[0], y + RECORDS_BUTTON[1])
        # A sound (the button's click: the records panel shows), then long enough for the game to
        # let go of the device and the server to suspend the sink, if they do.
        s.xdotool("click", "1")
        time.sleep(12.0)
        game_before, before = desktop.threads_of([game.pid]), server.threads()
        time.sleep(seconds)
        game_after = desktop.threads_of([game.pid])
        game_cpu, game_runs = desktop.busy_between(game_before, game_after)
        cpu, runs = desktop.busy_between(before, server.threads())
        print("%-26s game open,   idle %.0f s after a sound: server %6.1f ms, %5d wake-ups; sink "
              "%s; the game's threads %.1f ms, %d wake-ups" % (
                  name, seconds, cpu, runs, server.sink_state(), game_cpu, game_runs))
        for key, (thread, ns, n) in sorted(game_after.items()):
            was = game_before.get(key, (thread, 0, 0))
            print("%-26s     thread %-16s %6.1f ms, %d wake-ups" % (
                name, thread, (ns - was[1]) / 1e6, n - was[2]))
        s.xdotool("click", "1")  # the records panel goes again

        recording = server.record()
        onsets = {"held": [], "let go": []}
        sound_dir = os.path.join(build, "share", "vantora", "sounds")
        click = desktop.read_wave_left(os.path.join(sound_dir, "buttonclick.wav"))[0]
        for i in range(2 * presses):
            state = "let go" if i % 2 == 0 else "held"
            time.sleep(4.0 if state == "let go" else 0.5)
            pressed = time.monotonic()
            s.xdotool("mousedown", "1")
            def arrived():
                left, times = recording.left(pressed)
                at = desktop.find_sound(left, click)
                return times[at] if at is not None else None
            heard = desktop.wait_for("the click", arrived, timeout=10)
            onsets[state].append((heard - pressed) * 1000)
            s.xdotool("mouseup", "1")  # the records panel shows, or hides again
        recording.stop()
        for state, values in onsets.items():
            print("%-26s press to ButtonClick on the monitor, device %-6s: median %5.1f ms "
                  "(%.1f-%.1f, %d presses)" % (name, state, statistics.median(values),
                                                min(values), max(values), len(values)))
        game.kill()
        game.wait()


def main():
    args = sys.argv[1:]
    sound_only = "--sound" in args
    args = [a for a in args if a != "--sound"]
    if len(args) not in (1, 2):
        sys.exit("usage: measure_desktops.py BUILD_DIR [RUNS] [--sound]")
    build = os.path.abspath(args[0])
    runs = int(args[1]) if len(args) == 2 else 5
    if not sound_only:
        desktop.need("Xvfb", "weston", "Xwayland")
        table(build, runs)
    for kind in ("pulse", "pipewire"):
        sound_figures(build, kind)


if __name__ == "__main__":
    main()
