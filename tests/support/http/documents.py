# Routes of a test server that serves the files of the test's documents
# folder (HttpServer with a documents folder): GET /<path> answers the file
# <documents>/<path> (404 when there is none, or the path leaves the
# folder). A file <documents>/<path>.reply (JSON) shapes the answer:
#   {"status": 302, "headers": [["Location", "http://..."]],
#    "ranges": false, "cut_after": 1000, "piece": 1, "delay": 1.0,
#    "hang": 30, "length": 99, "close": true, "cut_once": true,
#    "hold_after": 4096, "reset_after": 1000}
# "cut_once": the cut, the reset or the hold applies to the first request
# of that path since its reply file was written only.
import json
import os


def handle(request, state):
    path = request.path.split("?", 1)[0].lstrip("/")
    root = os.path.realpath(request.docs)
    target = os.path.realpath(os.path.join(root, path))
    if not target.startswith(root + os.sep) or not os.path.isfile(target):
        return Reply(404, [], b"no such file")
    options = {}
    published = None
    if os.path.isfile(target + ".reply"):
        with open(target + ".reply") as f:
            options = json.load(f)
        published = os.stat(target + ".reply").st_mtime_ns
    # Counted from the reply's last publishing.
    seen = state.setdefault("seen", {})
    key = (path, published)
    seen[key] = seen.get(key, 0) + 1
    cut = options.get("cut_after")
    reset = options.get("reset_after")
    hold = options.get("hold_after")
    if options.get("cut_once") and seen[key] > 1:
        cut = reset = hold = None
    return Reply(options.get("status", 200), [tuple(h) for h in options.get("headers", [])],
                 b"", length=options.get("length"), hang=options.get("hang", 0),
                 close=options.get("close", False), file=target, piece=options.get("piece", 0),
                 delay=options.get("delay", 0), cut_after=cut, ranges=options.get("ranges", True),
                 hold_after=hold, reset_after=reset)
