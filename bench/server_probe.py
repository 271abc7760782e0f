#!/usr/bin/env python3
"""Attacks a quillow-server on loopback the way a hostile client would and prints what the
other clients and the server's memory made of it. Bounded in connections and in time.

  server_probe.py slow  PORT [CONNECTIONS] [SECONDS]   slow clients held open, others timed
  server_probe.py flood PORT PID [CONNECTIONS] [SECONDS] header floods, the server's peak memory
  server_probe.py get   PORT PATH [DATA]               one request, its answer on stdout

Each prints one line of key=value figures (or the answer), for the bench script's table.
"""
import ipaddress
import socket
import sys
import threading
import time


def loopback_only(host):
    if not ipaddress.ip_address(host).is_loopback:
        sys.exit(f"server_probe: only loopback addresses: {host}")


HOST = "127.0.0.1"
loopback_only(HOST)


def request(port, path, data=None, timeout=5.0):
    """One request on a new connection: (status, body, seconds)."""
    started = time.monotonic()
    with socket.create_connection((HOST, port), timeout=timeout) as s:
        if data is None:
            s.sendall(f"GET {path} HTTP/1.1\r\nHost: bench\r\nConnection: close\r\n\r\n".encode())
        else:
            body = data.encode()
            s.sendall(f"POST {path} HTTP/1.1\r\nHost: bench\r\nConnection: close\r\n"
                      f"Content-Type: application/x-www-form-urlencoded\r\nContent-Length: {len(body)}\r\n\r\n"
                      .encode() + body)
        answer = b""
        while True:
            chunk = s.recv(65536)
            if not chunk:
                break
            answer += chunk
    head, _, body = answer.partition(b"\r\n\r\n")
    status = int(head.split(b" ", 2)[1]) if head else 0
    return status, body.decode(errors="replace"), time.monotonic() - started


def peak_kib(pid, field):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith(field + ":"):
                return int(line.split()[1])
    return -1


def slow(port, connections, seconds):
    """Half the connections dribble headers, half a body, a byte each second; meanwhile
    other clients ask for the city on fresh connections, one after the other."""
    slow_ones = []
    for i in range(connections):
        s = socket.create_connection((HOST, port), timeout=5)
        s.setblocking(False)
        if i % 2:
            s.send(b"GET /weather/city.php HTTP/1.1\r\nHost: bench\r\nX-Slow: ")
        else:
            s.send(b"POST /sync/set.php HTTP/1.1\r\nHost: bench\r\nContent-Length: 100000\r\n"
                   b"Content-Type: application/x-www-form-urlencoded\r\n\r\nlog=")
        slow_ones.append(s)
    stop = time.monotonic() + seconds
    times, failures, dribble_at = [], 0, 0.0
    while time.monotonic() < stop and len(times) + failures < 10000:
        if time.monotonic() >= dribble_at:
            for s in slow_ones:
                try:
                    s.send(b"a")
                except OSError:
                    pass
            dribble_at = time.monotonic() + 1.0
        try:
            status, _, took = request(port, "/weather/city.php", timeout=5)
            if status == 200:
                times.append(took)
            else:
                failures += 1
        except OSError:
            failures += 1
        time.sleep(0.01)
    still_open = 0
    for s in slow_ones:
        try:
            s.send(b"a")
            still_open += 1
        except OSError:
            pass
        s.close()
    times.sort()
    pick = lambda p: times[min(len(times) - 1, int(p * len(times)))] * 1000 if times else -1
    print(f"slow={connections} open_at_end={still_open} answered={len(times)} failed={failures} "
          f"p50_ms={pick(0.5):.1f} p99_ms={pick(0.99):.1f} max_ms={(times[-1] * 1000 if times else -1):.1f}")


def flood(port, pid, connections, seconds):
    """Each connection sends headers without end, 64 KB lines, reconnecting when refused."""
    before = peak_kib(pid, "VmRSS")
    stop = time.monotonic() + seconds
    sent = [0] * connections
    line = b"X-Flood: " + b"f" * 65000 + b"\r\n"

    def one(index):
        while time.monotonic() < stop:
            try:
                with socket.create_connection((HOST, port), timeout=2) as s:
                    s.sendall(b"GET /weather/city.php HTTP/1.1\r\nHost: bench\r\n")
                    while time.monotonic() < stop:
                        s.sendall(line)
                        sent[index] += len(line)
            except OSError:
                pass

    threads = [threading.Thread(target=one, args=(i,)) for i in range(connections)]
    for t in threads:
        t.start()
    highest = before
    while any(t.is_alive() for t in threads):
        highest = max(highest, peak_kib(pid, "VmRSS"))
        time.sleep(0.05)
    for t in threads:
        t.join()
    status, _, took = request(port, "/weather/city.php")
    print(f"flood={connections} sent_mb={sum(sent) / 1e6:.0f} rss_before_mb={before / 1024:.1f} "
          f"rss_highest_mb={highest / 1024:.1f} peak_mb={peak_kib(pid, 'VmHWM') / 1024:.1f} "
          f"after_status={status} after_ms={took * 1000:.1f}")


def main(argv):
    if len(argv) < 3:
        sys.exit(__doc__)
    what, port = argv[1], int(argv[2])
    if what == "slow":
        slow(port, int(argv[3]) if len(argv) > 3 else 500, float(argv[4]) if len(argv) > 4 else 5)
    elif what == "flood":
        flood(port, int(argv[3]), int(argv[4]) if len(argv) > 4 else 8, float(argv[5]) if len(argv) > 5 else 5)
    elif what == "get":
        status, body, _ = request(port, argv[3], argv[4] if len(argv) > 4 else None)
        if status != 200:
            sys.exit(f"server_probe: {argv[3]} answered {status}: {body[:100]}")
        print(body)
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main(sys.argv)
