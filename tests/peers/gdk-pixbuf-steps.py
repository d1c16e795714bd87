"""Plays an animated cursor with gdk-pixbuf, the loader of GTK's file
managers and image viewers, and prints one line per step it shows:
its delay in milliseconds and a digest of its pixels.

usage: gdk-pixbuf-steps.py FILE STEPS
"""
import hashlib
import sys
import warnings

import gi

gi.require_version('GdkPixbuf', '2.0')
from gi.repository import GdkPixbuf, GLib  # noqa: E402

warnings.simplefilter('ignore')  # GLib.TimeVal is old, and all the iterator takes


def main():
    path, steps = sys.argv[1], int(sys.argv[2])
    animation = GdkPixbuf.PixbufAnimation.new_from_file(path)
    now = GLib.TimeVal()
    now.tv_sec = 1000
    step = animation.get_iter(now)
    for _ in range(steps):
        delay = step.get_delay_time()
        pixels = bytes(step.get_pixbuf().get_pixels())
        print(delay, hashlib.sha1(pixels).hexdigest()[:16])
        if delay < 0:
            return
        micros = now.tv_usec + delay * 1000
        now.tv_sec += micros // 1000000
        now.tv_usec = micros % 1000000
        step.advance(now)


main()
