#!/usr/bin/env python3
"""The one table of bench/run: every figure beside its baseline or peer of the same run.

summary.py RESULTS_DIR  reads RESULTS_DIR/*.json (Google Benchmark output),
RESULTS_DIR/desktop.tsv (figure, ours, peer, peer name, unit, target; written by the desktop
scripts; a target "<=R" or ">=R" bounds ours over the peer, "at least N" ours itself) and RESULTS_DIR/copyq.tsv (figure, value, unit: CopyQ measured as desktop.tsv's figure of
the same name; a value that is no number, such as "not stored", says why there is none) and prints
figure | ours | CopyQ | baseline or peer | ratio | target | met?.

A figure indented by spaces belongs to the unindented one above it in its file ("  second read"
comes after several reads), so it is matched under that figure's name.
"""
import glob
import json
import os
import re
import sys

FLAT = 1.5  # per-node time at the largest size over the smallest: linear work stays below this
CAPTURE_FLAT = 1.2  # a capture into the largest profile over one into the smallest
MEMORY_FLAT = 1.1  # resident memory after 10 000 captures over that after the first 1 000

rows = []
PEER_FILE = "copyq.tsv"


def row(figure, ours, base, base_name, ratio, target, met, copyq="-"):
    rows.append((figure, ours, copyq, "%s (%s)" % (base, base_name) if base_name else base, ratio, target, met))


def keyed(lines):
    """(key, columns) of each tab-separated line; an indented figure is keyed under its parent."""
    parent = ""
    for line in lines:
        parts = line.rstrip("\n").split("\t")
        if parts[0][:1].isspace():
            yield parent + "\t" + parts[0], parts
        else:
            parent = parts[0]
            yield parts[0], parts


def copyq_figures(path):
    figures = {}
    if os.path.exists(path):
        for key, parts in keyed(open(path)):
            if len(parts) == 3:
                value, unit = parts[1], parts[2]
                try:
                    figures[key] = "%.10g %s" % (float(value), unit)
                except ValueError:
                    figures[key] = value
    return figures


def fmt_time(seconds):
    for unit, scale in (("s", 1), ("ms", 1e-3), ("us", 1e-6), ("ns", 1e-9)):
        if seconds >= scale:
            return "%.3g %s" % (seconds / scale, unit)
    return "%.3g ns" % (seconds / 1e-9)


def google(path):
    program = os.path.basename(path)[:-5]
    data = json.load(open(path))
    families = {}
    for b in data.get("benchmarks", []):
        if b.get("run_type") == "aggregate" or b.get("error_occurred"):
            if b.get("error_occurred"):
                row("%s %s" % (program, b["name"]), "error: " + b.get("error_message", ""), "", "", "", "", "no")
            continue
        # "BM_X/1000/cold:1": the size is the first argument, named ones make a variant of their own.
        parts = [p for p in b["name"].split("/") if not p.startswith("iterations:") and p != "manual_time"]
        name = "/".join(parts[:1] + parts[2:])
        families.setdefault(name, []).append(("/".join(parts[1:2]), b))
    for family, runs in families.items():
        if all("per_capture" in b for _, b in runs) and len(runs) > 1:
            runs.sort(key=lambda r: int(r[1]["clips"]))
            small, large = runs[0][1], runs[-1][1]
            ratio = large["per_capture"] / small["per_capture"]
            info = all(b.get("info") for _, b in runs)
            row("%s %s per capture, %d vs %d clips" % (program, family, large["clips"], small["clips"]),
                fmt_time(large["per_capture"]), fmt_time(small["per_capture"]), "%d clips" % small["clips"],
                "%.2f" % ratio, "info" if info else "<= %.1f" % CAPTURE_FLAT,
                "-" if info else "yes" if ratio <= CAPTURE_FLAT else "NO")
        elif all("MB_10000" in b for _, b in runs):
            for arg, b in runs:
                ratio = b["MB_10000"] / b["MB_1000"]
                row("%s %s resident after 10 000 captures (from %.1f MB at the start)" % (program, family, b["MB_start"]),
                    "%.1f MB" % b["MB_10000"], "%.1f MB" % b["MB_1000"], "1 000 captures", "%.2f" % ratio,
                    "<= %.1f" % MEMORY_FLAT, "yes" if ratio <= MEMORY_FLAT else "NO")
        elif all("per_node" in b for _, b in runs) and len(runs) > 1:
            size = lambda r: int(r[1].get("tree_nodes", r[1].get("nodes", 0)))
            runs.sort(key=size)
            small, large = runs[0], runs[-1]
            ratio = large[1]["per_node"] / small[1]["per_node"]
            # A benchmark marks a variant "info" that shows a figure beside the one with the target.
            info = all(b.get("info") for _, b in runs)
            row("%s %s per node, %d vs %d nodes" % (program, family, size(large), size(small)),
                fmt_time(large[1]["per_node"]), fmt_time(small[1]["per_node"]), "%d nodes" % size(small),
                "%.2f" % ratio, "info" if info else "<= %.1f" % FLAT, "-" if info else "yes" if ratio <= FLAT else "NO")
        elif all("bound_ms" in b or "bound_MB" in b for _, b in runs):
            # An absolute bound: time per iteration (ms) or a size the benchmark reports (MB).
            for arg, b in runs:
                if "bound_MB" in b:
                    ours, bound, unit = b["MB"], b["bound_MB"], "MB"
                else:
                    scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[b.get("time_unit", "ns")]
                    ours, bound, unit = b["real_time"] * scale, b["bound_ms"], "ms"
                # Runs of one family with arguments of their own keep them in the figure's name.
                label = family if len(runs) == 1 or not arg else "%s %s" % (family, arg)
                row("%s %s" % (program, label), "%.3g %s" % (ours, unit), "", "", "", "<= %g %s" % (bound, unit),
                    "yes" if ours <= bound else "NO")
        elif all("ratio" in b and "clip_MBps" in b for _, b in runs):
            for arg, b in runs:
                ratio = b["clip_MBps"] / b["posix_MBps"]
                row("%s %s MB write+read throughput" % (program, arg), "%.0f MB/s" % b["clip_MBps"],
                    "%.0f MB/s" % b["posix_MBps"], "write/read", "%.2f" % ratio, ">= 0.9",
                    "yes" if ratio >= 0.9 else "NO")


def desktop(path, copyq):
    for key, parts in keyed(open(path)):
        if len(parts) != 6:
            continue
        figure, ours, base, base_name, unit, target = parts
        o, b = float(ours), float(base)
        ratio = o / b if b else float("inf")
        if target == "info":
            met = "-"
        elif target.startswith("at least "):  # a bound on ours itself, the peer beside it
            met = "yes" if o >= float(target[9:]) else "NO"
        else:
            bound = float(target[2:])
            met = "yes" if (ratio <= bound if target.startswith("<=") else ratio >= bound) else "NO"
        row(figure, "%g %s" % (o, unit), "%g %s" % (b, unit), base_name, "%.2f" % ratio,
            target.replace("<=", "<= ").replace(">=", ">= "), met, copyq.get(key, "-"))


directory = sys.argv[1]
for path in sorted(glob.glob(os.path.join(directory, "*.json"))):
    google(path)
copyq = copyq_figures(os.path.join(directory, PEER_FILE))
for path in sorted(glob.glob(os.path.join(directory, "*.tsv"))):
    if os.path.basename(path) != PEER_FILE:
        desktop(path, copyq)

header = ("figure", "ours", "CopyQ", "baseline or peer", "ratio", "target", "met?")
widths = [max(len(str(r[i])) for r in rows + [header]) for i in range(len(header))]
line = lambda r: "| " + " | ".join(str(v).ljust(w) for v, w in zip(r, widths)) + " |"
print(line(header))
print("|" + "|".join("-" * (w + 2) for w in widths) + "|")
for r in rows:
    print(line(r))
missed = sum(1 for r in rows if r[-1] == "NO")
print("\n%d figures, %d targets missed" % (len(rows), missed))
