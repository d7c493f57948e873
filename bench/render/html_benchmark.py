#!/usr/bin/env python3
"""Speed and memory of the HTML report, measured side by side with pandoc.

Run by hand on a Release build (see README.md). Generates its inputs in a
temporary folder, runs every program under /usr/bin/time -v, and prints wall
time and peak resident memory of each run, the ratios against the targets,
and how the time of our run splits between reading the table and the rest.
"""
import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
EXAMPLE_PNG = os.path.join(ROOT, "examples", "dam-report", "pictures", "pore_pressure.png")
ZONES = ["Core", "Shell US", "Shell DS", "Filter", "Foundation"]
HEADER = ["Node", "Zone", "Elements", "Stage", "x [m]", "y [m]", "Stress [kPa]", "Ratio"]


def row(i):
    """Eight cells: two texts, two integers, four decimals."""
    return [
        "N-%06d" % i,
        ZONES[(i * 7) % len(ZONES)],
        str((i * 7919) % 100000),
        str(i % 12 + 1),
        "%.2f" % ((i % 500) * 0.4 - 100.0),
        "%.2f" % ((i // 500) * 0.25),
        "%.1f" % (-1050.0 + (i * 104729) % 20000 / 10.0),
        "%.4f" % ((i * 31) % 10000 / 9999.0),
    ]


def write_table(path, rows):
    """A table file as the host writes it: tabs, CR LF, UTF-8 with a mark."""
    with open(path, "w", encoding="utf-8-sig", newline="") as f:
        f.write("\t".join(HEADER) + "\r\n")
        for i in range(1, rows + 1):
            f.write("\t".join(row(i)) + "\r\n")


def write_csv(path, rows):
    """The same table as CSV for pandoc (no cell holds a comma or a quote)."""
    with open(path, "w", encoding="utf-8", newline="") as f:
        f.write(",".join(HEADER) + "\n")
        for i in range(1, rows + 1):
            f.write(",".join(row(i)) + "\n")


def write_content(folder, rows, pictures):
    """A content directory: one table chapter, then the pictures."""
    os.makedirs(os.path.join(folder, "tables"))
    os.makedirs(os.path.join(folder, "pictures"))
    write_table(os.path.join(folder, "tables", "results.txt"), rows)
    chapters = [("Results of %d rows" % rows, "tables/results.txt")]
    for n in range(pictures):
        name = "pictures/plot%02d.png" % n
        shutil.copyfile(EXAMPLE_PNG, os.path.join(folder, name))
        chapters.append(("Plot %d" % (n + 1), name))
    with open(os.path.join(folder, "content.xml"), "w", encoding="utf-8") as f:
        f.write('<?xml version="1.0" encoding="UTF-8"?>\n<Report>\n')
        for number, (title, name) in enumerate(chapters, 1):
            f.write("  <Chapter><Number>%d</Number><Description>%s</Description>"
                    "<File>%s</File></Chapter>\n" % (number, title, name))
        f.write("</Report>\n")
    return os.path.join(folder, "content.xml")


def timed(command, env=None):
    """Runs command under /usr/bin/time -v: (wall seconds, peak MiB, CPU
    seconds)."""
    result = subprocess.run(["/usr/bin/time", "-v"] + command, capture_output=True, text=True,
                            env=env)
    if result.returncode != 0:
        sys.exit("failed: %s\n%s" % (" ".join(command), result.stderr[-2000:]))
    wall = re.search(r"Elapsed \(wall clock\) time \(h:mm:ss or m:ss\): (?:(\d+):)?(\d+):([\d.]+)",
                     result.stderr)
    peak = re.search(r"Maximum resident set size \(kbytes\): (\d+)", result.stderr)
    cpu = sum(float(re.search(r"%s time \(seconds\): ([\d.]+)" % kind, result.stderr).group(1))
              for kind in ("User", "System"))
    seconds = int(wall.group(1) or 0) * 3600 + int(wall.group(2)) * 60 + float(wall.group(3))
    return seconds, int(peak.group(1)) / 1024.0, cpu


def folder_size(path):
    total = 0
    for base, _, files in os.walk(path):
        total += sum(os.path.getsize(os.path.join(base, f)) for f in files)
    return total / (1024.0 * 1024.0)


def ours(batch, content, out, env, repeat):
    """The best wall time of repeat runs (the machine may be busy), the
    highest peak, and the files of the report."""
    report = os.path.join(out, "Bench")
    best, cpu, highest = None, None, 0.0
    for _ in range(repeat):
        shutil.rmtree(report, ignore_errors=True)
        seconds, peak, used = timed([batch, "--content", content, "--output-dir", out, "--name",
                                     "Bench", "--format", "html", "--keep-content", "--quiet"],
                                    env)
        if best is None or seconds < best:
            best, cpu = seconds, used
        highest = max(highest, peak)
    files = len(os.listdir(os.path.join(report, "content")))
    return best, cpu, highest, folder_size(report), files


def load_only(bench_content, table):
    """TTableData::LoadFromFile alone, as bench_content measures it."""
    if not os.access(bench_content, os.X_OK):
        return None
    result = subprocess.run([bench_content, "table", table], capture_output=True, text=True)
    found = re.search(r"table: ([\d.]+) s", result.stdout)
    return float(found.group(1)) if found else None


def split(batch, content, out, env):
    """One run under strace: when the table file is opened for rendering,
    when Finish starts writing the pages (the contents page is the first
    file created in the report folder itself), and how long the pages'
    fdatasync calls waited. Returns seconds (startup, rendering, writing,
    syncing) or None without strace."""
    if shutil.which("strace") is None:
        return None
    report = os.path.join(out, "Split")
    shutil.rmtree(report, ignore_errors=True)
    trace = os.path.join(out, "strace.txt")
    subprocess.run(["strace", "-f", "-tt", "-T", "-e", "trace=openat,fdatasync,fsync,exit_group",
                    "-o", trace, batch, "--content", content, "--output-dir", out, "--name",
                    "Split", "--format", "html", "--keep-content", "--quiet"], env=env, check=True)

    def seconds_of(line):
        h, m, sec = re.search(r"(\d+):(\d+):([\d.]+)", line).groups()
        return int(h) * 3600 + int(m) * 60 + float(sec)

    lines = open(trace).read().splitlines()
    start, end = seconds_of(lines[0]), seconds_of(lines[-1])
    table_opens = [seconds_of(l) for l in lines if "tables/results.txt" in l]
    finish = next(seconds_of(l) for l in lines if '"%s", O_RDWR' % report in l)
    syncing = sum(float(m.group(1)) for m in
                  (re.search(r"sync\(.*<([\d.]+)>", l) for l in lines) if m)
    os.remove(trace)
    return table_opens[-1] - start, finish - table_opens[-1], end - finish, syncing


def verdict(ok):
    return "met" if ok else "MISSED"


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", default=os.path.join(ROOT, "build-rel"),
                        help="a Release build folder of the project (default: build-rel)")
    parser.add_argument("--rows", type=int, default=100000, help="rows of the pandoc comparison")
    parser.add_argument("--large-rows", type=int, default=1000000,
                        help="rows of the large run (with the pictures)")
    parser.add_argument("--pictures", type=int, default=20, help="PNG pictures of the large run")
    parser.add_argument("--no-pandoc", action="store_true", help="skip pandoc (27 s, 1.8 GB)")
    parser.add_argument("--repeat", type=int, default=3,
                        help="runs of ours for each measurement; the best time counts")
    parser.add_argument("--perf", action="store_true",
                        help="also record the small run with perf and list the hottest symbols")
    args = parser.parse_args()

    batch = os.path.join(args.build, "bin", "reportgen-batch")
    bench_content = os.path.join(args.build, "bin", "bench_content")
    if not os.access(batch, os.X_OK):
        sys.exit("no %s: build the project in Release first (README.md)" % batch)

    work = tempfile.mkdtemp(prefix="bench-render-")
    env = dict(os.environ, XDG_CONFIG_HOME=os.path.join(work, "config"))
    out = os.path.join(work, "out")
    os.makedirs(out)
    try:
        print("inputs in %s" % work)
        small = write_content(os.path.join(work, "small"), args.rows, 0)
        small_table = os.path.join(work, "small", "tables", "results.txt")
        print("table of %d rows x 8 columns: %.1f MiB" %
              (args.rows, os.path.getsize(small_table) / 1048576.0))

        seconds, cpu, peak, size, pages = ours(batch, small, out, env, args.repeat)
        print("\nours   %d rows -> HTML (best of %d): %6.2f s (%.2f s CPU), peak %7.1f MiB, "
              "%d files, %.1f MiB written" % (args.rows, args.repeat, seconds, cpu, peak, pages,
                                             size))
        loading = load_only(bench_content, small_table)
        if loading is not None:
            print("       of which loading the table (LoadFromFile alone): %.2f s (%.0f %%); "
                  "estimates, rendering and writing: %.2f s" %
                  (loading, 100.0 * loading / seconds, seconds - loading))

        phases = split(batch, small, out, env)
        if phases is not None:
            print("       one run under strace: %.2f s start-up, index and estimates; %.2f s "
                  "loading and rendering the table into pages; %.2f s writing the files "
                  "(Finish), of which %.2f s waiting in fdatasync" % phases)

        if not args.no_pandoc:
            csv = os.path.join(work, "small.csv")
            write_csv(csv, args.rows)
            p_seconds, p_peak, p_cpu = timed(["pandoc", "-f", "csv", "-t", "html", "-s", csv,
                                              "-o", os.path.join(work, "pandoc.html")])
            print("pandoc %d rows -> HTML: %6.2f s (%.2f s CPU), peak %7.1f MiB" %
                  (args.rows, p_seconds, p_cpu, p_peak))
            print("       ours is %.1f x faster (target 20 x: %s; %.1f x in CPU time), peak "
                  "%.0f MiB (target < 200 MiB: %s)" %
                  (p_seconds / seconds, verdict(p_seconds / seconds >= 20), p_cpu / cpu, peak,
                   verdict(peak < 200)))
        else:
            print("       peak %.0f MiB (target < 200 MiB: %s)" % (peak, verdict(peak < 200)))

        if args.perf:
            data = os.path.join(work, "perf.data")
            subprocess.run(["perf", "record", "-q", "-g", "-o", data, batch, "--content", small,
                            "--output-dir", out, "--name", "Perf", "--format", "html",
                            "--keep-content", "--quiet"], env=env, check=True)
            report = subprocess.run(["perf", "report", "-i", data, "--stdio", "--no-children",
                                     "--sort", "symbol", "--percent-limit", "2"],
                                    capture_output=True, text=True)
            print("\nhottest symbols of our run (perf, self time):")
            print("\n".join(line for line in report.stdout.splitlines()
                            if re.match(r"\s+[\d.]+%", line)))

        shutil.rmtree(os.path.join(work, "small"))
        large = write_content(os.path.join(work, "large"), args.large_rows, args.pictures)
        large_table = os.path.join(work, "large", "tables", "results.txt")
        print("\ntable of %d rows x 8 columns: %.1f MiB, and %d PNG pictures of %.0f KiB" %
              (args.large_rows, os.path.getsize(large_table) / 1048576.0, args.pictures,
               os.path.getsize(EXAMPLE_PNG) / 1024.0))
        seconds, cpu, peak, size, pages = ours(batch, large, out, env, args.repeat)
        print("ours   %d rows + %d pictures -> HTML (best of %d): %6.2f s (%.2f s CPU), peak "
              "%7.1f MiB, %d files, %.1f MiB written" % (args.large_rows, args.pictures,
                                                        args.repeat, seconds, cpu, peak, pages,
                                                        size))
        print("       target < 10 s: %s, < 1.5 GB: %s" % (verdict(seconds < 10),
                                                          verdict(peak < 1536)))
        loading = load_only(bench_content, large_table)
        if loading is not None:
            print("       of which loading the table (LoadFromFile alone): %.2f s (%.0f %%)" %
                  (loading, 100.0 * loading / seconds))
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
