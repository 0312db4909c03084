#!/usr/bin/python3
"""scripts/check-plugin-symbols: refuses a module that exports more than its
entries, or misses one, and passes the real plug-ins of the build.

Usage: plugin_symbols_test.py <checkout> <build>/plugin-entries.txt <stray module>
"""
import os
import subprocess
import sys
import tempfile

ROOT, REAL, STRAY = (os.path.abspath(a) for a in sys.argv[1:4])
SCRIPT = os.path.join(ROOT, "scripts", "check-plugin-symbols")


def run(manifest_text):
    with tempfile.NamedTemporaryFile("w", suffix=".txt", delete=False) as f:
        f.write(manifest_text)
        path = f.name
    try:
        done = subprocess.run(["/usr/bin/python3", SCRIPT, path], capture_output=True, text=True)
        return done.returncode, done.stderr
    finally:
        os.unlink(path)


CASES = [
    # (name, manifest, expected status, text the report must hold)
    ("an exported symbol that is no entry", "%s KxLayoutEntry\n" % STRAY, 1,
     "exports _Z13KxLayoutStrayv, which is not one of its entries"),
    ("an entry not exported", "%s KxLayoutEntry,_Z13KxLayoutStrayv,GetMissingPlugin\n" % STRAY, 1,
     "does not export its entry GetMissingPlugin"),
    ("every exported symbol listed", "%s KxLayoutEntry,_Z13KxLayoutStrayv\n" % STRAY, 0, ""),
    ("a file that is not there", "/nonexistent/Missing.plugin GetPlugin\n", 1, "cannot read its symbols"),
]


def main():
    failures = []
    for name, manifest, status, text in CASES:
        code, report = run(manifest)
        if code != status or text not in report:
            failures.append("%s: status %d (expected %d), report:\n%s" % (name, code, status, report))
    with open(REAL, encoding="utf-8") as f:
        if not any(line.strip() for line in f):
            failures.append("the build lists no plug-in")
    code, report = run(open(REAL, encoding="utf-8").read())
    if code != 0:
        failures.append("the build's plug-ins:\n" + report)
    for f in failures:
        print(f, file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
