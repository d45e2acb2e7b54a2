"""Figures for people, not CI: the game against a bare window on each desktop it meets.

For a plain X server (Xvfb), X through XWayland under weston, and weston's Wayland alone: the
time from process start until the window's pixels are on the screen, and the resident memory
one second later, for the game, the toolkit's bare window and a bare SDL window (SDL's own
window surface, SDL's default settings). Then, on PulseAudio and on PipeWire (null sinks), the
whole machine idle: the server with the game closed, and the server and the game with the game
open and idle, over 10 s; and a button's press to its click on the sink's monitor, with the
sound device held and after it let go.

Usage: measure_desktops.py BUILD_DIR [RUNS] [--sound]   (--sound: the sound servers only)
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
        # Long enough for the game to let go and the server to suspend the sink, if they do.
        time.sleep(12.0)
        game_before, before = desktop.threads_of([game.pid]), server.threads()
        time.sleep(seconds)
        game_cpu, game_runs = desktop.busy_between(game_before, desktop.threads_of([game.pid]))
        cpu, runs = desktop.busy_between(before, server.threads())
        print("%-26s game open,   idle %.0f s: server %6.1f ms, %5d wake-ups; sink %s; the "
              "game's threads %.1f ms, %d wake-ups" % (name, seconds, cpu, runs,
                                                         server.sink_state(), game_cpu, game_runs))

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
    for kind in ("pulse", "pipewire"):
        sound_figures(build, kind)


if __name__ == "__main__":
    main()
