#!/usr/bin/env python3
"""ReportLab peer: the CSV as a platypus table with a repeated header row and
alternating row colours, built in chunks of 44 rows (one table of 100,000
rows does not finish in 200 s)."""
import csv
import sys

from reportlab.lib import colors
from reportlab.lib.pagesizes import A4, landscape
from reportlab.platypus import SimpleDocTemplate, Table, TableStyle

src, dst = sys.argv[1], sys.argv[2]
with open(src, encoding="utf-8") as f:
    data = list(csv.reader(f))
header, body = data[0], data[1:]
style = TableStyle([("BACKGROUND", (0, 0), (-1, 0), colors.silver),
                    ("ROWBACKGROUNDS", (0, 1), (-1, -1), [colors.white, colors.silver]),
                    ("FONTSIZE", (0, 0), (-1, -1), 8)])
story = []
for start in range(0, len(body), 44):
    t = Table([header] + body[start:start + 44], repeatRows=1)
    t.setStyle(style)
    story.append(t)
SimpleDocTemplate(dst, pagesize=landscape(A4)).build(story)
