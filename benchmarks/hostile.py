#!/usr/bin/env python3
"""Answers every request on 127.0.0.1 with one hostile answer, written as fast as the client reads it.

benchmarks/hostile.py ANSWER PORT

Point the game's services at it (FENDLE_SERVICES_URL=http://127.0.0.1:PORT, or for proxy-long-status
https_proxy=http://127.0.0.1:PORT and any https address) and watch the game's memory, its CPU and its data folder. See
docs/performance.md.
"""
import itertools
import json
import socket
import sys
import threading

BODY = b'{"a": "b"}'
FILLER = b"x" * 65536


def endless(head, filler=FILLER):
    def answer(connection, request):
        connection.sendall(head)
        while True:
            connection.sendall(filler)
    return answer


def once(data):
    def answer(connection, request):
        connection.sendall(data)
        connection.recv(1)
    return answer


def ok(body):
    return b"HTTP/1.1 200 OK\r\nContent-Length: %d\r\n\r\n" % len(body) + body


# 110,000 text members of three letters each, and one more, in just under 1 MiB: no player's fields.
LETTERS = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
MANY_MEMBERS = ("{" + "".join('"%s":"",' % "".join(letters)
                              for letters in itertools.islice(itertools.product(LETTERS, repeat=3), 110000))
                + '"a":"b"}').encode()


def new_player_each_time(connection, request):
    """Refuses every restore, and registers a new player with an identifier of about 1 MiB."""
    if request.startswith(b"POST /v1/sessions"):
        body = b'{"error": "unknown-credential"}'
        connection.sendall(b"HTTP/1.1 401 Unauthorized\r\nContent-Length: %d\r\n\r\n" % len(body) + body)
    else:
        player = next(PLAYERS)
        connection.sendall(ok(json.dumps({"playerId": "%07d" % player + "p" * 1000000, "customerId": str(player),
                                          "accessToken": "t", "refreshCredential": "r"}).encode()))
    connection.recv(1)


PLAYERS = itertools.count()
CHUNKED = b"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n"
ANSWERS = {
    "long-status": once(b"HTTP/1.1 200 " + b"x" * 40000 + b"\r\nContent-Length: %d\r\n\r\n" % len(BODY) + BODY),
    "endless-status": endless(b"HTTP/1.1 200 "),
    "endless-header": endless(b"HTTP/1.1 200 OK\r\nX-Filler: "),
    "header-lines": endless(b"HTTP/1.1 200 OK\r\n", b"X-Filler: " + b"x" * 8000 + b"\r\n"),
    "endless-chunk-size": endless(CHUNKED, b"0" * 65536),
    "endless-chunk-extension": endless(CHUNKED + b"5;", FILLER),
    "endless-trailer": endless(CHUNKED + b"0\r\nX-Filler: "),
    "early-hints": once(b"HTTP/1.1 103 Early Hints\r\nLink: </a.css>; rel=preload\r\n\r\n"
                        b"HTTP/1.1 200 OK\r\nContent-Length: %d\r\n\r\n" % len(BODY) + BODY),
    "switch": once(b"HTTP/1.1 101 Switching Protocols\r\nUpgrade: other\r\nConnection: Upgrade\r\n\r\n"),
    # As a proxy: a CONNECT reply that is long, before any TLS.
    "proxy-long-status": once(b"HTTP/1.1 200 " + b"x" * 40000 + b"\r\n\r\n"),
    "many-members": once(ok(MANY_MEMBERS)),
    "new-player-each-time": new_player_each_time,
}


def serve(connection, answer):
    with connection:
        try:
            head = b""
            while b"\r\n\r\n" not in head:
                more = connection.recv(65536)
                if not more:
                    return
                head += more
            answer(connection, head)
        except OSError:
            pass


def main():
    if len(sys.argv) != 3 or sys.argv[1] not in ANSWERS:
        sys.exit("usage: hostile.py ANSWER PORT, where ANSWER is one of " + ", ".join(ANSWERS))
    answer = ANSWERS[sys.argv[1]]
    listener = socket.create_server(("127.0.0.1", int(sys.argv[2])))
    while True:
        connection, _ = listener.accept()
        threading.Thread(target=serve, args=(connection, answer), daemon=True).start()


main()
