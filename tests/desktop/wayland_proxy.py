#!/usr/bin/env python3
"""A Wayland socket between clients and a compositor that can drop its clients.

wayland_proxy.py LISTEN UPSTREAM: listens on the socket LISTEN; every client accepted gets a
connection of its own to the compositor's socket UPSTREAM, and the bytes and file descriptors
(SCM_RIGHTS: the data pipes, keymaps) go through unchanged both ways. SIGUSR1 closes every client
connection open at that moment, as a compositor does when it drops a client; clients that connect
afterwards are served again. Standard output says what happened, a line each:
"listening", "accepted N" (the Nth client), "cut N" (N connections closed by SIGUSR1).
"""

import array
import os
import select
import signal
import socket
import sys
import threading

# The most descriptors the kernel passes in one message (SCM_MAX_FD).
MAX_FDS = 253
lock = threading.Lock()
pairs = set()


def say(line):
    print(line, flush=True)


def received_fds(ancillary):
    fds = array.array("i")
    for level, kind, data in ancillary:
        if level == socket.SOL_SOCKET and kind == socket.SCM_RIGHTS:
            fds.frombytes(data[: len(data) - len(data) % fds.itemsize])
    return list(fds)


class Pair:
    def __init__(self, client, upstream):
        self.client = client
        self.upstream = upstream
        self.running = 2

    def drop(self):
        # Both ends see the connection end: the client as a dropped client does, the compositor
        # as a client that went away (it destroys the client's objects).
        for end in (self.client, self.upstream):
            try:
                end.shutdown(socket.SHUT_RDWR)
            except OSError:
                pass

    def forward(self, source, target):
        try:
            while True:
                data, ancillary, flags, _ = source.recvmsg(65536, socket.CMSG_SPACE(MAX_FDS * 4))
                fds = received_fds(ancillary)
                try:
                    if not data:
                        break
                    if flags & socket.MSG_CTRUNC:
                        raise OSError("descriptors lost in transit")
                    # The descriptors go with the first bytes they came with: the receiver takes
                    # them in the order of the stream.
                    rights = [(socket.SOL_SOCKET, socket.SCM_RIGHTS, array.array("i", fds))] if fds else []
                    sent = target.sendmsg([data], rights)
                    while sent < len(data):
                        sent += target.send(data[sent:])
                finally:
                    for fd in fds:
                        os.close(fd)
        except OSError:
            pass
        self.drop()
        with lock:
            self.running -= 1
            if self.running:
                return
            pairs.discard(self)
        self.client.close()
        self.upstream.close()


def cut():
    with lock:
        open_pairs = list(pairs)
    for pair in open_pairs:
        pair.drop()
    say(f"cut {len(open_pairs)}")


def main():
    listen_path, upstream_path = sys.argv[1], sys.argv[2]
    # The signal only wakes the loop: the cut is made there, never inside a handler that may
    # interrupt the loop while it holds the lock or writes a line.
    wake_read, wake_write = os.pipe()
    os.set_blocking(wake_write, False)
    signal.set_wakeup_fd(wake_write)
    signal.signal(signal.SIGUSR1, lambda *_: None)
    signal.signal(signal.SIGTERM, lambda *_: os._exit(0))
    listener = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    listener.bind(listen_path)
    listener.listen(16)
    say("listening")
    accepted = 0
    while True:
        ready, _, _ = select.select([listener, wake_read], [], [])
        if wake_read in ready:
            if signal.SIGUSR1 in os.read(wake_read, 64):
                cut()
            continue
        client, _ = listener.accept()
        upstream = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        try:
            upstream.connect(upstream_path)
        except OSError as error:
            print(f"no compositor at {upstream_path}: {error}", file=sys.stderr, flush=True)
            client.close()
            upstream.close()
            continue
        pair = Pair(client, upstream)
        with lock:
            pairs.add(pair)
        accepted += 1
        for source, target in ((client, upstream), (upstream, client)):
            threading.Thread(target=pair.forward, args=(source, target), daemon=True).start()
        say(f"accepted {accepted}")


if __name__ == "__main__":
    main()
