#!/usr/bin/env python3
"""Writes one table of ROWS rows x 8 columns (text, integers, decimals) as a
content directory for reportgen-batch (tab-separated, UTF-8 with mark) and as
CSV for the peers. Deterministic."""
import os
import random
import sys

rows = int(sys.argv[1])
out = sys.argv[2]
os.makedirs(os.path.join(out, "content"), exist_ok=True)
random.seed(7)
header = ["Node", "Zone", "x [m]", "y [m]", "u_x [mm]", "u_y [mm]", "Stress [kPa]", "Step"]
zones = ["Core", "Shell US", "Shell DS", "Filter", "Foundation"]
with open(os.path.join(out, "content", "table.txt"), "w", encoding="utf-8-sig", newline="") as tsv, \
        open(os.path.join(out, "table.csv"), "w", encoding="utf-8", newline="") as csv:
    tsv.write("\t".join(header) + "\r\n")
    csv.write(",".join(header) + "\n")
    for i in range(1, rows + 1):
        row = [str(i), zones[i % 5], f"{random.uniform(-100, 100):.2f}", f"{random.uniform(0, 60):.2f}",
               f"{random.uniform(-20, 20):.3f}", f"{random.uniform(-40, 5):.3f}",
               f"{random.uniform(-1200, 0):.1f}", str(i % 12 + 1)]
        tsv.write("\t".join(row) + "\r\n")
        csv.write(",".join(row) + "\n")
with open(os.path.join(out, "content", "content.xml"), "w", encoding="utf-8") as f:
    f.write('<?xml version="1.0" encoding="UTF-8"?>\n<Report><Chapter><Number>1</Number>'
            '<Description>Node results</Description><File>table.txt</File></Chapter></Report>\n')
