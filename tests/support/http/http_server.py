#!/usr/bin/python3
# A local HTTP and HTTPS test server for the HTTP client's users: two
# listeners on 127.0.0.1 (ports chosen by the system), the HTTPS one with
# the test certificate of tests/data/tls. What they answer comes from a
# routes file of the test's own:
#
#   def handle(request, state):  ->  Reply(...)
#
# `request` has scheme, method, path (with its query), headers (a dict with
# lower-case names), body (bytes), http_port, https_port and docs (the
# documents folder given with --docs, or None); `state` is one
# dict shared by every request of the run. Every request is appended to the
# log file as one line "<scheme> <method> <path> <body as hex> <Range>"
# (each of the last two "-" when the request had none).
#
# A request with a Range header "bytes=<first>-" is answered 206 with
# that part of the body and its Content-Range, unless the reply says
# ranges=False (then the whole body comes with 200).
#
#   http_server.py --routes FILE --tls DIR --log FILE [--docs DIR]
# prints "ports <http> <https>" once both listen.
import argparse
import binascii
import fcntl
import importlib.util
import io
import http.server
import os
import re
import select
import socket
import socketserver
import ssl
import struct
import sys
import termios
import threading
import time


class Reply:
    """status, headers as (name, value) pairs, body bytes. `length` sends
    another Content-Length than the body's (a truncated reply), -1 none
    (the body ends when the connection closes); `hang`
    waits that many seconds before answering; `close` drops the
    connection without any answer. `file` sends that file's bytes as the
    body (read in pieces). `piece` and `delay`: the body goes in pieces of
    that many bytes, `delay` seconds apart. `cut_after`: the connection is
    dropped after that many body bytes (the announced length stays).
    `hold_after`: after that many body bytes nothing more is sent until
    the client closes the connection (at most a minute): a transfer that
    is still running whatever the machine's speed. `reset_after`: after
    that many body bytes the connection is reset (a TCP RST, no TLS close).
    `ranges`: whether a Range request gets its part (206)."""

    def __init__(self, status=200, headers=None, body=b"", length=None, hang=0, close=False, raw_status=None,
                 file=None, piece=0, delay=0, cut_after=None, ranges=True, hold_after=None,
                 reset_after=None):
        self.status = status
        self.headers = headers or []
        self.body = body if isinstance(body, bytes) else body.encode("utf-8")
        self.length = length
        self.hang = hang
        self.close = close
        self.raw_status = raw_status
        self.file = file
        self.piece = piece
        self.delay = delay
        self.cut_after = cut_after
        self.ranges = ranges
        self.hold_after = hold_after
        self.reset_after = reset_after


class Request:
    pass


def make_handler(routes, state, log, lock, ports, docs):
    class Handler(http.server.BaseHTTPRequestHandler):
        protocol_version = "HTTP/1.0"

        def log_message(self, *args):
            pass

        def run(self):
            length = int(self.headers.get("Content-Length") or 0)
            body = self.rfile.read(length) if length > 0 else b""
            req = Request()
            req.scheme = "https" if isinstance(self.connection, ssl.SSLSocket) else "http"
            req.method = self.command
            req.path = self.path
            req.headers = {k.lower(): v for k, v in self.headers.items()}
            req.body = body
            req.http_port, req.https_port = ports
            req.docs = docs
            with lock:
                log.write("%s %s %s %s %s\n" % (req.scheme, req.method, req.path,
                                                binascii.hexlify(body).decode("ascii") or "-",
                                                req.headers.get("range", "-").replace(" ", "")))
                log.flush()
            try:
                with lock:
                    reply = routes.handle(req, state)
            except Exception as e:  # a fault of the routes shows in the test
                reply = Reply(599, body="routes failed: %r" % e)
            if reply.hang:
                time.sleep(reply.hang)
            if reply.close:
                self.close_connection = True
                return
            size = os.path.getsize(reply.file) if reply.file else len(reply.body)
            first = 0
            status = reply.status
            headers = list(reply.headers)
            wanted = req.headers.get("range", "")
            if wanted and reply.ranges and status == 200:
                m = re.match(r"^\s*bytes=(\d+)-\s*$", wanted)
                if m and int(m.group(1)) < size:
                    first = int(m.group(1))
                    status = 206
                    headers.append(("Content-Range", "bytes %d-%d/%d" % (first, size - 1, size)))
            self.send_response_only(status, reply.raw_status)
            for name, value in headers:
                self.send_header(name, value)
            if reply.length != -1:
                self.send_header("Content-Length",
                                 str(reply.length if reply.length is not None else size - first))
            self.end_headers()
            try:
                self.send_body(reply, first, size)
            except (BrokenPipeError, ConnectionResetError, ssl.SSLError):
                pass

        def send_body(self, reply, first, size):
            source = open(reply.file, "rb") if reply.file else io.BytesIO(reply.body)
            with source:
                source.seek(first)
                left = size - first
                sent = 0
                chunk = reply.piece or 256 * 1024
                while left > 0:
                    n = min(chunk, left)
                    for end in (reply.cut_after, reply.reset_after):
                        if end is not None:
                            n = min(n, end - sent)
                    if n <= 0:
                        break
                    data = source.read(n)
                    if not data:
                        break
                    self.wfile.write(data)
                    self.wfile.flush()
                    sent += len(data)
                    left -= len(data)
                    if reply.hold_after is not None and sent >= reply.hold_after and left > 0:
                        # Readable once the client closes (or sends anything).
                        select.select([self.connection], [], [], 60)
                        self.close_connection = True
                        return
                    if reply.delay and left > 0:
                        time.sleep(reply.delay)
            if reply.reset_after is not None and sent >= reply.reset_after:
                # Closed with a zero linger once what was sent has left
                # (a reset drops what is still queued): the peer gets a
                # reset after exactly these bytes.
                self.close_connection = True
                deadline = time.time() + 5
                while time.time() < deadline:
                    queued = fcntl.ioctl(self.connection.fileno(), termios.TIOCOUTQ, struct.pack("i", 0))
                    if struct.unpack("i", queued)[0] == 0:
                        break
                    time.sleep(0.01)
                raw = socket.socket(fileno=self.connection.detach())
                raw.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))
                raw.close()
                return
            if reply.cut_after is not None and sent >= reply.cut_after:
                # Dropped without a TLS close, as a broken connection is.
                self.close_connection = True
                try:
                    self.connection.shutdown(socket.SHUT_RDWR)
                except OSError:
                    pass

        do_GET = run
        do_POST = run
        do_HEAD = run

    return Handler


class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True
    allow_reuse_address = True


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--routes", required=True)
    parser.add_argument("--tls", required=True)
    parser.add_argument("--log", required=True)
    parser.add_argument("--docs", default=None)
    args = parser.parse_args()

    spec = importlib.util.spec_from_file_location("routes", args.routes)
    routes = importlib.util.module_from_spec(spec)
    routes.Reply = Reply
    spec.loader.exec_module(routes)

    state = {}
    lock = threading.Lock()
    log = open(args.log, "a")
    ports = [0, 0]
    plain = Server(("127.0.0.1", 0), make_handler(routes, state, log, lock, ports, args.docs))
    secure = Server(("127.0.0.1", 0), make_handler(routes, state, log, lock, ports, args.docs))
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(args.tls + "/server.pem", args.tls + "/server.key")
    secure.socket = context.wrap_socket(secure.socket, server_side=True)
    ports[0] = plain.server_address[1]
    ports[1] = secure.server_address[1]
    for s in (plain, secure):
        threading.Thread(target=s.serve_forever, daemon=True).start()
    print("ports %d %d" % (ports[0], ports[1]), flush=True)
    threading.Event().wait()


if __name__ == "__main__":
    sys.exit(main())
