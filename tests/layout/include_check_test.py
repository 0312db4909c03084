#!/usr/bin/python3
"""scripts/check-includes on small source trees: an include across layers
that the link table forbids fails, one it allows passes, a source in a
folder the table does not know is reported, and the folder table of
sources/README.md must have a row, naming the mapped deliverables, for each
folder that holds sources and none for others. Inside the UI toolkit, an
include up its layer order or between layers of one row fails, and a folder
in no layer is reported. Also: the real tree passes.

Usage: include_check_test.py <checkout folder>
"""
import os
import re
import subprocess
import sys
import tempfile

ROOT = os.path.abspath(sys.argv[1])
SCRIPT = os.path.join(ROOT, "scripts", "check-includes")


with open(os.path.join(ROOT, "cmake", "Layout.cmake"), encoding="utf-8") as f:
    LAYOUT = f.read()
# A folder built into two plug-ins, as the NetworkManager Wi-Fi plug-in is.
TWICE = LAYOUT.replace("set(KX_SOURCE_FOLDERS\n",
                       "set(KX_SOURCE_FOLDERS\n  \"wifi/LinuxNMWifi: LinuxNM07Wifi LinuxNM08Wifi\"\n")
# And a folder of one of them that includes the shared one.
SHARED = TWICE.replace("set(KX_SOURCE_FOLDERS\n", "set(KX_SOURCE_FOLDERS\n  \"wifi/NM07: LinuxNM07Wifi\"\n")


def mapped(layout, folder):
    """Deliverables the layout's folder table gives `folder`."""
    table = re.search(r"set\(KX_SOURCE_FOLDERS(.*?)\n\)", layout, re.S).group(1)
    best, names = None, []
    for entry in re.findall(r'"([^"]*)"', table):
        key, _, value = entry.partition(":")
        key = key.strip()
        if (folder == key or folder.startswith(key + "/")) and (best is None or len(key) > len(best)):
            best, names = key, value.split()
    return names


def readme(files, layout, drop=(), extra=""):
    """A sources/README.md with a row for each folder of `files` (but those
    in `drop`), plus the `extra` rows."""
    folders = sorted({os.path.dirname(p) for p in files} - set(drop))
    rows = "".join("| `%s/` | x | %s |\n" % (d, ", ".join("`%s`" % n for n in mapped(layout, d))) for d in folders)
    return "# Source folders\n\n| folder | what | deliverable |\n|---|---|---|\n" + rows + extra + "\nafter\n"


def run(files, layout=LAYOUT, readme_text=None):
    """Exit status and error output of the check on a tree of `files`, with
    a README naming each folder unless `readme_text` is given (None: none)."""
    with tempfile.TemporaryDirectory() as tree:
        os.makedirs(os.path.join(tree, "cmake"))
        with open(os.path.join(tree, "cmake", "Layout.cmake"), "w", encoding="utf-8") as f:
            f.write(layout)
        if readme_text is None:
            readme_text = readme(files, layout)
        if readme_text:
            os.makedirs(os.path.join(tree, "sources"), exist_ok=True)
            with open(os.path.join(tree, "sources", "README.md"), "w", encoding="utf-8") as f:
                f.write(readme_text)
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
    "UI/toolkit/xml/XMLNode.h": "#pragma once\n",
    "UI/toolkit/controls/Control.h": "#pragma once\n#include \"UI/toolkit/xml/XMLNode.h\"\n",
    "UI/toolkit/navigation/State.h": "#pragma once\n#include \"UI/toolkit/controls/Control.h\"\n",
    "UI/toolkit/device/DCControler.h": "#pragma once\n",
    "UI/toolkit/popups/PopupState.h": "#pragma once\n#include \"UI/toolkit/navigation/State.h\"\n",
}

CASES = [
    # (name, extra files, expected status, text the report must hold
    #  [, layout [, README text, or a function of the files giving it]])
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
    ("includes down the UI toolkit's layers and inside one", {
        "UI/toolkit/settings/SettingItem.cpp": "#include \"UI/toolkit/device/DCControler.h\"\n"
                                              "#include \"UI/toolkit/popups/PopupState.h\"\n"
                                              "#include \"UI/toolkit/xml/XMLNode.h\"\n",
        "UI/toolkit/controls/Button.h": "#pragma once\n#include \"UI/toolkit/controls/Control.h\"\n",
    }, 0, ""),
    ("an include up the UI toolkit's layers", {
        "UI/toolkit/controls/Panel.cpp": "#include \"UI/toolkit/controls/Control.h\"\n"
                                        "#include \"UI/toolkit/navigation/State.h\"\n",
    }, 1, "sources/UI/toolkit/controls/Panel.cpp:2: layer UI/toolkit/controls of libKX_UIToolkit includes "
          "UI/toolkit/navigation/State.h of the higher layer UI/toolkit/navigation"),
    ("an include between two UI toolkit layers of one row", {
        "UI/toolkit/device/DCControler.cpp": "#include <UI/toolkit/popups/PopupState.h>\n",
    }, 1, "layer UI/toolkit/device of libKX_UIToolkit includes UI/toolkit/popups/PopupState.h "
          "of UI/toolkit/popups, a layer beside it"),
    ("a UI toolkit folder in no layer", {
        "UI/toolkit/misc/Thing.h": "#pragma once\n#include \"UI/toolkit/xml/XMLNode.h\"\n",
    }, 1, "sources/UI/toolkit/misc: folder of libKX_UIToolkit in no layer of KX_LAYERS"),
    ("folder not in the table", {
        "newthing/Thing.h": "#pragma once\n",
    }, 1, "sources/newthing: folder not in KX_SOURCE_FOLDERS"),
    ("folder without a row in the README", {}, 1,
     "sources/encoding/internal: folder has no row in sources/README.md",
     LAYOUT, lambda files: readme(files, LAYOUT, drop=["encoding/internal"])),
    ("README row of a folder without sources", {}, 1,
     "sources/README.md: row ghost/ names a folder without sources",
     LAYOUT, lambda files: readme(files, LAYOUT, extra="| `ghost/` | x | `libKX_Toolkit` |\n")),
    ("README row naming another deliverable", {}, 1,
     "sources/README.md: row db/ names libKX_Toolkit, the map (cmake/Layout.cmake) libKX_DB",
     LAYOUT, lambda files: readme(files, LAYOUT, drop=["db"]) .replace(
         "|---|---|---|\n", "|---|---|---|\n| `db/` | x | `libKX_Toolkit` |\n")),
    ("no README", {}, 1, "sources/README.md: no folder table", LAYOUT, ""),
    ("a folder built into two plug-ins", {
        "wifi/LinuxNMWifi/Plugin.h": "#pragma once\n",
        "wifi/LinuxNMWifi/Plugin.cpp": "#include \"wifi/LinuxNMWifi/Plugin.h\"\n#include \"toolkit/Mutex.h\"\n"
                                      "#include \"comcore/ATCommand.h\"\n",
    }, 0, "", TWICE),
    ("a plug-in includes a folder it shares with another", {
        "wifi/LinuxNMWifi/Shared.h": "#pragma once\n",
        "wifi/NM07/Plugin.cpp": "#include \"wifi/LinuxNMWifi/Shared.h\"\n",
    }, 0, "", SHARED),
    ("a folder built into two plug-ins includes what neither may link", {
        "wifi/LinuxNMWifi/Plugin.cpp": "#include \"device/DeviceTypes.h\"\n",
    }, 1, "LinuxNM07Wifi and LinuxNM08Wifi includes device/DeviceTypes.h of libKX_Device", TWICE),
    ("a folder built into two plug-ins with one in its row", {
        "wifi/LinuxNMWifi/Plugin.cpp": "#pragma once\n",
    }, 1, "row wifi/LinuxNMWifi/ names LinuxNM07Wifi, the map (cmake/Layout.cmake) LinuxNM07Wifi LinuxNM08Wifi",
     TWICE, lambda files: readme(files, TWICE).replace("`LinuxNM07Wifi`, `LinuxNM08Wifi`", "`LinuxNM07Wifi.so.plugin`")),
]


def main():
    failures = []
    for name, extra, status, text, *more in CASES:
        files = dict(BASE)
        files.update(extra)
        layout = more[0] if more else LAYOUT
        text_of = more[1] if len(more) > 1 else None
        readme_text = text_of(files) if callable(text_of) else text_of
        code, report = run(files, layout, readme_text)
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
