#!/usr/bin/env python3
"""Measures the released game in a real window under Xvfb, drawn by SDL's software renderer.

benchmarks/window.py BUILD-FOLDER [--shot FILE] [--memory FILE]

Installs the build, starts it at its default size on a fresh data folder, and reports as JSON: how long the first
picture took to appear, and over ten seconds of the first level, the frames shown each second, the share of a core
used, and the memory resident. With --memory, it also writes the resident memory at the end of the level by mapping:
each file, such as a library, and each anonymous mapping, such as the heap, largest first. See docs/performance.md.
"""

import argparse
import json
import mmap
import os
import struct
import subprocess
import sys
import tempfile
import time
import zlib

SCREEN = (1280, 1100)
MEASURED_SECONDS = 10.0
ACCEPT = (365, 684)  # the terms' Accept button, on a window of 540 x 960

# Preloaded into the game, this counts the pictures that it shows, in a file of the same name as the library.
PRESENT_COUNTER = r"""
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>

static void count_one(void) {
    static unsigned long shown;
    static char path[4096];
    if (!path[0]) {
        Dl_info self;
        dladdr((void*)count_one, &self);
        snprintf(path, sizeof path, "%s.count", self.dli_fname);
    }
    FILE* file = fopen(path, "w");
    if (file) {
        fprintf(file, "%lu\n", ++shown);
        fclose(file);
    }
}

/* Our own software drawing shows its frames through the first, a graphics card through the second. */
int SDL_UpdateWindowSurface(void* window) {
    static int (*update)(void*);
    if (!update) update = (int (*)(void*))dlsym(RTLD_NEXT, "SDL_UpdateWindowSurface");
    count_one();
    return update(window);
}

void SDL_RenderPresent(void* renderer) {
    static void (*present)(void*);
    if (!present) present = (void (*)(void*))dlsym(RTLD_NEXT, "SDL_RenderPresent");
    count_one();
    present(renderer);
}
"""


class Framebuffer:
    """The screen of an Xvfb started with -fbdir, which keeps it in a file in the XWD format, 32 bits a pixel."""

    def __init__(self, path):
        with open(path, "rb") as file:
            self._map = mmap.mmap(file.fileno(), 0, access=mmap.ACCESS_READ)
        header_size, _, _, _, _, width, height = struct.unpack(">7I", self._map[:28])
        colours = struct.unpack(">I", self._map[76:80])[0]
        self.width, self.height = width, height
        self._bytes_per_line = struct.unpack(">I", self._map[48:52])[0]
        self._pixels = header_size + colours * 12

    def colours_seen(self):
        """The number of different colours on a sample of the screen."""
        return len(set(self._map[self._pixels :: 4 * 97]))

    def save_png(self, path, place):
        left, top, *size = place
        rows = []
        for y in range(top, top + size[1]):
            start = self._pixels + y * self._bytes_per_line + left * 4
            line = self._map[start : start + size[0] * 4]
            rows.append(b"\0" + bytes(b for x in range(size[0]) for b in (line[4 * x + 2], line[4 * x + 1], line[4 * x])))
        chunk = lambda kind, data: struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
        with open(path, "wb") as file:
            file.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", *size, 8, 2, 0, 0, 0)))
            file.write(chunk(b"IDAT", zlib.compress(b"".join(rows))) + chunk(b"IEND", b""))


def cpu_seconds(pid):
    fields = open(f"/proc/{pid}/stat").read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def memory_kib(pid, key):
    for line in open(f"/proc/{pid}/status"):
        if line.startswith(key + ":"):
            return int(line.split()[1])
    raise RuntimeError(f"no {key} for the game")


def frames_shown(counter):
    """The count is rewritten with every frame, so a read can come upon it half written."""
    for _ in range(100):
        try:
            return int(open(counter + ".count").read())
        except (FileNotFoundError, ValueError):
            time.sleep(0.001)
    sys.exit("The game's frames could not be counted")


def write_memory(pid, path):
    """Sums /proc/PID/smaps by file, and lists the anonymous mappings one by one with their size, in which a thread's
    stack shows as one of 8 MiB with little of it resident, and a large picture as one of its own."""
    totals, anonymous, current = {}, [], None
    for line in open(f"/proc/{pid}/smaps"):
        fields = line.split()
        if "-" in fields[0] and len(fields) >= 5 and ":" not in fields[0]:
            start, end = (int(part, 16) for part in fields[0].split("-"))
            name = fields[5] if len(fields) > 5 else ""
            current = {"name": name, "size": (end - start) // 1024, "rss": 0, "private": 0, "perms": fields[1]}
            if name and not name.startswith("["):
                totals.setdefault(os.path.basename(name), [0, 0])
            else:
                anonymous.append(current)
        elif fields[0] == "Rss:":
            current["rss"] = int(fields[1])
            if current["name"] and not current["name"].startswith("["):
                totals[os.path.basename(current["name"])][0] += current["rss"]
        elif fields[0] in ("Private_Clean:", "Private_Dirty:"):
            current["private"] += int(fields[1])
            if current["name"] and not current["name"].startswith("["):
                totals[os.path.basename(current["name"])][1] += int(fields[1])
    with open(path, "w") as out:
        files = sum(rss for rss, _ in totals.values())
        anonymous_rss = sum(mapping["rss"] for mapping in anonymous)
        out.write(f"resident {(files + anonymous_rss) / 1024:.1f} MiB: files {files / 1024:.1f}, "
                  f"anonymous {anonymous_rss / 1024:.1f}\n\nfile\tresident KiB\tprivate KiB\n")
        for name, (rss, private) in sorted(totals.items(), key=lambda item: -item[1][0]):
            if rss:
                out.write(f"{name}\t{rss}\t{private}\n")
        out.write("\nanonymous mapping\tsize KiB\tresident KiB\n")
        for mapping in sorted(anonymous, key=lambda mapping: -mapping["rss"]):
            if mapping["rss"]:
                out.write(f"{mapping['name'] or mapping['perms']}\t{mapping['size']}\t{mapping['rss']}\n")


def window_of(display):
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Fendle$"], env=display,
                           capture_output=True, text=True).stdout.split()
    return found[0] if found else None


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build")
    parser.add_argument("--shot", help="a PNG of the window at the end")
    parser.add_argument("--memory", help="a text file with the resident memory by mapping at the end")
    arguments = parser.parse_args()

    with tempfile.TemporaryDirectory() as folder:
        subprocess.run(["cmake", "--install", arguments.build, "--prefix", folder], check=True, capture_output=True)
        # The server takes the first free display itself and names it once it listens: a number chosen here could be
        # taken by another server that starts at the same moment.
        reader, writer = os.pipe()
        server = subprocess.Popen(["Xvfb", "-displayfd", str(writer), "-screen", "0", "{}x{}x24".format(*SCREEN),
                                   "-fbdir", folder, "-nolisten", "tcp"], stderr=subprocess.DEVNULL, pass_fds=[writer])
        os.close(writer)
        with os.fdopen(reader) as named:
            display_number = named.readline().strip()
        try:
            if not display_number:
                sys.exit("Xvfb did not start")
            measure(folder, display_number, arguments.shot, arguments.memory)
        finally:
            server.terminate()
            server.wait()


def measure(folder, display_number, shot, memory):
    counter = os.path.join(folder, "present-counter.so")
    subprocess.run(["cc", "-shared", "-fPIC", "-O2", "-o", counter, "-x", "c", "-", "-ldl"], input=PRESENT_COUNTER,
                   text=True, check=True)
    environment = {key: value for key, value in os.environ.items() if key != "WAYLAND_DISPLAY"}
    environment.update(LD_PRELOAD=counter, DISPLAY=":" + display_number, SDL_RENDER_DRIVER="software", SDL_FRAMEBUFFER_ACCELERATION="0",
                       SDL_AUDIODRIVER="dummy", DBUS_SESSION_BUS_ADDRESS="disabled:")
    screen_file = os.path.join(folder, "Xvfb_screen0")
    deadline = time.monotonic() + 10
    while not os.path.exists(screen_file) or os.path.getsize(screen_file) < SCREEN[0] * SCREEN[1] * 4:
        if time.monotonic() > deadline:
            sys.exit("Xvfb did not start")
        time.sleep(0.01)
    time.sleep(0.5)
    screen = Framebuffer(screen_file)
    blank = screen.colours_seen()

    log = open(os.path.join(folder, "log"), "w")
    launched = time.monotonic()
    game = subprocess.Popen([os.path.join(folder, "bin", "fendle"), "--data-dir", os.path.join(folder, "data")],
                            env=environment, stdout=log, stderr=log)
    try:
        while screen.colours_seen() <= blank + 20:
            if game.poll() is not None or time.monotonic() > launched + 20:
                sys.exit("The game showed no picture; its log: " + open(log.name).read())
            time.sleep(0.002)
        first_picture = time.monotonic() - launched

        # A first start asks for the services' terms; accepting them opens the first level.
        window = None
        while not window:
            window = window_of(environment)
        time.sleep(2.0)
        geometry = dict(line.split("=") for line in subprocess.run(
            ["xdotool", "getwindowgeometry", "--shell", window], env=environment, capture_output=True,
            text=True).stdout.split())
        place = [int(geometry[key]) for key in ("X", "Y", "WIDTH", "HEIGHT")]
        width, height = place[2:]
        subprocess.run(["xdotool", "mousemove", "--window", window, str(width * ACCEPT[0] // 540),
                        str(height * ACCEPT[1] // 960), "click", "1"], env=environment, check=True)
        time.sleep(5.0)

        cpu_before, frames_before, start = cpu_seconds(game.pid), frames_shown(counter), time.monotonic()
        time.sleep(MEASURED_SECONDS)
        elapsed = time.monotonic() - start
        frames = frames_shown(counter) - frames_before
        figures = {
            "first_picture_ms": round(first_picture * 1000),
            "window": [width, height],
            "frames_a_second": round(frames / elapsed, 1),
            "core_share": round((cpu_seconds(game.pid) - cpu_before) / elapsed, 3),
            "resident_mib": round(memory_kib(game.pid, "VmRSS") / 1024, 1),
            "peak_resident_mib": round(memory_kib(game.pid, "VmHWM") / 1024, 1),
        }
        if shot:
            screen.save_png(shot, place)
        if memory:
            write_memory(game.pid, memory)
        print(json.dumps(figures))
    finally:
        game.terminate()
        game.wait()


if __name__ == "__main__":
    main()
