"""Figures for people, not CI: the game against a bare window on each desktop it meets.

For a plain X server (Xvfb), X through XWayland under weston, and weston's Wayland alone: the
time from process start until the window's pixels are on the screen, and the resident memory
one second later, for the game, the toolkit's bare window and a bare SDL window (SDL's own
window surface, SDL's default settings). Then the game's idle CPU with its sound device open on
a PulseAudio server (null sink).

Usage: measure_desktops.py BUILD_DIR [RUNS]
"""
import os
import statistics
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import desktop  # noqa: E402

BARE_FILL = 0xC81E1E  # the bare window's colour
RED_FACE = 0xC00000   # the face of every red block of the board


def shown(display, colour, least):
    return desktop.count_colour(display.raw_screen(), colour) >= least


def one_start(s, display, args, colour, least, env=None):
    """(ms to the pixels, MiB resident a second later), or None when it showed nothing."""
    # A compositor may fade the last run's window out: it must be gone before this one starts.
    desktop.wait_for("the last window to go", lambda: not shown(display, colour, least // 10))
    t0 = time.perf_counter()
    proc = s.start_game(args[0], args[1:], env=env)
    while not shown(display, colour, least):
        if proc.poll() is not None or time.perf_counter() - t0 > 60:
            proc.kill()
            proc.wait()
            return None
        time.sleep(0.002)
    seconds = time.perf_counter() - t0
    time.sleep(1.0)
    rss = desktop.resident_kib(proc.pid) / 1024.0
    proc.kill()
    proc.wait()
    return seconds * 1000, rss


def measure(label, s, display, build, runs):
    game = os.path.join(build, "bin", "vantora")
    bare = os.path.join(build, "bin", "platform_bare_window")
    for name, args, colour, least, env in (
            ("game", [game], RED_FACE, 2000, None),
            ("toolkit bare window", [bare], BARE_FILL, 100000, None),
            ("bare SDL window", [bare, "--sdl"], BARE_FILL, 100000, None),
            ("bare SDL window, no GL", [bare, "--sdl"], BARE_FILL, 100000,
             {"SDL_FRAMEBUFFER_ACCELERATION": "0"})):
        times, rss = [], []
        for _ in range(runs):
            result = one_start(s, display, args, colour, least, env)
            if result is None:
                break
            times.append(result[0])
            rss.append(result[1])
        if not times:
            said = s.read_log("game").strip().splitlines()
            print("%-30s %-24s shows nothing (%s)" % (label, name, said[-1] if said else ""))
            continue
        print("%-30s %-24s start to pixels: median %5.0f ms (%4.0f-%4.0f); resident %5.1f MiB"
              " (%.1f-%.1f)" % (label, name, statistics.median(times), min(times), max(times),
                                statistics.median(rss), min(rss), max(rss)))


def idle_with_pulse(build, seconds=10.0):
    """The game idle under Xvfb with its sound device open on PulseAudio."""
    with desktop.Session("measure-pulse") as s:
        display = s.start_xvfb()
        env = dict(s.start_pulseaudio(), SDL_AUDIODRIVER="pulseaudio")
        proc = s.start_game(os.path.join(build, "bin", "vantora"), env=env)
        desktop.wait_for("the board", lambda: shown(display, RED_FACE, 2000))
        time.sleep(2.0)
        before = desktop.threads(proc.pid)
        time.sleep(seconds)
        after = desktop.threads(proc.pid)
        total = 0
        lines = []
        for tid, (name, cpu, runs) in sorted(after.items()):
            b = before.get(tid, (name, 0, 0))
            total += cpu - b[1]
            lines.append("    %-16s %7.1f ms CPU, ran %d times" % (name, (cpu - b[1]) / 1e6,
                                                                  runs - b[2]))
        print("PulseAudio, game idle %.0f s: CPU %.1f ms (%.3f %% of a core), resident %.1f MiB"
              % (seconds, total / 1e6, total / 1e7 / seconds,
                 desktop.resident_kib(proc.pid) / 1024.0))
        print("\n".join(lines))
        proc.kill()
        proc.wait()


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit("usage: measure_desktops.py BUILD_DIR [RUNS]")
    build = os.path.abspath(sys.argv[1])
    runs = int(sys.argv[2]) if len(sys.argv) == 3 else 5
    desktop.need("Xvfb", "weston", "Xwayland")
    with desktop.Session("measure-x") as s:
        measure("X (Xvfb)", s, s.start_xvfb(), build, runs)
    with desktop.Session("measure-xwayland") as s:
        screen = s.start_xvfb()
        s.start_weston(xwayland=True)
        measure("X through XWayland (weston)", s, screen, build, runs)
    with desktop.Session("measure-wayland") as s:
        screen = s.start_xvfb()
        s.start_weston(xwayland=False)
        measure("Wayland alone (weston)", s, screen, build, runs)
    idle_with_pulse(build)


if __name__ == "__main__":
    main()
