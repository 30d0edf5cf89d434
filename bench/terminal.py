#!/usr/bin/env python3
"""The terminal display from outside, in a pseudo-terminal of its own: the time from exec to the
first screen (against /bin/true started the same way), from a key to its redraw, and the bytes
sent to the terminal for it, in words (80 x 25, TERM=xterm-256color) and in pixels (120 x 44
cells of 6 x 13 pixels, TERM=foot, whose sixels libchafa knows).

Usage: terminal.py TYPOVARN [RUNS]   (in a folder holding a ZEL.COM)"""
import fcntl
import os
import pty
import select
import statistics
import struct
import sys
import termios
import time

TYPOVARN = sys.argv[1]
RUNS = int(sys.argv[2]) if len(sys.argv) > 2 else 30
TEXT = dict(size=(25, 80, 0, 0), term="xterm-256color", end=b"\x1b[?25h")
PIXELS = dict(size=(44, 120, 720, 572), term="foot", end=b"\x1b\\")


def spawn(argv, mode, keys=""):
    pid, fd = pty.fork()
    if pid == 0:
        env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
        env.update(TERM=mode["term"], VPC_KEYS=keys, LANGUAGE="en")
        env.pop("COLORTERM", None)
        os.execve(argv[0], argv, env)
    fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", *mode["size"]))
    return pid, fd


def chunk(fd, timeout):
    """What the terminal was sent within TIMEOUT seconds; empty when nothing, or at the end."""
    if timeout <= 0 or not select.select([fd], [], [], timeout)[0]:
        return b""
    try:
        return os.read(fd, 1 << 16)
    except OSError:
        return b""


def read_until(fd, marker, timeout=10.0):
    """Bytes read until MARKER appears, or the process ends."""
    data = b""
    deadline = time.monotonic() + timeout
    while marker not in data:
        got = chunk(fd, deadline - time.monotonic())
        if not got:
            break
        data += got
    return data


def drain(fd, quiet=0.05):
    """Bytes read until none come for QUIET seconds."""
    data = b""
    while got := chunk(fd, quiet):
        data += got
    return data


def finish(pid, fd):
    os.close(fd)
    os.waitpid(pid, 0)


def start(argv, mode, marker):
    """Seconds from fork to MARKER (None: to the process's end)."""
    t0 = time.perf_counter()
    pid, fd = spawn(argv, mode, "F4")
    if marker:
        read_until(fd, marker)
    else:
        while chunk(fd, 10.0):
            pass
    t = time.perf_counter() - t0
    if marker:
        drain(fd)
    finish(pid, fd)
    return t


def keys(mode):
    """(seconds, bytes) for each of RUNS keys moving the selection down and up."""
    pid, fd = spawn([TYPOVARN], mode)
    read_until(fd, mode["end"])
    drain(fd, 0.3)
    out = []
    for i in range(RUNS):
        t0 = time.perf_counter()
        os.write(fd, b"\x1b[B" if i % 2 == 0 else b"\x1b[A")
        got = read_until(fd, mode["end"])
        t = time.perf_counter() - t0
        got += drain(fd)
        out.append((t, len(got)))
    os.write(fd, b"\x1b[14~")  # F4
    drain(fd, 0.3)
    finish(pid, fd)
    return out


def ms(values):
    return "median %.2f ms (min %.2f, max %.2f)" % (
        statistics.median(values) * 1e3, min(values) * 1e3, max(values) * 1e3)


for name, mode in (("words", TEXT), ("pixels", PIXELS)):
    true = [start(["/bin/true"], mode, None) for _ in range(RUNS)]
    first = [start([TYPOVARN], mode, mode["end"]) for _ in range(RUNS)]
    print(f"{name}: /bin/true {ms(true)}; exec to the first screen {ms(first)}")
    k = keys(mode)
    print(f"{name}: key to its redraw {ms([t for t, _ in k])}; bytes a key: median "
          f"{statistics.median([b for _, b in k]):.0f} (min {min(b for _, b in k)}, "
          f"max {max(b for _, b in k)})")
