"""The sound device on a real sound server: PulseAudio with a null sink, started here in a
private folder (as the user "nobody" when run as root, since PulseAudio refuses to serve a root
session). The game's sound device plays a 1 kHz tone on it; the sink's monitor is recorded, and
the test fails unless the tone arrives whole and the device's thread then sleeps.

Usage: pulse_sound_test.py SOUND_CHECK
"""
import array
import os
import pwd
import grp
import shutil
import signal
import subprocess
import sys
import tempfile
import time

SKIP = 77
RATE = 44100


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def wait_for(what, check, timeout=60.0):
    end = time.monotonic() + timeout
    while not check():
        if time.monotonic() > end:
            fail("timed out waiting for " + what)
        time.sleep(0.05)


def stop(proc):
    if proc.poll() is None:
        proc.send_signal(signal.SIGTERM)
        try:
            proc.wait(timeout=10)
        except subprocess.TimeoutExpired:
            proc.kill()
            proc.wait()


def as_server_user(work):
    """How to start the server, and the folders it owns."""
    runtime, home = os.path.join(work, "runtime"), os.path.join(work, "home")
    os.mkdir(runtime, 0o700)
    os.mkdir(home, 0o700)
    if os.geteuid() != 0:
        return [], runtime, home
    if shutil.which("setpriv") is None:
        print("SKIP: running as root needs setpriv (util-linux) to start PulseAudio as nobody")
        sys.exit(SKIP)
    user = pwd.getpwnam("nobody")
    group = grp.getgrgid(user.pw_gid).gr_name
    os.chmod(work, 0o711)  # nobody passes through to its own folders, and sees nothing else
    for d in (runtime, home):
        os.chown(d, user.pw_uid, user.pw_gid)
    return ["setpriv", "--reuid=nobody", "--regid=" + group, "--clear-groups"], runtime, home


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
    missing = [t for t in ("pulseaudio", "parec", "pactl") if shutil.which(t) is None]
    if missing:
        print("SKIP: not installed: %s (scripts/deps.sh installs pulseaudio and "
              "pulseaudio-utils)" % ", ".join(missing))
        sys.exit(SKIP)
    work = tempfile.mkdtemp(prefix="vantora-pulse-")
    procs = []
    try:
        prefix, runtime, home = as_server_user(work)
        socket = os.path.join(runtime, "native")
        server_env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "HOME": home,
                      "XDG_RUNTIME_DIR": runtime}
        log = open(os.path.join(work, "pulseaudio.log"), "w+b")
        procs.append(subprocess.Popen(
            prefix + ["env", "-i"] + ["%s=%s" % kv for kv in server_env.items()] +
            ["pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1", "--disable-shm=yes",
             "--use-pid-file=no", "--realtime=no", "--high-priority=no", "--log-target=stderr",
             "-L", "module-null-sink sink_name=vantora_test rate=%d channels=2" % RATE,
             "-L", "module-native-protocol-unix socket=%s auth-anonymous=1" % socket],
            stdin=subprocess.DEVNULL, stdout=log, stderr=subprocess.STDOUT, cwd="/"))
        server = "unix:" + socket
        client_conf = os.path.join(work, "client.conf")
        with open(client_conf, "w") as f:
            f.write("autospawn = no\n")
        env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
        env.update(PULSE_SERVER=server, PULSE_CLIENTCONFIG=client_conf, HOME=work,
                   SDL_AUDIODRIVER="pulseaudio")

        def pactl(*args):
            return subprocess.run(["pactl", *args], env=env, capture_output=True, text=True)

        def server_up():
            if procs[0].poll() is not None:
                log.seek(0)
                fail("PulseAudio did not start:\n" + log.read().decode(errors="replace"))
            return pactl("info").returncode == 0
        wait_for("PulseAudio", server_up)

        recording = os.path.join(work, "monitor.raw")
        out = open(recording, "wb")
        procs.append(subprocess.Popen(
            ["parec", "--device=vantora_test.monitor", "--raw", "--format=s16le",
             "--rate=%d" % RATE, "--channels=2"], env=env, stdout=out))
        wait_for("the recording to start",
                 lambda: pactl("list", "short", "source-outputs").stdout.strip() != "")
        time.sleep(0.3)

        check = subprocess.run([sys.argv[1], "3"], env=env, capture_output=True, text=True,
                               timeout=120)
        print(check.stdout.strip())
        if check.returncode != 0:
            fail("the sound check failed (%d): %s" % (check.returncode, check.stderr.strip()))
        if "driver pulseaudio" not in check.stdout:
            fail("the sound device did not use PulseAudio")
        # SDL's audio thread waits in our mixer while nothing plays: it must not have run.
        for line in check.stdout.splitlines():
            if " SDLAudio" in line and not line.endswith(" ran 0 times"):
                fail("the audio thread woke while nothing played: " + line)
        time.sleep(0.5)
        stop(procs.pop())
        out.close()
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
    finally:
        for p in reversed(procs):
            stop(p)
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
