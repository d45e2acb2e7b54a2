"""Real desktops for the game's tests: an X server (Xvfb), a window manager (openbox), a Wayland
compositor (weston, nested in the X server, optionally with XWayland), and what a test needs to
see and drive them: windows by name, their geometry and properties, the screen's pixels, and
keys and clicks through xdotool.

Every server runs in a private folder on a display and socket of its own and is stopped when the
session ends. A test that finds a package missing exits with SKIP after saying so.
"""
import contextlib
import ctypes
import os
import pwd
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time
import wave
from array import array
from ctypes import POINTER, byref, c_char_p, c_int, c_long, c_uint, c_ulong, c_void_p

SKIP = 77  # CTest's SKIP_RETURN_CODE for these tests

# The five block colours of a first game (red, blue, green, brown, yellow), as their flat faces.
FIRST_GAME_FACES = (0xC00000, 0x0000C0, 0x00C000, 0x6D371B, 0xC0C000)
CAPTION = "Vantora - Вантора"
DIALOG_TITLE = "Vantora -- Вантора"  # every dialog is named as the application is


def need(*tools):
    """Skips the test, saying so, unless every tool is on PATH."""
    missing = [t for t in tools if shutil.which(t) is None]
    if missing:
        print("SKIP: not installed: " + ", ".join(missing) + " (scripts/deps.sh installs them)")
        sys.exit(SKIP)


_sessions = []  # the sessions running, whose logs a failure shows


def fail(message):
    print("FAIL: " + message)
    for session in _sessions:
        for name in sorted(os.listdir(session.work)):
            if name.endswith(".log"):
                text = session.read_log(name[:-4]).strip()
                if text:
                    print("---- %s ----\n%s" % (name, text[-4000:]))
    sys.exit(1)


def wait_for(what, check, timeout=60.0, step=0.05):
    """Polls `check` until it returns something true; fails with `what` after `timeout` seconds.
    The deadlines are generous: a loaded machine is slow, not broken."""
    end = time.monotonic() + timeout
    while True:
        value = check()
        if value:
            return value
        if time.monotonic() > end:
            fail("timed out waiting for " + what)
        time.sleep(step)


# ---- Xlib through ctypes: only what the checks read --------------------------------------------

_x = ctypes.CDLL("libX11.so.6")


class _XWindowAttributes(ctypes.Structure):
    _fields_ = [("x", c_int), ("y", c_int), ("width", c_int), ("height", c_int),
                ("border_width", c_int), ("depth", c_int), ("visual", c_void_p), ("root", c_ulong),
                ("class_", c_int), ("bit_gravity", c_int), ("win_gravity", c_int),
                ("backing_store", c_int), ("backing_planes", c_ulong), ("backing_pixel", c_ulong),
                ("save_under", c_int), ("colormap", c_ulong), ("map_installed", c_int),
                ("map_state", c_int), ("all_event_masks", c_long), ("your_event_mask", c_long),
                ("do_not_propagate_mask", c_long), ("override_redirect", c_int),
                ("screen", c_void_p)]


class _XImage(ctypes.Structure):
    _fields_ = [("width", c_int), ("height", c_int), ("xoffset", c_int), ("format", c_int),
                ("data", c_void_p), ("byte_order", c_int), ("bitmap_unit", c_int),
                ("bitmap_bit_order", c_int), ("bitmap_pad", c_int), ("depth", c_int),
                ("bytes_per_line", c_int), ("bits_per_pixel", c_int)]


_x.XOpenDisplay.restype = c_void_p
_x.XOpenDisplay.argtypes = [c_char_p]
_x.XCloseDisplay.argtypes = [c_void_p]
_x.XDefaultRootWindow.restype = c_ulong
_x.XDefaultRootWindow.argtypes = [c_void_p]
_x.XQueryTree.argtypes = [c_void_p, c_ulong, POINTER(c_ulong), POINTER(c_ulong),
                          POINTER(POINTER(c_ulong)), POINTER(c_uint)]
_x.XFree.argtypes = [c_void_p]
_x.XGetWindowAttributes.argtypes = [c_void_p, c_ulong, POINTER(_XWindowAttributes)]
_x.XTranslateCoordinates.argtypes = [c_void_p, c_ulong, c_ulong, c_int, c_int, POINTER(c_int),
                                     POINTER(c_int), POINTER(c_ulong)]
_x.XInternAtom.restype = c_ulong
_x.XInternAtom.argtypes = [c_void_p, c_char_p, c_int]
_x.XGetAtomName.restype = c_void_p
_x.XGetAtomName.argtypes = [c_void_p, c_ulong]
_x.XGetWindowProperty.argtypes = [c_void_p, c_ulong, c_ulong, c_long, c_long, c_int, c_ulong,
                                  POINTER(c_ulong), POINTER(c_int), POINTER(c_ulong),
                                  POINTER(c_ulong), POINTER(c_void_p)]
_x.XGetImage.restype = POINTER(_XImage)
_x.XGetImage.argtypes = [c_void_p, c_ulong, c_int, c_int, c_uint, c_uint, c_ulong, c_int]
_x.XGetInputFocus.argtypes = [c_void_p, POINTER(c_ulong), POINTER(c_int)]
_x.XSync.argtypes = [c_void_p, c_int]


class _XTextProperty(ctypes.Structure):
    _fields_ = [("value", c_void_p), ("encoding", c_ulong), ("format", c_int),
                ("nitems", c_ulong)]


_x.XGetTextProperty.argtypes = [c_void_p, c_ulong, POINTER(_XTextProperty), c_ulong]
_x.Xutf8TextPropertyToTextList.argtypes = [c_void_p, POINTER(_XTextProperty),
                                           POINTER(POINTER(c_char_p)), POINTER(c_int)]
_x.XFreeStringList.argtypes = [POINTER(c_char_p)]
# A window that vanishes between two requests makes the second fail: that is an answer here.
_ERROR_HANDLER = ctypes.CFUNCTYPE(c_int, c_void_p, c_void_p)(lambda d, e: 0)
_x.XSetErrorHandler(_ERROR_HANDLER)
_XA_ANY = 0
_IS_VIEWABLE = 2


class Display:
    """One connection to an X server, for looking only."""

    def __init__(self, name):
        self.name = name
        self.dpy = _x.XOpenDisplay(name.encode())
        if not self.dpy:
            fail("cannot open X display " + name)
        self.root = _x.XDefaultRootWindow(self.dpy)

    def close(self):
        if self.dpy:
            _x.XCloseDisplay(self.dpy)
            self.dpy = None

    def atom(self, name):
        return _x.XInternAtom(self.dpy, name.encode(), 0)

    def atom_name(self, atom):
        p = _x.XGetAtomName(self.dpy, atom)
        if not p:
            return ""
        name = ctypes.string_at(p).decode()
        _x.XFree(p)
        return name

    def children(self, window=None):
        r, p, kids, n = c_ulong(), c_ulong(), POINTER(c_ulong)(), c_uint()
        if not _x.XQueryTree(self.dpy, window or self.root, byref(r), byref(p), byref(kids),
                             byref(n)):
            return []
        found = [kids[i] for i in range(n.value)]  # bottom to top
        if n.value:
            _x.XFree(kids)
        return found

    def parent(self, window):
        r, p, kids, n = c_ulong(), c_ulong(), POINTER(c_ulong)(), c_uint()
        if not _x.XQueryTree(self.dpy, window, byref(r), byref(p), byref(kids), byref(n)):
            return None
        if n.value:
            _x.XFree(kids)
        return p.value

    def toplevel(self, window):
        """The root's child that holds `window`: its frame under a window manager."""
        while True:
            up = self.parent(window)
            if up is None or up == self.root or up == 0:
                return window
            window = up

    def prop(self, window, name, kind="raw"):
        """A property's items: atoms as names, 32-bit values as ints, text as str."""
        t, fmt, n, after, data = c_ulong(), c_int(), c_ulong(), c_ulong(), c_void_p()
        if _x.XGetWindowProperty(self.dpy, window, self.atom(name), 0, 1 << 16, 0, _XA_ANY,
                                 byref(t), byref(fmt), byref(n), byref(after), byref(data)) != 0:
            return None
        if not data.value:
            return None
        try:
            if fmt.value == 8:
                raw = ctypes.string_at(data.value, n.value)
                return raw.decode(errors="replace")
            if fmt.value == 32:
                values = [ctypes.cast(data, POINTER(c_long))[i] & 0xFFFFFFFF
                          for i in range(n.value)]
                if kind == "atoms":
                    return [self.atom_name(v) for v in values]
                return values
            return None
        finally:
            _x.XFree(data)

    def text(self, window, name):
        """A text property as Xlib decodes it for any tool, whatever its encoding (STRING,
        COMPOUND_TEXT, UTF8_STRING): (the encoding's name, the text), or None."""
        prop = _XTextProperty()
        if not _x.XGetTextProperty(self.dpy, window, byref(prop), self.atom(name)):
            return None
        try:
            texts, count = POINTER(c_char_p)(), c_int()
            if _x.Xutf8TextPropertyToTextList(self.dpy, byref(prop), byref(texts),
                                              byref(count)) < 0:
                return None
            decoded = "".join(texts[i].decode("utf-8", "replace") for i in range(count.value))
            if count.value:
                _x.XFreeStringList(texts)
            return self.atom_name(prop.encoding), decoded
        finally:
            if prop.value:
                _x.XFree(prop.value)

    def name_of(self, window):
        return self.prop(window, "_NET_WM_NAME") or self.prop(window, "WM_NAME") or ""

    def all_windows(self, window=None):
        for child in self.children(window):
            yield child
            yield from self.all_windows(child)

    def find(self, name, viewable=True):
        """Client windows whose title is `name`, mapped ones only unless told otherwise."""
        return [w for w in self.all_windows()
                if self.name_of(w) == name and (not viewable or self.viewable(w))]

    def attributes(self, window):
        a = _XWindowAttributes()
        if not _x.XGetWindowAttributes(self.dpy, window, byref(a)):
            return None
        return a

    def viewable(self, window):
        a = self.attributes(window)
        return a is not None and a.map_state == _IS_VIEWABLE

    def geometry(self, window):
        """(x, y, width, height) of the window's inside, in root coordinates."""
        a = self.attributes(window)
        if a is None:
            return None
        x, y, child = c_int(), c_int(), c_ulong()
        _x.XTranslateCoordinates(self.dpy, window, self.root, 0, 0, byref(x), byref(y),
                                 byref(child))
        return (x.value, y.value, a.width, a.height)

    def pixel(self, window, x, y):
        """The window's pixel at (x, y) as 0xRRGGBB, or None while it cannot be read."""
        image = _x.XGetImage(self.dpy, window, x, y, 1, 1, 0xFFFFFFFF, 2)
        if not image:
            return None
        im = image.contents
        value = None
        if im.bits_per_pixel == 32:
            value = ctypes.cast(im.data, POINTER(ctypes.c_uint32))[0] & 0xFFFFFF
        _x.XFree(im.data)
        _x.XFree(image)
        return value

    def focus(self):
        w, revert = c_ulong(), c_int()
        _x.XGetInputFocus(self.dpy, byref(w), byref(revert))
        return w.value

    def raw_screen(self):
        """The whole screen's pixels as bytes, four a pixel (blue, green, red, pad): quicker
        to search than a Picture."""
        a = self.attributes(self.root)
        image = _x.XGetImage(self.dpy, self.root, 0, 0, a.width, a.height, 0xFFFFFFFF, 2)
        if not image:
            return b""
        im = image.contents
        raw = ctypes.string_at(im.data, im.bytes_per_line * im.height)
        _x.XFree(im.data)
        _x.XFree(image)
        return raw

    def screenshot(self):
        """The whole screen as a Picture."""
        a = self.attributes(self.root)
        image = _x.XGetImage(self.dpy, self.root, 0, 0, a.width, a.height, 0xFFFFFFFF, 2)
        if not image:
            fail("cannot read the screen of " + self.name)
        im = image.contents
        if im.bits_per_pixel != 32:
            fail("the screen of %s has %d bits a pixel" % (self.name, im.bits_per_pixel))
        raw = ctypes.string_at(im.data, im.bytes_per_line * im.height)
        pixels = array("I")
        pixels.frombytes(raw)
        stride = im.bytes_per_line // 4
        picture = Picture(im.width, im.height, stride, pixels)
        _x.XFree(im.data)  # what XDestroyImage, a macro, does for an image from XGetImage
        _x.XFree(image)
        return picture


class Picture:
    """Pixels of a screen, 0xRRGGBB, rows `stride` apart."""

    def __init__(self, width, height, stride, pixels):
        self.width, self.height, self.stride, self.pixels = width, height, stride, pixels

    def at(self, x, y):
        return self.pixels[y * self.stride + x] & 0xFFFFFF

    def region(self, x, y, w, h):
        return [self.at(i, j) for j in range(y, y + h) for i in range(x, x + w)]

    def find(self, colours):
        """Count of pixels of each colour and the box (x0, y0, x1, y1) that holds them all."""
        wanted = set(colours)
        counts = dict.fromkeys(colours, 0)
        box = None
        for y in range(self.height):
            row = self.pixels[y * self.stride:y * self.stride + self.width]
            present = {v & 0xFFFFFF for v in set(row)} & wanted
            if not present:
                continue
            masked = [v & 0xFFFFFF for v in row]
            xs = [i for i, v in enumerate(masked) if v in present]
            for v in present:
                counts[v] += masked.count(v)
            x0, x1 = xs[0], xs[-1]
            box = (x0, y, x1, y) if box is None else (min(box[0], x0), box[1], max(box[2], x1), y)
        return counts, box

    def save_ppm(self, path):
        with open(path, "wb") as f:
            f.write(b"P6\n%d %d\n255\n" % (self.width, self.height))
            rows = bytearray()
            for y in range(self.height):
                for v in self.pixels[y * self.stride:y * self.stride + self.width]:
                    rows += bytes(((v >> 16) & 255, (v >> 8) & 255, v & 255))
            f.write(rows)


def count_colour(raw, rgb):
    """Pixels of colour 0xRRGGBB in a raw screen, whatever their pad byte (0, or 255 where a
    compositor drew them)."""
    b, g, r = rgb & 255, (rgb >> 8) & 255, (rgb >> 16) & 255
    return raw.count(bytes((b, g, r, 0))) + raw.count(bytes((b, g, r, 255)))


def board_on_screen(picture):
    """Where a first game's board shows on the screen: the box of its block faces, or None while
    fewer than a few hundred pixels of each of the five colours are there."""
    counts, box = picture.find(FIRST_GAME_FACES)
    if box is None or min(counts.values()) < 300:
        return None
    # The lanes' blocks span the board: 16 cells of 32 pixels less the blocks' margins.
    w, h = box[2] - box[0] + 1, box[3] - box[1] + 1
    if not (440 <= w <= 520 and 440 <= h <= 520):
        return None
    return box


# ---- The servers ------------------------------------------------------------------------------

class Session(contextlib.ExitStack):
    """A private desktop. Use as a context manager; everything started is stopped at the end."""

    def __init__(self, name):
        super().__init__()
        self.work = tempfile.mkdtemp(prefix="vantora-%s-" % name)
        self.callback(shutil.rmtree, self.work, True)
        self.env = {k: v for k, v in os.environ.items()
                    if k not in ("DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER",
                                 "SDL_AUDIODRIVER", "XDG_RUNTIME_DIR", "VANTORA_SCALE")}
        self.env.update(SDL_AUDIODRIVER="dummy", LANG="C.UTF-8",
                        XDG_CONFIG_HOME=os.path.join(self.work, "config"),
                        XDG_DATA_HOME=os.path.join(self.work, "data"),
                        HOME=self.work)
        self.x_display = None     # the X server the screen is read from
        self.displays = []
        self.sound_servers = []   # the processes of the sound server a test started

    def __enter__(self):
        _sessions.append(self)
        return super().__enter__()

    def __exit__(self, *exc):
        _sessions.remove(self)
        return super().__exit__(*exc)

    def log(self, name):
        return open(os.path.join(self.work, name + ".log"), "w+b")

    def spawn(self, args, log, env=None, **kwargs):
        out = self.log(log)
        proc = subprocess.Popen(args, stdin=subprocess.DEVNULL, stdout=out,
                                stderr=subprocess.STDOUT, env=env or self.env,
                                start_new_session=True, **kwargs)
        self.callback(_stop, proc)
        return proc, out

    def read_log(self, name):
        with open(os.path.join(self.work, name + ".log"), "rb") as f:
            return f.read().decode(errors="replace")

    def start_xvfb(self, size="1280x1024"):
        """A plain X server that never resets (a server that resets when its last client leaves
        refuses connections meanwhile); its display becomes the session's DISPLAY."""
        need("Xvfb")
        r, w = os.pipe()
        proc, _ = self.spawn(["Xvfb", "-displayfd", str(w), "-noreset", "-nolisten", "tcp",
                              "-screen", "0", size + "x24"], "xvfb", pass_fds=(w,))
        os.close(w)
        number = b""
        end = time.monotonic() + 60
        while not number.endswith(b"\n"):
            if time.monotonic() > end or proc.poll() is not None:
                fail("Xvfb did not start: " + self.read_log("xvfb"))
            chunk = os.read(r, 16)
            if not chunk:
                fail("Xvfb did not start: " + self.read_log("xvfb"))
            number += chunk
        os.close(r)
        self.x_display = ":" + number.decode().strip()
        self.env["DISPLAY"] = self.x_display
        return self.open_display(self.x_display)

    def open_display(self, name):
        d = Display(name)
        self.callback(d.close)
        return d

    def start_openbox(self, display):
        need("openbox")
        self.spawn(["openbox", "--sm-disable"], "openbox")
        # Running once it names its own window on the root.
        wait_for("openbox", lambda: display.prop(display.root, "_NET_SUPPORTING_WM_CHECK"))

    def start_weston(self, xwayland, size=(1024, 768)):
        """weston's X11 backend in the session's X server, its output `size` (width, height),
        with XWayland if asked; returns the XWayland display's name (or None). The game is then
        told the compositor's socket."""
        need("weston")
        if xwayland:
            need("Xwayland")
        runtime = os.path.join(self.work, "runtime")
        os.mkdir(runtime, 0o700)
        socket = "vantora-test-%d" % os.getpid()
        args = ["weston", "--backend=x11-backend.so", "--socket=" + socket,
                "--width=%d" % size[0], "--height=%d" % size[1], "--idle-time=0"]
        if xwayland:
            args.append("--xwayland")
        env = dict(self.env, XDG_RUNTIME_DIR=runtime)
        self.spawn(args, "weston", env=env)
        wait_for("weston's socket", lambda: os.path.exists(os.path.join(runtime, socket)))
        self.env.update(XDG_RUNTIME_DIR=runtime, WAYLAND_DISPLAY=socket)
        if not xwayland:
            del self.env["DISPLAY"]
            # Built with the sanitizers, the game on Wayland leaves at exit what SDL 2.26's
            # Wayland driver, libdecor and Mesa's EGL never free, in stacks LeakSanitizer cannot
            # tell from ours; the game's own leaks are checked headless and on X.
            options = self.env.get("ASAN_OPTIONS", "")
            self.env["ASAN_OPTIONS"] = (options + ":" if options else "") + "detect_leaks=0"
            return None
        log = wait_for("XWayland's display", lambda: _xwayland_display(self.read_log("weston")))
        self.env["DISPLAY"] = log
        return log

    def _server_folders(self, *names):
        """Private folders for a sound server, and the command prefix that runs it as its user:
        the user nobody when run as root, since a sound server refuses to serve a root session
        (PulseAudio) or asks the session's bus things root must not be told (PipeWire)."""
        folders = [os.path.join(self.work, n) for n in names]
        for d in folders:
            os.mkdir(d, 0o700)
        if os.geteuid() != 0:
            return folders, []
        need("setpriv")
        user = pwd.getpwnam("nobody")
        os.chmod(self.work, 0o711)  # nobody passes through to its own folders only
        for d in folders:
            os.chown(d, user.pw_uid, user.pw_gid)
        return folders, ["setpriv", "--reuid=nobody", "--regid=%d" % user.pw_gid,
                         "--clear-groups"]

    def _pulse_client_env(self, socket):
        """What a PulseAudio client needs to reach the server at `socket` and no other."""
        client_conf = os.path.join(self.work, "pulse-client.conf")
        with open(client_conf, "w") as f:
            f.write("autospawn = no\n")
        env = {"PULSE_SERVER": "unix:" + socket, "PULSE_CLIENTCONFIG": client_conf}
        wait_for("the sound server", lambda: subprocess.run(
            ["pactl", "info"], env=dict(self.env, **env), stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL).returncode == 0)
        return env

    def start_pulseaudio(self):
        """A PulseAudio server with a null sink, "vantora_test", whose monitor can be recorded,
        and which module-suspend-on-idle suspends after 5 s without a stream. The sink makes no
        rewinds, which would show a sound's start twice or not at all on the monitor. Returns
        the environment its clients need; `sound_servers` holds the server's process."""
        need("pulseaudio", "pactl")
        (runtime, home), prefix = self._server_folders("pulse", "pulse-home")
        socket = os.path.join(runtime, "native")
        proc, _ = self.spawn(
            prefix + ["env", "-i", "PATH=" + os.environ.get("PATH", "/usr/bin:/bin"),
                      "HOME=" + home, "XDG_RUNTIME_DIR=" + runtime,
                      "pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1",
                      "--disable-shm=yes", "--use-pid-file=no", "--realtime=no",
                      "--high-priority=no", "--log-target=stderr",
                      "-L", "module-null-sink sink_name=vantora_test rate=44100 channels=2 norewinds=1",
                      "-L", "module-native-protocol-unix socket=%s auth-anonymous=1" % socket,
                      "-L", "module-suspend-on-idle"], "pulseaudio", cwd="/")
        self.sound_servers = [proc]
        return self._pulse_client_env(socket)

    def start_pipewire(self):
        """PipeWire as a desktop runs it: pipewire, the session manager wireplumber and
        pipewire-pulse (PulseAudio's protocol), on a private session bus, with a null sink,
        "vantora_test", as the default and no device of the machine. wireplumber suspends an
        idle sink after 5 s. Returns the environment its PulseAudio clients need;
        `sound_servers` holds the servers' processes (the bus not among them)."""
        need("pipewire", "pipewire-pulse", "wireplumber", "dbus-daemon", "pactl")
        (runtime, home), prefix = self._server_folders("pipewire", "pipewire-home")
        # Of the machine's devices, sound cards, cameras and Bluetooth, the test wants none; the
        # graph runs at the null sink's rate, so that what reaches its monitor is not resampled.
        for folder, name, text in (
                ("wireplumber/main.lua.d", "51-vantora-test.lua",
                 "alsa_monitor.enabled = false\nv4l2_monitor.enabled = false\n"
                 "libcamera_monitor.enabled = false\n"),
                ("wireplumber/bluetooth.lua.d", "51-vantora-test.lua",
                 "bluez_monitor.enabled = false\n"),
                ("pipewire/pipewire.conf.d", "51-vantora-test.conf",
                 "context.properties = {\n    default.clock.rate = 44100\n"
                 "    default.clock.allowed-rates = [ 44100 ]\n}\n")):
            path = os.path.join(home, ".config", folder)
            os.makedirs(path)
            with open(os.path.join(path, name), "w") as f:
                f.write(text)
        if prefix:
            owner = os.stat(home)
            for folder, dirs, files in os.walk(home):
                for name in dirs + files:
                    os.chown(os.path.join(folder, name), owner.st_uid, owner.st_gid)
        bus = "unix:path=" + os.path.join(runtime, "bus")
        env = prefix + ["env", "-i", "PATH=" + os.environ.get("PATH", "/usr/bin:/bin"),
                        "HOME=" + home, "XDG_RUNTIME_DIR=" + runtime,
                        "XDG_CONFIG_HOME=" + os.path.join(home, ".config"),
                        "XDG_STATE_HOME=" + os.path.join(home, ".state"),
                        "DBUS_SESSION_BUS_ADDRESS=" + bus, "DISABLE_RTKIT=1"]
        self.spawn(env + ["dbus-daemon", "--session", "--nofork", "--nopidfile",
                          "--address=" + bus], "dbus", cwd="/")
        wait_for("the session bus", lambda: os.path.exists(os.path.join(runtime, "bus")))
        servers = [self.spawn(env + ["pipewire"], "pipewire", cwd="/")[0]]
        wait_for("pipewire", lambda: os.path.exists(os.path.join(runtime, "pipewire-0")))
        servers.append(self.spawn(env + ["wireplumber"], "wireplumber", cwd="/")[0])
        servers.append(self.spawn(env + ["pipewire-pulse"], "pipewire-pulse", cwd="/")[0])
        self.sound_servers = servers
        client = self._pulse_client_env(os.path.join(runtime, "pulse", "native"))

        def pactl(*args):
            return subprocess.run(["pactl", *args], env=dict(self.env, **client),
                                  capture_output=True, text=True)

        pactl("load-module", "module-null-sink", "sink_name=vantora_test", "rate=44100",
              "channels=2")
        wait_for("the null sink", lambda: "vantora_test" in pactl("list", "short", "sinks").stdout)
        pactl("set-default-sink", "vantora_test")
        wait_for("the null sink as the default",
                 lambda: "Default Sink: vantora_test" in pactl("info").stdout)
        return client

    def start_game(self, game, args=(), env=None):
        game_env = dict(self.env, **(env or {}))
        err = self.log("game")
        proc = subprocess.Popen([os.path.abspath(game), *args], stdin=subprocess.DEVNULL, stdout=err,
                                stderr=subprocess.STDOUT, env=game_env, cwd=self.work,
                                start_new_session=True)
        self.callback(_stop, proc)
        return proc

    def xdotool(self, *args, display=None):
        """Input as a player gives it: to the session's X server, through the compositor when
        one runs in it."""
        env = dict(self.env, DISPLAY=display or self.x_display)
        subprocess.run(["xdotool", *map(str, args)], env=env, check=True,
                       stdout=subprocess.DEVNULL)

    def quit_game(self, game):
        """Leaves the game as a player does (Escape, then OK to the quit question and the about
        box) and fails unless it ends with status 0."""
        for key in ("Escape", "Return", "Return"):
            self.xdotool("key", key)
            time.sleep(0.4)
        end = time.monotonic() + 60
        while game.poll() is None and time.monotonic() < end:
            time.sleep(0.05)
        if game.returncode != 0:
            fail("the game ended with %s:\n%s" % (game.returncode, self.read_log("game")))


# ---- Sound on a sound server -------------------------------------------------------------------

class SoundServer:
    """What a test asks of the session's sound server through its PulseAudio protocol: the null
    sink's state, recordings of its monitor, and how busy the server's threads were."""

    RATE = 44100

    def __init__(self, session, client_env):
        self.session = session
        self.env = dict(session.env, **client_env)

    def pactl(self, *args):
        return subprocess.run(["pactl", *args], env=self.env, capture_output=True, text=True)

    def sink_state(self):
        """RUNNING, IDLE or SUSPENDED: the null sink's state as the server reports it."""
        for line in self.pactl("list", "short", "sinks").stdout.splitlines():
            fields = line.split("\t")
            if len(fields) > 1 and fields[1] == "vantora_test":
                return fields[-1].strip()
        return None

    def record(self):
        """Starts recording the sink's monitor; returns once samples arrive. A recording keeps
        the sink from suspending while it runs."""
        recording = Recording(self.env)
        self.session.callback(recording.stop)
        wait_for("the recording to start", lambda: recording.chunks, timeout=30)
        return recording

    def threads(self):
        """schedstat of every thread of the server's processes: {(pid, tid): (name, ns, runs)}."""
        return threads_of([p.pid for p in self.session.sound_servers])


def threads_of(pids):
    """{(pid, tid): (name, CPU ns, times run)} of every thread of `pids`, from schedstat."""
    found = {}
    for pid in pids:
        try:
            tids = os.listdir("/proc/%d/task" % pid)
        except OSError:
            continue
        for tid in tids:
            try:
                with open("/proc/%d/task/%s/schedstat" % (pid, tid)) as f:
                    cpu, _, runs = (int(v) for v in f.read().split())
                with open("/proc/%d/task/%s/comm" % (pid, tid)) as f:
                    name = f.read().strip()
            except (OSError, ValueError):
                continue
            found[(pid, tid)] = (name, cpu, runs)
    return found


def busy_between(before, after):
    """(CPU ms, times run) of the threads in `after` since `before`."""
    cpu = runs = 0
    for key, (name, ns, n) in after.items():
        was = before.get(key, (name, 0, 0))
        cpu += ns - was[1]
        runs += n - was[2]
    return cpu / 1e6, runs


class Recording:
    """parec on the null sink's monitor, 16-bit stereo at 44.1 kHz, read as it arrives: each
    piece is kept with the moment it came, so a sample's arrival on the monitor can be told to
    within a few milliseconds."""

    def __init__(self, env):
        self.proc = subprocess.Popen(
            ["parec", "--device=vantora_test.monitor", "--raw", "--format=s16le",
             "--rate=%d" % SoundServer.RATE, "--channels=2", "--latency-msec=5"],
            env=env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, bufsize=0)
        self.chunks = []  # (time.monotonic() on arrival, bytes)
        self.reader = threading.Thread(target=self._read, daemon=True)
        self.reader.start()

    def _read(self):
        while True:
            data = self.proc.stdout.read(4096)
            if not data:
                return
            self.chunks.append((time.monotonic(), data))

    def stop(self):
        if self.proc.poll() is None:
            self.proc.terminate()
            self.proc.wait(timeout=30)
        self.reader.join(timeout=30)

    def left(self, since=0.0):
        """The left channel of what arrived after `since`, and the arrival time of each of its
        samples."""
        samples, times = array("h"), []
        for t, data in self.chunks:
            if t < since:
                continue
            piece = array("h")
            piece.frombytes(data[:len(data) - len(data) % 4])
            left = piece[0::2]
            samples.extend(left)
            times.extend(t - (len(left) - i) / SoundServer.RATE for i in range(len(left)))
        return samples, times


def read_wave_left(path):
    """A 16-bit PCM WAVE file's first channel and its rate; None for other sample sizes."""
    with wave.open(path, "rb") as w:
        if w.getsampwidth() != 2:
            return None
        frames = array("h")
        frames.frombytes(w.readframes(w.getnframes()))
        return frames[0::w.getnchannels()], w.getframerate()


def find_sound(recorded, sound, loud=2000, tolerance=2):
    """Where `sound` lies whole in `recorded` (sample for sample, within `tolerance`): its first
    index, or None. The sound's first loud sample is lined up with each loud stretch's."""
    first = next((i for i, v in enumerate(sound) if abs(v) > loud), None)
    if first is None:
        return None
    i = 0
    while i < len(recorded):
        if abs(recorded[i]) > loud:
            start = i - first
            if start >= 0 and start + len(sound) <= len(recorded) and all(
                    abs(recorded[start + k] - sound[k]) <= tolerance for k in range(len(sound))):
                return start
            i += len(sound) // 2  # the next loud stretch, not this one again
        else:
            i += 1
    return None


def _xwayland_display(log):
    for line in log.splitlines():
        if "xserver listening on display" in line:
            return line.rsplit(" ", 1)[-1].strip()
    return None


def _stop(proc):
    if proc.poll() is None:
        try:
            os.killpg(proc.pid, signal.SIGTERM)
        except ProcessLookupError:
            pass
        try:
            proc.wait(timeout=10)
        except subprocess.TimeoutExpired:
            os.killpg(proc.pid, signal.SIGKILL)
            proc.wait()


def status_kib(pid, key):
    """A figure in kB of /proc/PID/status ("VmRSS", "VmHWM"), or -1."""
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            if line.startswith(key + ":"):
                return int(line.split()[1])
    return -1


def resident_kib(pid):
    return status_kib(pid, "VmRSS")


def threads(pid):
    """Each thread of the process by id: (name, CPU in ns, how often the scheduler ran it), from
    /proc/PID/task/*/schedstat, which counts in nanoseconds."""
    out = {}
    for tid in os.listdir("/proc/%d/task" % pid):
        try:
            with open("/proc/%d/task/%s/schedstat" % (pid, tid)) as f:
                cpu, _, runs = (int(v) for v in f.read().split())
            with open("/proc/%d/task/%s/comm" % (pid, tid)) as f:
                name = f.read().strip()
        except OSError:
            continue
        out[int(tid)] = (name, cpu, runs)
    return out


# ---- The game's message window ----------------------------------------------------------------

def read_png(path):
    """An 8-bit RGB or RGBA PNG of the game's data as rows of 0xRRGGBB (no library needed)."""
    import struct
    import zlib
    with open(path, "rb") as f:
        data = f.read()
    pos, idat, width, height, channels = 8, b"", 0, 0, 3
    while pos < len(data):
        n, kind = struct.unpack(">I4s", data[pos:pos + 8])
        chunk = data[pos + 8:pos + 8 + n]
        pos += 12 + n
        if kind == b"IHDR":
            width, height, _, colour_type = struct.unpack(">IIBB", chunk[:10])
            channels = 4 if colour_type == 6 else 3
        elif kind == b"IDAT":
            idat += chunk
    raw, stride, rows, prev, i = zlib.decompress(idat), width * channels, [], bytearray(width * channels), 0
    for _ in range(height):
        kind, line = raw[i], bytearray(raw[i + 1:i + 1 + stride])
        i += 1 + stride
        for x in range(stride):
            a = line[x - channels] if x >= channels else 0
            b = prev[x]
            c = prev[x - channels] if x >= channels else 0
            if kind == 1:
                line[x] = (line[x] + a) & 255
            elif kind == 2:
                line[x] = (line[x] + b) & 255
            elif kind == 3:
                line[x] = (line[x] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append([(line[x * channels] << 16) | (line[x * channels + 1] << 8) |
                     line[x * channels + 2] for x in range(width)])
        prev = line
    return rows


def find_on_screen(display, picture, scale=1):
    """Where `picture` (rows of 0xRRGGBB) shows on the screen, presented at `scale`: the top-left
    corner of its first row, or None. Three rows are matched whole, whatever the pad bytes."""
    raw = display.raw_screen()
    width = display.attributes(display.root).width
    probes = [len(picture) // 4, len(picture) // 2, 3 * len(picture) // 4]

    def row_bytes(row, pad):
        out = bytearray()
        for v in row:
            out += bytes((v & 255, (v >> 8) & 255, (v >> 16) & 255, pad)) * scale
        return bytes(out)
    for pad in (0, 255):
        first = row_bytes(picture[probes[0]], pad)
        start = raw.find(first)
        while start >= 0:
            if start % 4 == 0:
                x, y = (start // 4) % width, (start // 4) // width - probes[0] * scale
                if all(raw[((y + r * scale) * width + x) * 4:][:len(first)] ==
                       row_bytes(picture[r], pad) for r in probes[1:]):
                    return x, y
            start = raw.find(first, start + 1)
    return None


def message_over(display, icon, area, scale=1):
    """Where the message window's icon shows inside `area` (x, y, width, height), or None: the
    message stands over the game."""
    at = find_on_screen(display, icon, scale)
    if at is None:
        return None
    x, y, w, h = area
    size = len(icon) * scale
    if x <= at[0] and at[0] + size <= x + w and y <= at[1] and at[1] + size <= y + h:
        return at
    return None


def message_icon(game):
    """The message window's icon, from the data of the game at `game`."""
    return game_picture(game, "tmsg_image1.png")


def game_picture(game, name):
    """A picture of the data of the game at `game`, as read_png gives it."""
    share = os.path.join(os.path.dirname(os.path.abspath(game)), "..", "share", "vantora")
    return read_png(os.path.join(share, "images", name))


MAKER_LOGO_AT = (524, 475)  # in the main window, below every message


def main_window_area(display, logo):
    """(x, y, width, height) of the main window's inside on the screen, found by the maker's logo
    that no message covers; None while it does not show."""
    at = find_on_screen(display, logo)
    if at is None:
        return None
    return (at[0] - MAKER_LOGO_AT[0], at[1] - MAKER_LOGO_AT[1], 609, 526)


class XGame:
    """One game on a plain X server, its board shown and the pointer parked over its window
    (without a window manager the keys go where the pointer is)."""

    def __init__(self, s, display, game_path, args=()):
        self.s, self.display, self.game_path = s, display, game_path
        self.started = time.monotonic()
        self.proc = s.start_game(game_path, args)
        self.main = wait_for("the main window", lambda: display.find(CAPTION))[0]
        wait_for("the board", lambda: board_on_screen(display.screenshot()), 60, 0.02)
        self.board_after = time.monotonic() - self.started
        x, y, w, h = display.geometry(self.main)
        self.x, self.y = x, y
        s.xdotool("mousemove", x + w - 40, y + h - 20)
        time.sleep(0.2)

    def key(self, *keys):
        for k in keys:
            self.s.xdotool("key", k)
            time.sleep(0.1)

    def dialog(self, width, what, timeout=60):
        """The dialog of that width, once it shows."""
        return wait_for(what, lambda: [w for w in self.display.find(DIALOG_TITLE)
                                       if self.display.geometry(w)[2] == width], timeout)[0]

    def board(self):
        """The board's pixels on the screen."""
        return self.display.screenshot().region(self.x + 8, self.y + 8, 512, 512)
