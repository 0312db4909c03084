#!/usr/bin/python3
"""scripts/check-includes on small source trees: an include across layers
that the link table forbids fails, one it allows passes, and a source in a
folder the table does not know is reported. Also: the real tree passes.

Usage: include_check_test.py <checkout folder>
"""
import os
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.abspath(sys.argv[1])
SCRIPT = os.path.join(ROOT, "scripts", "check-includes")


def run(files):
    """Exit status and error output of the check on a tree of `files`."""
    with tempfile.TemporaryDirectory() as tree:
        os.makedirs(os.path.join(tree, "cmake"))
        shutil.copy(os.path.join(ROOT, "cmake", "Layout.cmake"), os.path.join(tree, "cmake"))
        for path, text in files.items():
            full = os.path.join(tree, "sources", path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "w", encoding="utf-8") as f:
                f.write(text)
        done = subprocess.run(["/usr/bin/python3", SCRIPT, tree], capture_output=True, text=True)
        return done.returncode, done.stderr


BASE = {
    "toolkit/Mutex.h": "#pragma once\n",
    "db/Database.h": "#pragma once\n#include \"toolkit/Mutex.h\"\n",
    "comcore/ATCommand.h": "#pragma once\n",
    "device/DeviceTypes.h": "#pragma once\n",
    "encoding/internal/Tables.h": "#pragma once\n",
}

CASES = [
    # (name, extra files, expected status, text the report must hold)
    ("allowed links", {
        "preferences/Dictionary.cpp": "#include \"db/Database.h\"\n#include <toolkit/Mutex.h>\n#include <vector>\n",
        "encoding/Pdu.cpp": "#include \"internal/Tables.h\"\n#include \"encoding/internal/Tables.h\"\n",
    }, 0, ""),
    ("header-only include across layers", {
        "encoding/Pdu.h": "#pragma once\n  #  include \"db/Database.h\"\n",
    }, 1, "sources/encoding/Pdu.h:2: libKX_Encoding includes db/Database.h of libKX_DB, which it may not link"),
    ("upwards include", {
        "comcore/ATProtocol.cpp": "#include \"device/DeviceTypes.h\"\n",
    }, 1, "libKX_ComCore includes device/DeviceTypes.h of libKX_Device"),
    ("angle brackets count too", {
        "toolkit/Thread.cpp": "#include <comcore/ATCommand.h>\n",
    }, 1, "libKX_Toolkit includes comcore/ATCommand.h of libKX_ComCore"),
    ("folder not in the table", {
        "newthing/Thing.h": "#pragma once\n",
    }, 1, "sources/newthing: folder not in KX_SOURCE_FOLDERS"),
]


def main():
    failures = []
    for name, extra, status, text in CASES:
        files = dict(BASE)
        files.update(extra)
        code, report = run(files)
        if code != status or text not in report:
            failures.append("%s: status %d (expected %d), report:\n%s" % (name, code, status, report))
    real = subprocess.run(["/usr/bin/python3", SCRIPT, ROOT], capture_output=True, text=True)
    if real.returncode != 0:
        failures.append("the real tree: " + real.stderr)
    for f in failures:
        print(f, file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
