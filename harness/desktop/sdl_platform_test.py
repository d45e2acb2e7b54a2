"""The SDL desktop and sound device's own tests (sdl_desktop_tests) on a private X server: the
desktop needs a real display, and the sound device tests write through SDL's disk driver. Then
those that need no X server again on weston alone, where the windows are Wayland's own, with the
tests of the Wayland path: keys, posted events and a game controller (SDL's virtual one) there
too.

Usage: sdl_platform_test.py SDL_DESKTOP_TESTS
"""
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import desktop  # noqa: E402

ON_WAYLAND = ":".join([
    "SdlDesktopOnWayland.*",
    "SdlDesktop.KeysAndTypedCharacters",
    "SdlDesktop.AutoRepeatIsNoFreshPress",
    "SdlDesktop.PostedEventsKeepTheirPlaceInTheQueue",
    "SdlDesktop.AQuitRequestIsFoundAheadOfOtherEvents",
    "SdlDesktop.AControllerPluggedInAndOutGivesKeys",
    "SdlDesktop.AHeldStickRepeatsWhileTheLoopWaits",
])


def run(tests, env, what, *args):
    result = subprocess.run([tests, *args], env=env, stdin=subprocess.DEVNULL, timeout=240)
    if result.returncode != 0:
        desktop.fail("sdl_desktop_tests failed %s (%d)" % (what, result.returncode))


def main():
    with desktop.Session("sdl-platform") as s:
        s.start_xvfb()
        env = dict(s.env, SDL_VIDEODRIVER="x11")
        env.pop("SDL_AUDIODRIVER", None)  # the sound tests choose their own driver
        run(sys.argv[1], env, "on X")
    desktop.need("weston")
    with desktop.Session("sdl-platform-wayland") as s:
        s.start_xvfb()
        s.start_weston(xwayland=False)
        run(sys.argv[1], dict(s.env, SDL_VIDEODRIVER="wayland"), "on Wayland",
            "--gtest_filter=" + ON_WAYLAND)


if __name__ == "__main__":
    main()
