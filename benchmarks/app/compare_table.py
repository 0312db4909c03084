#!/usr/bin/python3
"""The comparison table of benchmarks/app/compare, from google-benchmark's
JSON report: compare_table.py REPORT.json. A figure that did not run shows
as "-"."""
import json
import sys


def figures(report):
    """Medians by benchmark: the time (ms) and the counters (a single run's
    own when it was not repeated)."""
    medians, counters = {}, {}
    for b in report.get("benchmarks", []):
        name = b.get("run_name", b["name"]).split("/")[0]
        if b.get("error_occurred"):
            continue
        if b.get("aggregate_name") == "median":
            medians[name] = b["real_time"]
            counters[name] = b
        elif b.get("run_type") == "iteration":
            counters.setdefault(name, b)
    return medians, counters


def cell(value, unit=""):
    return "-" if value is None else "%.0f%s" % (value, unit)


def ratio(ours, theirs):
    return "-" if ours is None or not theirs else "%.2f" % (ours / theirs)


def main():
    with open(sys.argv[1]) as f:
        medians, counters = figures(json.load(f))
    ours_mem = counters.get("BM_MemoryAfterStart", {})
    theirs_mem = counters.get("BM_ModemManagerGuiForComparison", {})
    rows = [
        ("launch to window shown (median, ms)", medians.get("BM_LaunchToWindowShown"),
         medians.get("BM_ModemManagerGuiLaunchToWindowShown")),
        ("launch to dashboard painted (median, ms; theirs: window shown)", medians.get("BM_LaunchToDashboardPainted"),
         medians.get("BM_ModemManagerGuiLaunchToWindowShown")),
        ("PSS 2 s after start (kB, median of 3)", ours_mem.get("PSS_kB"), theirs_mem.get("PSS_kB")),
        ("RSS 2 s after start (kB)", ours_mem.get("RSS_kB"), theirs_mem.get("RSS_kB")),
        ("PSS after 10 s idle (kB, median of 3)", ours_mem.get("PSS_10s_idle_kB"), theirs_mem.get("PSS_10s_idle_kB")),
        ("RSS after 10 s idle (kB)", ours_mem.get("RSS_10s_idle_kB"), theirs_mem.get("RSS_10s_idle_kB")),
    ]
    print("| figure | ArdentoneQuorrel | modem-manager-gui | ours / theirs |")
    print("|---|---|---|---|")
    for name, ours, theirs in rows:
        print("| %s | %s | %s | %s |" % (name, cell(ours), cell(theirs), ratio(ours, theirs)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
