#!/usr/bin/env bash
# Measures the playable game and prints the figures: the time from process start to the first
# frame that shows the board, CPU while idle and resident memory (the real binary under Xvfb, at
# scales 1 and 2, and at scale 1 by mapping beside the toolkit's bare window), the slide pace and
# the game-over wait (game_bench, under the same Xvfb), and the engine and platform benchmarks.
# Builds Release in build-bench.
#
# For people, not CI. Xvfb, python3 with the system's libX11, and ImageMagick's import are needed
# only here, never by the game, so they are not in scripts/deps.sh. Environment: VANTORA_MEASURE_RUNS
# (start-ups per scale, 5), VANTORA_MEASURE_IDLE (seconds of idle, 10).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build-bench"
runs="${VANTORA_MEASURE_RUNS:-5}"
idle="${VANTORA_MEASURE_IDLE:-10}"

for tool in Xvfb python3 import; do
  command -v "$tool" >/dev/null || { echo "measure.sh: $tool is needed (xvfb, python3, imagemagick)" >&2; exit 1; }
done

mkdir -p "$build"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVANTORA_TESTS=OFF \
  -DVANTORA_BENCH=ON >/dev/null
cmake --build "$build" -j2 --target vantora game_bench engine_bench platform_bench \
  platform_bare_window

work="$(mktemp -d)"
xvfb_pid=""
cleanup() {
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
# Large enough for the main window at scale 2 (1218 x 1052).
Xvfb -displayfd 3 -screen 0 1920x1200x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 200); do [ -s "$work/display" ] && break; sleep 0.05; done
[ -s "$work/display" ] || { echo "measure.sh: Xvfb did not start" >&2; cat "$work/xvfb.log" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$work/display")"
# The X11 driver by name, so SDL probes nothing else.
export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy VANTORA_SEED=20240601
# The player's own settings, scores and saved games are never touched.
export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"
shots="$build/measure"
mkdir -p "$shots" "$work/game"

echo
echo "== The game (build-bench/bin/vantora) under Xvfb $DISPLAY, SDL_VIDEODRIVER=x11, SDL_AUDIODRIVER=dummy =="
# The game runs in a scratch folder, so whatever it writes there is thrown away.
python3 - "$build/bin/vantora" "$work/game" "$shots" "$runs" "$idle" \
  "$build/bin/platform_bare_window" <<'PY'
import ctypes, os, signal, statistics, subprocess, sys, time
from ctypes import POINTER, byref, c_char_p, c_int, c_long, c_uint, c_ulong, c_void_p

game, cwd, shots, runs, idle = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4]), float(sys.argv[5])
bare_window = sys.argv[6]
CAPTION = "Vantora - Вантора".encode()

x = ctypes.CDLL("libX11.so.6")
class XWindowAttributes(ctypes.Structure):
    _fields_ = [("x", c_int), ("y", c_int), ("width", c_int), ("height", c_int),
                ("border_width", c_int), ("depth", c_int), ("visual", c_void_p), ("root", c_ulong),
                ("class_", c_int), ("bit_gravity", c_int), ("win_gravity", c_int),
                ("backing_store", c_int), ("backing_planes", c_ulong), ("backing_pixel", c_ulong),
                ("save_under", c_int), ("colormap", c_ulong), ("map_installed", c_int),
                ("map_state", c_int), ("all_event_masks", c_long), ("your_event_mask", c_long),
                ("do_not_propagate_mask", c_long), ("override_redirect", c_int), ("screen", c_void_p)]
IS_VIEWABLE, ALL_PLANES, Z_PIXMAP = 2, 0xFFFFFFFF, 2
x.XOpenDisplay.restype = c_void_p
x.XOpenDisplay.argtypes = [c_char_p]
x.XDefaultRootWindow.restype = c_ulong
x.XDefaultRootWindow.argtypes = [c_void_p]
x.XQueryTree.argtypes = [c_void_p, c_ulong, POINTER(c_ulong), POINTER(c_ulong),
                         POINTER(POINTER(c_ulong)), POINTER(c_uint)]
x.XFetchName.argtypes = [c_void_p, c_ulong, POINTER(c_void_p)]
x.XFree.argtypes = [c_void_p]
x.XGetWindowAttributes.argtypes = [c_void_p, c_ulong, POINTER(XWindowAttributes)]
x.XGetImage.restype = c_void_p
x.XGetImage.argtypes = [c_void_p, c_ulong, c_int, c_int, c_uint, c_uint, c_ulong, c_int]
x.XGetPixel.restype = c_ulong
x.XGetPixel.argtypes = [c_void_p, c_int, c_int]
x.XDestroyImage.argtypes = [c_void_p]
# A window that vanishes or is not yet viewable makes requests fail: ignore, ask again later.
ERROR_HANDLER = ctypes.CFUNCTYPE(c_int, c_void_p, c_void_p)(lambda d, e: 0)
x.XSetErrorHandler(ERROR_HANDLER)
dpy = x.XOpenDisplay(None)
if not dpy:
    sys.exit("measure.sh: cannot open the X display")
root = x.XDefaultRootWindow(dpy)

def find_window():
    r, p, children, n = c_ulong(), c_ulong(), POINTER(c_ulong)(), c_uint()
    if not x.XQueryTree(dpy, root, byref(r), byref(p), byref(children), byref(n)):
        return None
    found = None
    for k in range(n.value):
        name = c_void_p()
        if x.XFetchName(dpy, children[k], byref(name)) and name.value:
            if ctypes.string_at(name.value) == CAPTION:
                found = children[k]
            x.XFree(name)
    if n.value:
        x.XFree(children)
    return found

def viewable(wid):
    a = XWindowAttributes()
    return bool(x.XGetWindowAttributes(dpy, wid, byref(a))) and a.map_state == IS_VIEWABLE

def pixel(wid, px, py):
    image = x.XGetImage(dpy, wid, px, py, 1, 1, ALL_PLANES, Z_PIXMAP)
    if not image:
        return None
    value = x.XGetPixel(image, 0, 0) & 0xFFFFFF
    x.XDestroyImage(image)
    return value

# The colour-1 block of the first level stands at cell (10, 9); the window is black there until
# the board is drawn. Client coordinates of a cell's centre: 8 + 32 * (k - 1) + 16.
def board_shown(wid, scale):
    p = pixel(wid, (8 + 32 * 9 + 16) * scale, (8 + 32 * 8 + 16) * scale)
    return p is not None and p != 0

def start(scale):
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
            sys.exit("measure.sh: the game showed no board: " + err)
        if wid is None:
            wid = find_window()
        if wid is not None and mapped is None and viewable(wid):
            mapped = now - t0
        if mapped is not None and board_shown(wid, scale):
            return proc, wid, mapped * 1000, (now - t0) * 1000
        time.sleep(0.001)

def stop(proc):
    # The game asks before it closes; nothing it holds is worth keeping here.
    if proc.poll() is None:
        proc.kill()
    proc.wait()

def tasks(pid):
    out = {}
    for tid in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{tid}/schedstat") as f:
                cpu, _, slices = (int(v) for v in f.read().split())
            with open(f"/proc/{pid}/task/{tid}/comm") as f:
                name = f.read().strip()
        except OSError:
            continue
        out[int(tid)] = (name, cpu, slices)
    return out

def ticks(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])  # utime, stime (fields 14 and 15)

def status(pid, key):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith(key + ":"):
                return int(line.split()[1])
    return -1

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

hz = os.sysconf("SC_CLK_TCK")
for scale in (1, 2):
    maps, boards = [], []
    for run in range(runs):
        proc, wid, mapped, board = start(scale)
        maps.append(mapped)
        boards.append(board)
        if run == 0:
            time.sleep(1.0)
            shot = os.path.join(shots, f"start-scale{scale}.png")
            subprocess.run(["import", "-window", str(wid), shot], check=False,
                           stderr=subprocess.DEVNULL)
            rss, hwm = status(proc.pid, "VmRSS"), status(proc.pid, "VmHWM")
            print(f"scale {scale}: resident memory 1 s after the board showed: VmRSS "
                  f"{rss / 1024:.1f} MiB (peak VmHWM {hwm / 1024:.1f} MiB); screenshot {shot}")
            if scale == 1:
                breakdown(proc.pid, "scale 1")
                before, t_before = tasks(proc.pid), ticks(proc.pid)
                w0 = time.perf_counter()
                time.sleep(idle)
                after, t_after = tasks(proc.pid), ticks(proc.pid)
                wall = time.perf_counter() - w0
                total = sum(a[1] - before.get(t, (a[0], 0, 0))[1] for t, a in after.items())
                print(f"scale 1: idle {wall:.1f} s with no input: CPU {total / 1e6:.1f} ms "
                      f"({total / 1e7 / wall:.3f} % of one core) by schedstat; utime+stime "
                      f"{t_after - t_before} ticks of {1000 // hz} ms")
                for t, (name, cpu, slices) in sorted(after.items()):
                    b = before.get(t, (name, 0, 0))
                    role = "main thread" if t == proc.pid else "thread"
                    print(f"    {role} {name:<16} {(cpu - b[1]) / 1e6:7.1f} ms, run "
                          f"{slices - b[2]} times")
                print(f"scale 1: VmRSS after the idle wait {status(proc.pid, 'VmRSS') / 1024:.1f} MiB")
        stop(proc)
    print(f"scale {scale}: process start to the window mapped:           {spread(maps)}")
    print(f"scale {scale}: process start to the first frame with the board: {spread(boards)}")

# The toolkit's bare window of the main window's size on the same display, at scale 1: what a
# window costs before the game adds anything. It says its resident memory once it is filled.
bare = subprocess.Popen([bare_window], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                        text=True, env=dict(os.environ, VANTORA_SCALE="1"))
said = bare.stdout.readline().strip()
time.sleep(1.0)
print(f"bare window (platform_bare_window): {said or 'no window'}")
if said and bare.poll() is None:
    breakdown(bare.pid, "bare window")
stop(bare)
PY

echo
echo "== game_bench (the whole game in one process, under the same Xvfb) =="
"$build/bin/game_bench"

echo
echo "== engine_bench =="
"$build/bin/engine_bench"

echo
echo "== platform_bench (under the same Xvfb) =="
"$build/bin/platform_bench"
