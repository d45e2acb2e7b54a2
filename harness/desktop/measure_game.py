"""Figures for people, not CI: the real game under an X server the caller runs (scripts/measure.sh
starts Xvfb). At scales 1 and 2: the time from process start to the window mapped and to the
first frame that shows the board, resident memory a second later, a screenshot; at scale 1, where
the memory lies by mapping and the CPU the idle game takes. Then the toolkit's bare window on the
same display, for what a window costs before the game adds anything.

Usage: measure_game.py GAME WORK_DIR SHOTS_DIR RUNS IDLE_SECONDS BARE_WINDOW
"""
import os
import statistics
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import desktop  # noqa: E402


def board_shown(display, wid, scale):
    """The colour-1 block of the first level stands at cell (10, 9); the window is black there
    until the board is drawn. A cell's centre in client coordinates: 8 + 32 * (k - 1) + 16."""
    p = display.pixel(wid, (8 + 32 * 9 + 16) * scale, (8 + 32 * 8 + 16) * scale)
    return p is not None and p != 0


def stop(proc):
    # The game asks before it closes; nothing it holds is worth keeping here.
    if proc.poll() is None:
        proc.kill()
    proc.wait()


def start(display, game, cwd, scale):
    """The game started: its process and window, and the ms to the window mapped and to the
    board shown."""
    env = dict(os.environ, VANTORA_SCALE=str(scale))
    t0 = time.perf_counter()
    proc = subprocess.Popen([game], cwd=cwd, env=env, stdout=subprocess.DEVNULL,
                            stderr=subprocess.PIPE)
    wid, mapped = None, None
    while True:
        now = time.perf_counter()
        if now - t0 > 30 or proc.poll() is not None:
            stop(proc)
            err = proc.stderr.read().decode(errors="replace") if proc.stderr else ""
            sys.exit("measure_game.py: the game showed no board: " + err)
        if wid is None:
            found = display.find(desktop.CAPTION, viewable=False)
            wid = found[0] if found else None
        if wid is not None and mapped is None and display.viewable(wid):
            mapped = now - t0
        if mapped is not None and board_shown(display, wid, scale):
            return proc, wid, mapped * 1000, (now - t0) * 1000
        time.sleep(0.001)


def ticks(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])  # utime, stime (fields 14 and 15)


def breakdown(pid, label):
    """Where the resident memory lies, by mapping, from /proc/PID/smaps."""
    groups = {}
    name = None
    with open(f"/proc/{pid}/smaps") as f:
        for line in f:
            head = line.split()
            if "-" in head[0] and len(head) >= 5 and ":" not in head[0]:
                path = " ".join(head[5:])
                if path == "[heap]":
                    name = "heap (malloc's main arena)"
                elif path == "":
                    name = "other anonymous memory (large blocks, stacks, library data)"
                elif path.startswith("/SYSV"):
                    name = "window surface shared with the X server"
                elif path.startswith("/"):
                    name = os.path.basename(path)
                else:
                    name = path
            elif head[0] == "Rss:":
                groups[name] = groups.get(name, 0) + int(head[1])
    total = sum(groups.values())
    print(f"{label}: resident {total / 1024:.2f} MiB by mapping (/proc/PID/smaps):")
    shown = 0
    for key, kib in sorted(groups.items(), key=lambda kv: -kv[1]):
        if kib < 200:
            break
        print(f"    {kib / 1024:6.2f} MiB  {key}")
        shown += kib
    print(f"    {(total - shown) / 1024:6.2f} MiB  everything else, each under 0.2 MiB")


def spread(values):
    return (f"median {statistics.median(values):6.1f} ms, min {min(values):6.1f}, "
            f"max {max(values):6.1f}  ({len(values)} runs)")


def idle(proc, seconds):
    hz = os.sysconf("SC_CLK_TCK")
    before, t_before = desktop.threads(proc.pid), ticks(proc.pid)
    w0 = time.perf_counter()
    time.sleep(seconds)
    after, t_after = desktop.threads(proc.pid), ticks(proc.pid)
    wall = time.perf_counter() - w0
    total = sum(a[1] - before.get(t, (a[0], 0, 0))[1] for t, a in after.items())
    print(f"scale 1: idle {wall:.1f} s with no input: CPU {total / 1e6:.1f} ms "
          f"({total / 1e7 / wall:.3f} % of one core) by schedstat; utime+stime "
          f"{t_after - t_before} ticks of {1000 // hz} ms")
    for t, (name, cpu, slices) in sorted(after.items()):
        b = before.get(t, (name, 0, 0))
        role = "main thread" if t == proc.pid else "thread"
        print(f"    {role} {name:<16} {(cpu - b[1]) / 1e6:7.1f} ms, run {slices - b[2]} times")
    print(f"scale 1: VmRSS after the idle wait {desktop.resident_kib(proc.pid) / 1024:.1f} MiB")


def main():
    if len(sys.argv) != 7:
        sys.exit("usage: measure_game.py GAME WORK_DIR SHOTS_DIR RUNS IDLE_SECONDS BARE_WINDOW")
    game, cwd, shots = sys.argv[1], sys.argv[2], sys.argv[3]
    runs, idle_seconds, bare_window = int(sys.argv[4]), float(sys.argv[5]), sys.argv[6]
    display = desktop.Display(os.environ.get("DISPLAY", ""))
    for scale in (1, 2):
        maps, boards = [], []
        for run in range(runs):
            proc, wid, mapped, board = start(display, game, cwd, scale)
            maps.append(mapped)
            boards.append(board)
            if run == 0:
                time.sleep(1.0)
                shot = os.path.join(shots, f"start-scale{scale}.png")
                subprocess.run(["import", "-window", str(wid), shot], check=False,
                               stderr=subprocess.DEVNULL)
                rss = desktop.status_kib(proc.pid, "VmRSS")
                hwm = desktop.status_kib(proc.pid, "VmHWM")
                print(f"scale {scale}: resident memory 1 s after the board showed: VmRSS "
                      f"{rss / 1024:.1f} MiB (peak VmHWM {hwm / 1024:.1f} MiB); screenshot {shot}")
                if scale == 1:
                    breakdown(proc.pid, "scale 1")
                    idle(proc, idle_seconds)
            stop(proc)
        print(f"scale {scale}: process start to the window mapped:           {spread(maps)}")
        print(f"scale {scale}: process start to the first frame with the board: {spread(boards)}")

    # The toolkit's bare window of the main window's size on the same display, at scale 1. It says
    # its resident memory once it is filled.
    bare = subprocess.Popen([bare_window], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                            text=True, env=dict(os.environ, VANTORA_SCALE="1"))
    said = bare.stdout.readline().strip()
    time.sleep(1.0)
    print(f"bare window (platform_bare_window): {said or 'no window'}")
    if said and bare.poll() is None:
        breakdown(bare.pid, "bare window")
    stop(bare)
    display.close()


if __name__ == "__main__":
    main()
