#!/usr/bin/env python3
"""groff peer: the CSV as troff source for tbl and the ms macros, 8-point
text in a box, a header row that tbl repeats on every page (.TS H / .TH).
troff runs out of symbols on one table of 100,000 rows, so the rows go into
tables of CHUNK rows one after another. Writes the source to stdout; the
page is made A4 landscape by gropdf's -p and -l."""
import csv
import sys

src = sys.argv[1]
chunk = int(sys.argv[2]) if len(sys.argv) > 2 else 5000
with open(src, encoding="utf-8") as f:
    data = list(csv.reader(f))
header, body = data[0], data[1:]
out = sys.stdout
out.write(".pl 21c\n.ll 27.7c\n.nr LL 27.7c\n.nr PO 1c\n.nr HM 1c\n.nr FM 1c\n"
          ".nr PS 8\n.nr VS 10\n.LP\n")


def cells(row):
    # A tab separates cells; a backslash is troff's escape character.
    return "\t".join(c.replace("\\", "\\e") for c in row)


for start in range(0, len(body), chunk):
    out.write(".TS H\nbox tab(\t);\n" + "l" * 8 + ".\n" + cells(header) + "\n_\n.TH\n")
    for row in body[start:start + chunk]:
        out.write(cells(row) + "\n")
    out.write(".TE\n")
