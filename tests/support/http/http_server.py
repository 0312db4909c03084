#!/usr/bin/python3
# A local HTTP and HTTPS test server for the HTTP client's users: two
# listeners on 127.0.0.1 (ports chosen by the system), the HTTPS one with
# the test certificate of tests/data/tls. What they answer comes from a
# routes file of the test's own:
#
#   def handle(request, state):  ->  Reply(...)
#
# `request` has scheme, method, path (with its query), headers (a dict with
# lower-case names), body (bytes), http_port and https_port; `state` is one
# dict shared by every request of the run. Every request is appended to the
# log file as one line "<scheme> <method> <path> <body as hex>".
#
#   http_server.py --routes FILE --tls DIR --log FILE
# prints "ports <http> <https>" once both listen.
import argparse
import binascii
import importlib.util
import http.server
import socketserver
import ssl
import sys
import threading
import time


class Reply:
    """status, headers as (name, value) pairs, body bytes. `length` sends
    another Content-Length than the body's (a truncated reply), -1 none
    (the body ends when the connection closes); `hang`
    waits that many seconds before answering; `close` drops the
    connection without any answer."""

    def __init__(self, status=200, headers=None, body=b"", length=None, hang=0, close=False, raw_status=None):
        self.status = status
        self.headers = headers or []
        self.body = body if isinstance(body, bytes) else body.encode("utf-8")
        self.length = length
        self.hang = hang
        self.close = close
        self.raw_status = raw_status


class Request:
    pass


def make_handler(routes, state, log, lock, ports):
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
            with lock:
                log.write("%s %s %s %s\n" % (req.scheme, req.method, req.path,
                                             binascii.hexlify(body).decode("ascii")))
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
            self.send_response_only(reply.status, reply.raw_status)
            for name, value in reply.headers:
                self.send_header(name, value)
            if reply.length != -1:
                self.send_header("Content-Length",
                                 str(reply.length if reply.length is not None else len(reply.body)))
            self.end_headers()
            try:
                self.wfile.write(reply.body)
            except (BrokenPipeError, ConnectionResetError, ssl.SSLError):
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
    args = parser.parse_args()

    spec = importlib.util.spec_from_file_location("routes", args.routes)
    routes = importlib.util.module_from_spec(spec)
    routes.Reply = Reply
    spec.loader.exec_module(routes)

    state = {}
    lock = threading.Lock()
    log = open(args.log, "a")
    ports = [0, 0]
    plain = Server(("127.0.0.1", 0), make_handler(routes, state, log, lock, ports))
    secure = Server(("127.0.0.1", 0), make_handler(routes, state, log, lock, ports))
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
