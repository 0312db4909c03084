# A WISPr 1.0 hotspot gateway for the Wi-Fi library's tests, served by
# tests/support/http/http_server.py on 127.0.0.1 (http and https). The path
# names the scenario; every reply is what a gateway's page would carry.
#
# Test page scenarios (the client's test URL):
#   /plain                  an ordinary page: no gateway
#   /hops/N?to=PATH         N redirections (302 with Location) then PATH
#   /self                   a redirection to itself (in other case)
#   /moved-body             302 without Location, "moved <a href=" body
#   /no-target              302 without Location or link
#   /latin1                 302 without Location, Latin-1 body with a link
#   /unterminated?n=N       302, N times 'moved <a href="' and no end
#   /relative               302 with a relative Location
#   /bodyless               302 with Location and no body
#   /portal?login=PATH&scheme=https&logoff=PATH
#                           the initial redirect message (100, code 0)
#   /portal-code, /portal-type, /portal-nologin, /portal-http
#                           initial messages with code 3, type 120, no
#                           LoginURL, an http LoginURL
#   /proxy?delay=S&next=PATH, /proxy-loop
#                           proxy notifications (110)
#   /malformed, /truncated-xml, /nested
#                           broken WISPr blocks on an ordinary page
# Login (POST) and after:
#   /login                  50 for the right credentials (USER, PASSWORD
#                           below), else 100; LogoffURL /logoff
#   /login-nologoff         50 without any LogoffURL
#   /login-pending          201, then /poll answers 50
#   /login-forever          201, and /poll-forever 201 for ever
#   /login-notauth          a logoff notification instead
#   /login-needs-credentials  not a WISPr reply without credentials, /login's
#                           answer with them
#   /abort                  the abort-login request
#   /logoff, /logoff-fail   130 with 150, 130 with 100
import urllib.parse

USER = "guest@cafe"
PASSWORD = "p&ss w=rd%"


def block(reply, *values):
    inner = "".join("<%s>%s</%s>" % (name, value, name) for name, value in values)
    return ('<html><head><title>Gateway</title></head><body>\n'
            '<!--<?xml version="1.0" encoding="UTF-8"?>\n'
            '<WISPAccessGatewayParam xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" '
            'xsi:noNamespaceSchemaLocation="http://www.example.org/WISPAccessGatewayParam.xsd">\n'
            '<%s>%s</%s>\n</WISPAccessGatewayParam>-->\n</body></html>\n' % (reply, inner, reply))


def url(request, scheme, path):
    port = request.https_port if scheme == "https" else request.http_port
    return "%s://127.0.0.1:%d%s" % (scheme, port, path)


def page(body, status=200, headers=None):
    return Reply(status, headers or [("Content-Type", "text/html")], body)


def portal(request, query):
    scheme = query.get("scheme", ["https"])[0]
    values = [("AccessProcedure", "1.0"), ("AccessLocation", "cafe"), ("LocationName", "Test Cafe"),
              ("LoginURL", url(request, scheme, query.get("login", ["/login"])[0])),
              ("AbortLoginURL", url(request, "http", "/abort")), ("MessageType", "100"), ("ResponseCode", "0")]
    if "logoff" in query:
        values.append(("LogoffURL", url(request, "https", query["logoff"][0])))
    return page(block("Redirect", *values))


def credentials_ok(request):
    form = urllib.parse.parse_qs(request.body.decode("latin-1"), keep_blank_values=True)
    return form.get("UserName") == [USER] and form.get("Password") == [PASSWORD]


def login_reply(request, code, *extra):
    return page(block("AuthenticationReply", ("MessageType", "120"), ("ResponseCode", str(code)), *extra))


def test_pages(request, path, query):
    if path == "/plain":
        return page("<html><body>Welcome to the example page.</body></html>")
    if path.startswith("/hops/"):
        left = int(path[len("/hops/"):])
        target = "/hops/%d?to=%s" % (left - 1, query["to"][0]) if left > 0 else query["to"][0]
        return Reply(302, [("Location", url(request, "http", target))], "<html>moved</html>")
    if path == "/self":
        return Reply(302, [("Location", url(request, "http", "/SELF"))], "<html>here</html>")
    if path == "/moved-body":
        return Reply(302, [], '<html><body>The document has moved <a href="%s">here</a>.</body></html>'
                     % url(request, "http", "/portal"))
    if path == "/no-target":
        return Reply(302, [], "<html><body>Gone.</body></html>")
    if path == "/latin1":
        return Reply(302, [("Content-Type", "text/html; charset=iso-8859-1")],
                     ('<html>D\xe9plac\xe9 : moved <a href="%s">ici</a></html>'
                      % url(request, "http", "/portal")).encode("latin-1"))
    if path == "/unterminated":
        return Reply(302, [], b'moved <a href="' * int(query["n"][0]))
    if path == "/relative":
        return Reply(302, [("Location", "portal?logoff=/logoff")], "<html>moved</html>")
    if path == "/bodyless":
        return Reply(302, [("Location", url(request, "http", "/portal"))], b"")
    return None


def initial_messages(request, path, query):
    if path == "/portal":
        return portal(request, query)
    if path == "/portal-code":
        return page(block("Redirect", ("LoginURL", url(request, "https", "/login")), ("MessageType", "100"),
                          ("ResponseCode", "3")))
    if path == "/portal-type":
        return page(block("Redirect", ("LoginURL", url(request, "https", "/login")), ("MessageType", "120"),
                          ("ResponseCode", "0")))
    if path == "/portal-nologin":
        return page(block("Redirect", ("MessageType", "100"), ("ResponseCode", "0")))
    if path == "/portal-http":
        return portal(request, {"scheme": ["http"]})
    if path == "/proxy":
        return page(block("Proxy", ("MessageType", "110"), ("ResponseCode", "200"),
                          ("NextURL", url(request, "http", query.get("next", ["/portal"])[0])),
                          ("Delay", query.get("delay", ["0"])[0])))
    if path == "/proxy-loop":
        return page(block("Proxy", ("MessageType", "110"), ("ResponseCode", "200"), ("Delay", "1")))
    if path == "/malformed":
        return page(block("Redirect", ("MessageType", "100"), ("ResponseCode", "0"),
                          ("LoginURL", url(request, "https", "/login"))).replace("</LoginURL>", "</Login>"))
    if path == "/truncated-xml":
        return page(block("Redirect", ("MessageType", "100")).split("</Redirect>")[0])
    if path == "/nested":
        return page(block("Redirect", ("MessageType", "100"), ("ResponseCode", "0"),
                          ("LoginURL", url(request, "https", "/login")), ("Deep", "<a>" * 100000)))
    return None


def gateway(request, path, state):
    logoff = ("LogoffURL", url(request, "https", "/logoff"))
    if path == "/login":
        return login_reply(request, 50, logoff) if credentials_ok(request) else login_reply(request, 100)
    if path == "/login-nologoff":
        return login_reply(request, 50)
    if path == "/login-pending":
        return login_reply(request, 201, ("LoginResultsURL", url(request, "https", "/poll")), ("Delay", "1"))
    if path == "/poll":
        return page(block("AuthenticationPollReply", ("MessageType", "140"), ("ResponseCode", "50"),
                          ("LogoffURL", url(request, "https", "/logoff-from-poll"))))
    if path == "/login-forever":
        return login_reply(request, 201, ("LoginResultsURL", url(request, "https", "/poll-forever")))
    if path == "/poll-forever":
        return page(block("AuthenticationPollReply", ("MessageType", "140"), ("ResponseCode", "201")))
    if path == "/login-notauth":
        return page(block("LogoffReply", ("MessageType", "130"), ("ResponseCode", "150")))
    if path == "/login-needs-credentials":
        if not credentials_ok(request):
            return page("<html><body>Please sign in.</body></html>")
        return login_reply(request, 50, logoff)
    if path == "/abort":
        return page("<html>aborted</html>")
    if path in ("/logoff", "/logoff-from-poll"):
        return page(block("LogoffReply", ("MessageType", "130"), ("ResponseCode", "150")))
    if path == "/logoff-fail":
        return page(block("LogoffReply", ("MessageType", "130"), ("ResponseCode", "100")))
    return None


def handle(request, state):
    parts = urllib.parse.urlsplit(request.path)
    path = parts.path
    query = urllib.parse.parse_qs(parts.query)
    for routes in (test_pages, initial_messages):
        reply = routes(request, path, query)
        if reply is not None:
            return reply
    reply = gateway(request, path, state)
    return reply if reply is not None else Reply(404, [], "<html>no such page</html>")
