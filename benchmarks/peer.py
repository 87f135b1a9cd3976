#!/usr/bin/env python3
"""Measures the released game beside the nearest open peer, Debian's blockattack, in one run.

benchmarks/peer.py BUILD-FOLDER [--runs N] [--memory FOLDER] [--json]

Installs the build and, where it is missing, the peer's package. Then, taking turns, each program starts RUNS times (3)
under an X server of its own, drawn by SDL's software renderer, with an empty home, no sound server and no session
bus. Each run measures how long the first picture took from launch (the first time the screen shows more than the
black backdrop and one flat window), the resident and proportional memory 3 s after launch, and the share of a core
used over the next 2 s, at rest on the first screen; memory and time are summed over the program and any process it
starts. It prints the medians of each program and the game's as ratios to the peer's. With --memory, it also writes
FOLDER/PROGRAM.txt: the memory at 3 s by mapping, as benchmarks/window.py does. See docs/performance.md.
"""

import argparse
import contextlib
import json
import mmap
import os
import signal
import statistics
import struct
import subprocess
import sys
import tempfile
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).parent))
from window import write_memory  # noqa: E402

PEER = Path("/usr/games/blockattack")
SCREEN = (1280, 1024)
SETTLE_SECONDS, REST_SECONDS, PATIENCE_SECONDS = 3.0, 2.0, 20.0
SOFTWARE_DRAWING = {"SDL_RENDER_DRIVER": "software", "SDL_FRAMEBUFFER_ACCELERATION": "0"}
FIGURES = ("first_picture_ms", "resident_mib", "proportional_mib", "core_percent")


def benchmark_packages():
    """The packages that packages.txt lists under [benchmarks]."""
    group, packages = None, []
    for line in (Path(__file__).parent.parent / "packages.txt").read_text().splitlines():
        if line.startswith("["):
            group = line.strip("[]")
        elif group == "benchmarks" and line and not line.startswith("#"):
            packages.append(line.strip())
    return packages


def install_peer():
    if PEER.exists():
        return
    packages = benchmark_packages()
    print("Installing the peer:", " ".join(packages), file=sys.stderr)
    as_root = [] if os.geteuid() == 0 else ["sudo"]
    subprocess.run([*as_root, "env", "DEBIAN_FRONTEND=noninteractive", "apt-get", "-qq", "install", "--yes",
                    "--no-install-recommends", *packages], check=True, stdout=sys.stderr)


@contextlib.contextmanager
def x_server(folder):
    """An Xvfb that keeps its screen in a file of folder; yields the display's name and the screen's pixels."""
    readable, writable = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(writable), "-screen", "0", "{}x{}x24".format(*SCREEN),
                               "-fbdir", folder, "-nolisten", "tcp", "-nocursor", "-br"],
                              pass_fds=[writable], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(writable)
    try:
        with open(readable) as answer:
            number = answer.readline().strip()
        if not number:
            raise RuntimeError("Xvfb did not start")
        with open(os.path.join(folder, "Xvfb_screen0"), "rb") as file, \
                mmap.mmap(file.fileno(), 0, access=mmap.ACCESS_READ) as screen:
            yield ":" + number, screen
    finally:
        server.terminate()
        server.wait()


def shows_a_picture(screen):
    """The screen is an XWD file of 32 bits a pixel; a sample of every 97th pixel sees more than two colours."""
    header_size = struct.unpack_from(">I", screen, 0)[0]
    colour_count = struct.unpack_from(">I", screen, 76)[0]
    start = header_size + 12 * colour_count
    pixels = memoryview(screen)[start : start + SCREEN[0] * SCREEN[1] * 4].cast("I")
    return len({pixel & 0xFFFFFF for pixel in pixels[::97]}) > 2


def usage(group):
    """Resident and proportional memory in MiB, and the CPU seconds used, summed over the process group."""
    resident = proportional = ticks = 0
    for entry in Path("/proc").iterdir():
        if not entry.name.isdigit():
            continue
        with contextlib.suppress(OSError):
            if os.getpgid(int(entry.name)) != group:
                continue
            fields = (entry / "stat").read_text().rpartition(")")[2].split()
            ticks += sum(int(field) for field in fields[11:15])  # its own time and that of its ended children
            for line in (entry / "smaps_rollup").read_text().splitlines():
                key, value, *_ = line.split()
                resident += int(value) if key == "Rss:" else 0
                proportional += int(value) if key == "Pss:" else 0
    return resident / 1024, proportional / 1024, ticks / os.sysconf("SC_CLK_TCK")


def measure_once(command, memory_file):
    with tempfile.TemporaryDirectory(prefix="peer-") as home, x_server(home) as (display, screen):
        environment = {key: value for key, value in os.environ.items()
                       if not key.startswith(("XDG_", "WAYLAND_", "PULSE_", "DBUS_"))}
        environment.update(SOFTWARE_DRAWING, HOME=home, DISPLAY=display, SDL_VIDEODRIVER="x11",
                           SDL_AUDIODRIVER="dummy", DBUS_SESSION_BUS_ADDRESS="disabled:")
        for kind in ("CONFIG", "DATA", "CACHE", "STATE"):
            environment[f"XDG_{kind}_HOME"] = os.path.join(home, kind.lower())
        Path(home, ".asoundrc").write_text("pcm.!default { type null }\n")
        with open(os.path.join(home, "log"), "w") as log:
            launched = time.monotonic()
            program = subprocess.Popen(command, env=environment, stdin=subprocess.DEVNULL, stdout=log, stderr=log,
                                       start_new_session=True)
            try:
                while not shows_a_picture(screen):
                    if program.poll() is not None or time.monotonic() > launched + PATIENCE_SECONDS:
                        raise RuntimeError(f"{command[0]} showed no picture: " + Path(log.name).read_text()[-300:])
                    time.sleep(0.002)
                first_picture = time.monotonic() - launched
                time.sleep(max(0.0, launched + SETTLE_SECONDS - time.monotonic()))
                resident, proportional, cpu_before = usage(program.pid)
                if memory_file:
                    write_memory(program.pid, memory_file)
                rest_start = time.monotonic()
                time.sleep(REST_SECONDS)
                core = (usage(program.pid)[2] - cpu_before) / (time.monotonic() - rest_start)
                if program.poll() is not None:
                    raise RuntimeError(f"{command[0]} ended early: " + Path(log.name).read_text()[-300:])
            finally:
                with contextlib.suppress(ProcessLookupError):
                    os.killpg(program.pid, signal.SIGTERM)
                try:
                    program.wait(5)
                except subprocess.TimeoutExpired:
                    os.killpg(program.pid, signal.SIGKILL)
                    program.wait()
    return dict(zip(FIGURES, (first_picture * 1000, resident, proportional, core * 100)))


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("build", help="a build folder of the release preset, such as build/release")
    parser.add_argument("--runs", type=int, default=3, help="runs of each program (3)")
    parser.add_argument("--memory", type=Path, help="a folder for the memory by mapping of each program's last run")
    parser.add_argument("--json", action="store_true", help="print every run as JSON, not a table")
    arguments = parser.parse_args()
    if arguments.runs < 1:
        parser.error("--runs must be at least 1")
    install_peer()
    if arguments.memory:
        arguments.memory.mkdir(parents=True, exist_ok=True)

    with tempfile.TemporaryDirectory(prefix="fendle-") as prefix:
        subprocess.run(["cmake", "--install", arguments.build, "--prefix", prefix], check=True,
                       stdout=subprocess.DEVNULL)
        commands = {"peer": [str(PEER)], "fendle": [os.path.join(prefix, "bin", "fendle")]}
        runs = {name: [] for name in commands}
        for _ in range(arguments.runs):
            for name, command in commands.items():
                memory_file = arguments.memory and arguments.memory / f"{name}.txt"
                runs[name].append(measure_once(command, memory_file))

    medians = {name: {key: statistics.median(run[key] for run in each) for key in FIGURES}
               for name, each in runs.items()}
    ratios = {key: medians["fendle"][key] / max(medians["peer"][key], 0.1) for key in FIGURES}
    if arguments.json:
        print(json.dumps({"runs": runs, "medians": medians, "ratios": ratios}, indent=2))
        return
    titles = ("first picture ms", "resident MiB", "proportional MiB", "CPU at rest %")
    print(f"{'':8}" + "".join(f"{title:>18}" for title in titles))
    for name in commands:
        print(f"{name:8}" + "".join(f"{medians[name][key]:18.1f}" for key in FIGURES))
    print(f"{'ratio':8}" + "".join(f"{ratios[key]:18.2f}" for key in FIGURES))


if __name__ == "__main__":
    main()
