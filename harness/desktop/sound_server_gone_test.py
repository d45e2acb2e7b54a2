"""The sound server stops while the game runs, in the three ways a desktop's server can:

  - PulseAudio hangs (SIGSTOP) while the game holds its sound device, or has let it go: the
    next pushes must not freeze the window, nothing is said, and the game quits at once all the
    same;
  - PulseAudio goes away while the device is let go: the next push tells the player once, in the
    game's message window, that sound effects are off, and the game plays on silent;
  - PipeWire goes away while the device is held: the same.

Usage: sound_server_gone_test.py GAME
"""
import os
import signal
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import desktop  # noqa: E402
from desktop import fail, wait_for  # noqa: E402
from sound_server_test import SEED, Player, audio_threads  # noqa: E402

def start(s, display, server, game_path):
    global ICON
    ICON = desktop.message_icon(game_path)
    game = s.start_game(game_path, env=dict(server.env, SDL_AUDIODRIVER="pulseaudio",
                                            VANTORA_SEED=SEED))
    wait_for("the board", lambda: desktop.board_on_screen(display.screenshot()))
    player = Player(s, server, game, display)
    player.keys("Up")  # shows the board's cursor on the top lane
    return game, player


def answers(s, display, game, *keys):
    """Fails unless the game's window changes within a few seconds of `keys`: it answers."""
    before = display.raw_screen()
    s.xdotool("key", *keys)
    wait_for("the window to answer " + " ".join(keys),
             lambda: game.poll() is None and display.raw_screen() != before, timeout=5)


ICON = None  # the message window's icon, from the game's data


def told(display):
    """Whether the game's message window shows: its icon is on the screen."""
    return desktop.find_on_screen(display, ICON) is not None


def told_once(s, display, game, what):
    """The message that says sound is off shows once; Enter closes it, and more play brings no
    other."""
    wait_for("the message that says why sound is off (" + what + ")", lambda: told(display),
             timeout=20)
    # Without a window manager the game hands the message the keyboard itself.
    s.xdotool("key", "Return")
    wait_for("the message to close", lambda: not told(display), timeout=10)
    for keys in (("Right",), ("Return",), ("Left",), ("Return",)):
        answers(s, display, game, *keys)
    time.sleep(1.0)
    if told(display):
        fail("the message came again (" + what + ")")
    print("told once, in the message window, and played on: " + what)


def stop_server(s):
    for proc in s.sound_servers:
        proc.kill()
        proc.wait(timeout=30)


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: sound_server_gone_test.py GAME")
    game_path = sys.argv[1]
    desktop.need("Xvfb", "xdotool", "parec", "pactl")

    with desktop.Session("pulse-gone") as s:
        display = s.start_xvfb()
        server = desktop.SoundServer(s, s.start_pulseaudio())
        pulseaudio = s.sound_servers[0]

        for held in (False, True):
            what = "the device held" if held else "the device let go"
            game, player = start(s, display, server, game_path)
            if held:
                answers(s, display, game, "Return")  # a push: its sound holds the device
            else:
                player.wait_let_go("before the server hangs")
            pulseaudio.send_signal(signal.SIGSTOP)
            try:
                answers(s, display, game, "Right")
                answers(s, display, game, "Return")
                # Past the hold: a held device is let go now, which waits on the server.
                time.sleep(4.0)
                answers(s, display, game, "Right")
                answers(s, display, game, "Return")
                if told(display):
                    fail("a hanging server was told as gone (%s)" % what)
                started = time.monotonic()
                s.quit_game(game)
                print("the server hanging, %s: the window answered, and the game quit in %.1f s"
                      % (what, time.monotonic() - started))
            finally:
                pulseaudio.send_signal(signal.SIGCONT)

        game, player = start(s, display, server, game_path)
        player.wait_let_go("before the server goes")
        stop_server(s)
        answers(s, display, game, "Return")
        told_once(s, display, game, "PulseAudio gone while the device was let go")
        if audio_threads(game.pid):
            fail("the sound device is still at work: " + ", ".join(audio_threads(game.pid)))
        s.quit_game(game)

    with desktop.Session("pipewire-gone") as s:
        display = s.start_xvfb()
        server = desktop.SoundServer(s, s.start_pipewire())
        game, player = start(s, display, server, game_path)
        recording = server.record()
        answers(s, display, game, "Return")
        wait_for("the push's sound", lambda: any(
            abs(v) > 2000 for v in recording.left()[0]), timeout=10)
        recording.stop()
        if not audio_threads(game.pid):
            fail("the device was let go already")
        stop_server(s)
        # A held device hears the server go and says so by itself; pressing a key before the
        # message shows could close it unseen. Only a device let go meanwhile waits for a push.
        gone = time.monotonic()
        wait_for("the message, or the device let go", lambda: told(display)
                 or not audio_threads(game.pid), timeout=20)
        print("after the server went: %s in %.1f s" % (
            "told" if told(display) else "let go", time.monotonic() - gone))
        if not told(display):
            answers(s, display, game, "Return")
        told_once(s, display, game, "PipeWire gone while the device was held")
        s.quit_game(game)


if __name__ == "__main__":
    main()
