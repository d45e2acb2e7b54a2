"""The game's sound on a real sound server, PulseAudio (with module-suspend-on-idle) or PipeWire
(with pipewire-pulse and wireplumber), each started here in a private folder with a null sink
whose monitor is recorded. The game plays under Xvfb through SDL's PulseAudio driver, as on a
Debian desktop, and is driven by keys and clicks:

  1. two pushes: each one's "Go" arrives whole on the monitor;
  2. left alone, the game lets its sound device go: its SDL audio threads end, and the sink is
     SUSPENDED within a bound while the game stays open, the server as quiet as without it;
  3. the next push's "Go" arrives whole again, its key the first input after the device let go;
  4. a press on a command button after the device let go again still sounds its "ButtonClick".

It prints when each sound arrived after its key or click (the device held, and let go).

Usage: sound_server_test.py pulse|pipewire GAME
"""
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import desktop  # noqa: E402
from desktop import fail, wait_for  # noqa: E402

# The first game of this seed lets the top lane push in at its columns 8, 9 and 10: "Go" alone.
SEED = "7"
# The middle of the status panel's Records button, in the main window.
RECORDS_BUTTON = (524 + 40, 8 + 380 + 15)
# Let go after the game's hold (3 s) and suspended after the server's (5 s), on a slow machine.
SUSPEND_BOUND = 30.0


def sounds_of(game):
    """The game's sounds that a recording can be matched against sample for sample: those of the
    sink's rate, which reach it unconverted. {file name: left channel}."""
    folder = os.path.join(os.path.dirname(os.path.abspath(game)), "..", "share", "vantora",
                          "sounds")
    found = {}
    for name in ("go.wav", "buttonclick.wav"):
        wave = desktop.read_wave_left(os.path.join(folder, name))
        if wave is None or wave[1] != desktop.SoundServer.RATE:
            fail("%s is not 16-bit at %d Hz" % (name, desktop.SoundServer.RATE))
        found[name] = wave[0]
    return found


def audio_threads(pid):
    """The game's threads that belong to its sound device: SDL's and the device's own."""
    names = [name for name, _, _ in desktop.threads_of([pid]).values()]
    return [n for n in names if n.startswith(("SDLAudio", "PulseHotplug", "SoundDevice"))]


class Player:
    def __init__(self, s, server, game, display):
        self.s, self.server, self.game, self.display = s, server, game, display
        window = wait_for("the main window", lambda: display.find(desktop.CAPTION))[0]
        self.origin = display.geometry(window)[:2]

    def arrives_whole(self, recording, wave, name, since, what):
        """Fails unless `wave` arrived whole after `since`; returns the milliseconds it took."""
        def found():
            left, times = recording.left(since)
            at = desktop.find_sound(left, wave)
            return (times[at] - since) * 1000 if at is not None else None
        onset = wait_for(name + " whole on the monitor (" + what + ")", found, timeout=10)
        print("%-40s %s arrived %6.1f ms after it" % (what, name, onset))
        return onset

    def keys(self, *keys):
        start = time.monotonic()
        self.s.xdotool("key", *keys)
        return start

    def press(self, point):
        x, y = self.origin[0] + point[0], self.origin[1] + point[1]
        self.s.xdotool("mousemove", x, y)
        start = time.monotonic()
        self.s.xdotool("mousedown", "1")
        return start

    def wait_let_go(self, what):
        wait_for("the game to let its sound device go " + what,
                 lambda: not audio_threads(self.game.pid), timeout=SUSPEND_BOUND)
        if self.game.poll() is not None:
            fail("the game ended: " + self.s.read_log("game"))


def main():
    if len(sys.argv) != 3 or sys.argv[1] not in ("pulse", "pipewire"):
        sys.exit("usage: sound_server_test.py pulse|pipewire GAME")
    kind, game_path = sys.argv[1], sys.argv[2]
    desktop.need("Xvfb", "xdotool", "parec", "pactl")
    waves = sounds_of(game_path)
    with desktop.Session(kind + "-sound") as s:
        display = s.start_xvfb()
        server = desktop.SoundServer(
            s, s.start_pulseaudio() if kind == "pulse" else s.start_pipewire())
        game = s.start_game(game_path, env=dict(server.env, SDL_AUDIODRIVER="pulseaudio",
                                                VANTORA_SEED=SEED))
        wait_for("the board", lambda: desktop.board_on_screen(display.screenshot()))
        player = Player(s, server, game, display)

        # 1. Two pushes, the second while the device is held.
        recording = server.record()
        player.keys("Up")  # shows the board's cursor on the top lane
        player.arrives_whole(recording, waves["go.wav"], "Go", player.keys("Return"),
                             "the first push")
        player.keys("Right")
        time.sleep(0.5)
        player.arrives_whole(recording, waves["go.wav"], "Go", player.keys("Return"),
                             "a push, the device held")
        recording.stop()
        sounded = time.monotonic()

        # 2. Let go and suspended while the game stays open, the server idle.
        player.wait_let_go("after the pushes")
        let_go = time.monotonic() - sounded
        wait_for("the sink to be suspended", lambda: server.sink_state() == "SUSPENDED",
                 timeout=SUSPEND_BOUND)
        print("the device let go %.1f s after the last push's sound, the sink suspended %.1f s"
              " after it" % (let_go, time.monotonic() - sounded))
        game_before, server_before = desktop.threads_of([game.pid]), server.threads()
        time.sleep(3.0)
        game_cpu, game_runs = desktop.busy_between(game_before, desktop.threads_of([game.pid]))
        server_cpu, server_runs = desktop.busy_between(server_before, server.threads())
        print("idle 3 s, the sink suspended: the game %.1f ms, %d wake-ups; the server %.1f ms,"
              " %d wake-ups" % (game_cpu, game_runs, server_cpu, server_runs))
        if game.poll() is not None:
            fail("the game ended while idle: " + s.read_log("game"))
        if game_runs != 0:
            fail("the game woke %d times while idle" % game_runs)
        if server.sink_state() != "SUSPENDED" or server_runs > 10:
            fail("the server did not stay idle: %d wake-ups, sink %s"
                 % (server_runs, server.sink_state()))

        # 3. The next push, its key the first input since the device let go. The recording wakes
        # the sink; the game's device comes back for the key itself.
        player.keys("Right")  # the cursor to the next column
        wait_for("the key to take the sound device back", lambda: audio_threads(game.pid),
                 timeout=10)
        player.wait_let_go("after a key")
        recording = server.record()
        player.arrives_whole(recording, waves["go.wav"], "Go", player.keys("Return"),
                             "a push, the device let go")

        # 4. A button's press after the device let go again.
        player.wait_let_go("after the push")
        player.arrives_whole(recording, waves["buttonclick.wav"], "ButtonClick",
                             player.press(RECORDS_BUTTON), "a button pressed, the device let go")
        s.xdotool("mouseup", "1")
        recording.stop()
        s.xdotool("key", "F4")  # the records panel away again, so that Escape asks to quit
        time.sleep(0.3)
        s.quit_game(game)


if __name__ == "__main__":
    main()
