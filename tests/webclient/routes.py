# What the local test server answers in the HTTP client's tests
# (tests/support/http/http_server.py).
MIB = 1024 * 1024


def handle(request, state):
    path = request.path
    if path == "/hello":
        return Reply(200, [("Content-Type", "text/plain"), ("X-Mixed-Case", "yes"), ("X-Twice", "first"),
                           ("X-Twice", "second")], b"hello")
    if path == "/redirect":
        return Reply(302, [("Location", "/hello")], b"moved")
    if path == "/redirect-file":
        return Reply(302, [("Location", "file:///etc/passwd")], b"")
    if path == "/form":
        return Reply(200, [("X-Method", request.method),
                           ("X-Content-Type", request.headers.get("content-type", ""))], request.body)
    if path == "/exact":
        return Reply(200, [], b"a" * MIB)
    if path == "/big":
        return Reply(200, [], b"a" * (MIB + 1))
    if path == "/big-undeclared":
        return Reply(200, [], b"a" * (MIB + 1), length=-1)
    if path == "/slow":
        return Reply(200, [], b"late", hang=5)
    if path == "/truncated":
        return Reply(200, [], b"0123456789", length=100)
    if path == "/empty":
        return Reply(204, [], b"")
    if path == "/close":
        return Reply(close=True)
    if path == "/folded":
        return Reply(200, [("X-Folded", "one\r\n two")], b"x")
    if path == "/many-headers":
        return Reply(200, [("X-Filler-%d" % i, "v" * 100) for i in range(1000)], b"x")
    return Reply(404, [], b"no route")
