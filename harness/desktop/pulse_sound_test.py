"""The sound device on a real sound server: PulseAudio with a null sink, started here in a
private folder (as the user nobody when run as root, since PulseAudio refuses to serve a root
session). The game's sound device plays a 1 kHz tone on it; the sink's monitor is recorded, and
the test fails unless the tone arrives whole and the device's thread then sleeps.

Usage: pulse_sound_test.py SOUND_CHECK
"""
import array
import os
import signal
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import desktop  # noqa: E402
from desktop import fail, wait_for  # noqa: E402

RATE = 44100


def tone_span(raw):
    """Where the recording is loud: (first frame, last frame, zero crossings between, peak)."""
    samples = array.array("h")
    samples.frombytes(raw[:len(raw) - len(raw) % 4])
    left = samples[0::2]
    loud = [i for i, v in enumerate(left) if abs(v) > 3000]
    if not loud:
        return None
    first, last = loud[0], loud[-1]
    crossings = sum(1 for i in range(first + 1, last + 1) if (left[i - 1] < 0) != (left[i] < 0))
    return first, last, crossings, max(abs(v) for v in left[first:last + 1])


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: pulse_sound_test.py SOUND_CHECK")
    desktop.need("pulseaudio", "parec", "pactl")
    with desktop.Session("pulse") as s:
        env = dict(s.env, **s.start_pulseaudio())

        def pactl(*args):
            return subprocess.run(["pactl", *args], env=env, capture_output=True, text=True)

        recording = os.path.join(s.work, "monitor.raw")
        with open(recording, "wb") as out:
            recorder = subprocess.Popen(
                ["parec", "--device=vantora_test.monitor", "--raw", "--format=s16le",
                 "--rate=%d" % RATE, "--channels=2"], env=env, stdout=out)
            wait_for("the recording to start",
                     lambda: pactl("list", "short", "source-outputs").stdout.strip() != "")
            time.sleep(0.3)
            check = subprocess.run([sys.argv[1], "3"], env=dict(env, SDL_AUDIODRIVER="pulseaudio"),
                                   capture_output=True, text=True, timeout=120)
            time.sleep(0.5)
            recorder.send_signal(signal.SIGTERM)
            recorder.wait(timeout=30)
        print(check.stdout.strip())
        if check.returncode != 0:
            fail("the sound check failed (%d): %s" % (check.returncode, check.stderr.strip()))
        if "driver pulseaudio" not in check.stdout:
            fail("the sound device did not use PulseAudio")
        # SDL's audio thread waits in our mixer while nothing plays: it must not have run.
        for line in check.stdout.splitlines():
            if " SDLAudio" in line and not line.endswith(" ran 0 times"):
                fail("the audio thread woke while nothing played: " + line)
        with open(recording, "rb") as f:
            span = tone_span(f.read())
        if span is None:
            fail("nothing of the tone reached the sound server")
        first, last, crossings, peak = span
        seconds = (last - first + 1) / RATE
        hertz = crossings / 2 / seconds
        print("recorded: tone of %.0f ms at %.0f Hz, peak %d" % (seconds * 1000, hertz, peak))
        if not 0.35 <= seconds <= 0.45 or not 950 <= hertz <= 1050:
            fail("the tone arrived cut or changed: %.3f s at %.0f Hz" % (seconds, hertz))


if __name__ == "__main__":
    main()
