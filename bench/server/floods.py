#!/usr/bin/env python3
"""Slow and idle connection floods against zephyrun-server on loopback.

One address (127.0.0.1) opens SLOW connections that trickle a never-ending header and IDLE
connections that never send a byte; meanwhile another address (127.0.0.2) sends ordinary
requests, and their answer times are reported. Bounded: the floods run DURATION seconds.

Usage: bench/server/floods.py [server-binary]   (default build/release/zephyrun-server)
Environment: SLOW (3000), IDLE (20000), DURATION (12), PROBES (40).
"""
import multiprocessing as mp
import os
import resource
import socket
import subprocess
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SERVER = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build", "release", "zephyrun-server")
SLOW = int(os.environ.get("SLOW", "3000"))
IDLE = int(os.environ.get("IDLE", "20000"))
DURATION = float(os.environ.get("DURATION", "12"))
PROBES = int(os.environ.get("PROBES", "40"))


def raise_fd_limit():
    soft, hard = resource.getrlimit(resource.RLIMIT_NOFILE)
    resource.setrlimit(resource.RLIMIT_NOFILE, (hard, hard))
    return hard


def open_many(port, count, stop_after):
    """Opens up to `count` connections (as many as one process may hold) and holds them."""
    limit = raise_fd_limit() - 50
    held = []
    for _ in range(min(count, limit)):
        s = socket.socket()
        s.setblocking(False)
        s.connect_ex(("127.0.0.1", port))
        held.append(s)
    time.sleep(stop_after)


def idle_flood(port, count, seconds):
    # Several processes, since one process may hold at most the descriptor limit.
    per = max(1, raise_fd_limit() - 100)
    workers = []
    while count > 0:
        n = min(per, count)
        w = mp.Process(target=open_many, args=(port, n, seconds))
        w.start()
        workers.append(w)
        count -= n
    return workers


def slow_flood(port, count, seconds):
    raise_fd_limit()
    socks = []
    for _ in range(count):
        s = socket.socket()
        s.setblocking(False)
        s.connect_ex(("127.0.0.1", port))
        socks.append(s)
    line = b"GET /healthz HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Pad: "
    end = time.time() + seconds
    i = 0
    while time.time() < end:
        byte = line[i : i + 1] if i < len(line) else b"a"
        for s in socks:
            try:
                s.send(byte)
            except OSError:
                pass
        i += 1
        time.sleep(0.05)


def probe(port):
    start = time.perf_counter()
    s = socket.socket()
    s.settimeout(30)
    s.bind(("127.0.0.2", 0))
    s.connect(("127.0.0.1", port))
    s.sendall(b"GET /healthz HTTP/1.1\r\nHost: a\r\nConnection: close\r\n\r\n")
    data = b""
    while True:
        chunk = s.recv(4096)
        if not chunk:
            break
        data += chunk
    s.close()
    ok = data.startswith(b"HTTP/1.1 200")
    return time.perf_counter() - start, ok


def main():
    raise_fd_limit()
    server = subprocess.Popen([SERVER, "--port", "0", "--db", ":memory:", "--rate-limit", "0",
                               "--strict-rate-limit", "0", "--read-timeout", "5"],
                              stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    try:
        line = server.stdout.readline()
        port = int(line.rsplit(":", 1)[1])
        print(f"server {SERVER} on port {port}; slow {SLOW}, idle {IDLE} from 127.0.0.1")
        workers = idle_flood(port, IDLE, DURATION)
        slow = mp.Process(target=slow_flood, args=(port, SLOW, DURATION))
        slow.start()
        time.sleep(2.0)  # let both floods build up
        times, failures = [], 0
        end = time.time() + DURATION - 3.0
        while time.time() < end and len(times) < PROBES:
            elapsed, ok = probe(port)
            times.append(elapsed)
            failures += 0 if ok else 1
            time.sleep(0.1)
        times.sort()
        print(f"requests from 127.0.0.2: {len(times)}, failed {failures}, "
              f"median {times[len(times) // 2] * 1000:.1f} ms, max {times[-1] * 1000:.1f} ms")
        for w in workers + [slow]:
            w.join()
    finally:
        server.terminate()
        server.wait()


if __name__ == "__main__":
    main()
