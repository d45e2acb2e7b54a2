"""The SDL desktop and sound device's own tests (sdl_desktop_tests) on a private X server: the
desktop needs a real display, and the sound device tests write through SDL's disk driver.

Usage: sdl_platform_test.py SDL_DESKTOP_TESTS
"""
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import desktop  # noqa: E402


def main():
    with desktop.Session("sdl-platform") as s:
        s.start_xvfb()
        env = dict(s.env, SDL_VIDEODRIVER="x11")
        env.pop("SDL_AUDIODRIVER", None)  # the sound tests choose their own driver
        result = subprocess.run([sys.argv[1]], env=env, stdin=subprocess.DEVNULL, timeout=240)
        if result.returncode != 0:
            desktop.fail("sdl_desktop_tests failed (%d)" % result.returncode)


if __name__ == "__main__":
    main()
