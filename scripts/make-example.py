#!/usr/bin/env python3
"""Writes the sample content directory examples/dam-report/ as the host
program would: an XML index, tab-separated tables (UTF-8 with byte-order mark)
and pictures (PNG, placeable WMF, EMF). Deterministic: the same files every
run."""
import math
import os
import random
import shutil

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "examples", "dam-report")
METAFILES = os.path.join(ROOT, "tests", "data", "metafiles")


def write_table(name, rows):
    with open(os.path.join(OUT, name), "w", encoding="utf-8-sig", newline="") as f:
        for row in rows:
            f.write("\t".join(row) + "\r\n")


def materials():
    return [
        ["$ALIGN_LEFT$", "$ALIGN_CENTER$", "$ALIGN_RIGHT$", "$ALIGN_RIGHT$", "$ALIGN_RIGHT$", "$ALIGN_RIGHT$"],
        ["Material", "Model", "\u03b3 [kN/m^3#]", "E_ref# [MPa]", "\u03c6' [\u00b0]", "c' [kPa]"],
        ["Concrete C30/37", "Linear elastic", "24.0", "33000", "", ""],
        ["Core (clay)", "Hardening soil", "19.5", "12.5", "24.0", "8.0"],
        ["Shell (rockfill)", "Mohr-Coulomb", "21.0", "60.0", "42.0", "0.0"],
        ["Filter (sand)", "Mohr-Coulomb", "20.0", "35.0", "36.0", "0.0"],
        ["Foundation (gneiss)", "Hoek-Brown", "26.5", "15000", "", ""],
        ["#Drain gravel", "Mohr-Coulomb", "19.0", "80.0", "38.0", "0.0"],
    ]


def load_cases():
    return [
        ["Case", "Description", "Water level [m a.s.l.]", "Seismic k_h#", "Status"],
        ["LC1", "End of construction", "402.0", "0.00", "RGB 0, 160, 0"],
        ["LC2", "Full reservoir, steady seepage", "448.5", "0.00", "RGB 0, 160, 0"],
        ["LC3", "Rapid drawdown", "415.0", "0.00", "RGB 230, 160, 0"],
        ["LC4", "Operating basis earthquake", "448.5", "0.08", "RGB 0, 160, 0"],
        ["LC5", "Maximum design earthquake", "448.5", "0.16", "RGB 220, 0, 0"],
        ["LC6", "Flood (PMF)", "451.2", "0.00", "RGB 230, 160, 0"],
    ]


def displacements():
    random.seed(1972)
    rows = [["Node", "x [m]", "y [m]", "u_x# [mm]", "u_y# [mm]", "|u| [mm]", "\u03c3'_yy# [kPa]", "Zone"]]
    zones = ["Core", "Shell US", "Shell DS", "Filter", "Foundation"]
    for node in range(1, 1251):
        x = (node % 50) * 4.0 - 100.0
        y = (node // 50) * 2.0
        ux = 12.0 * math.sin(x / 40.0) * (1 + y / 60.0) + random.uniform(-0.4, 0.4)
        uy = -35.0 * math.exp(-((x / 60.0) ** 2)) * (y / 50.0) + random.uniform(-0.3, 0.3)
        mag = math.hypot(ux, uy)
        syy = -(50.0 - y) * 21.0 + random.uniform(-5, 5)
        zone = zones[(node * 7) % len(zones)]
        rows.append([str(node), f"{x:.1f}", f"{y:.1f}", f"{ux:.2f}", f"{uy:.2f}", f"{mag:.2f}", f"{syy:.1f}", zone])
    return rows


def safety_factors():
    return [
        ["$ALIGN_LEFT$", "$ALIGN_RIGHT$", "$ALIGN_RIGHT$", "$ALIGN_CENTER$"],
        ["Load case", "FoS (computed)", "FoS (required)", "Check"],
        ["LC1", "1.62", "1.30", "X"],
        ["LC2", "1.71", "1.50", "X"],
        ["LC3", "1.34", "1.20", "X"],
        ["LC4", "1.28", "1.10", "X"],
        ["LC5", "1.04", "1.00", "X"],
        ["LC6", "1.45", "1.30", "X"],
    ]


CHAPTERS = [
    ("1", "#Material properties", "tables/materials.txt"),
    ("2", "Load cases", "tables/load_cases.txt"),
    ("3", "Cross-section of the dam", "pictures/cross_section.wmf"),
    ("4", "Settlement of the crest", "pictures/settlement.emf"),
    ("5", "Node displacements, stage $(12-3)$", "tables/displacements.txt"),
    ("6", "Pore pressure contours", "pictures/pore_pressure.png"),
    ("7", "Factors of safety \u03b7 = \u03c4_f#/\u03c4", "tables/safety_factors.txt"),
]


def main():
    if os.path.isdir(OUT):
        shutil.rmtree(OUT)
    os.makedirs(os.path.join(OUT, "tables"))
    os.makedirs(os.path.join(OUT, "pictures"))
    write_table("tables/materials.txt", materials())
    write_table("tables/load_cases.txt", load_cases())
    write_table("tables/displacements.txt", displacements())
    write_table("tables/safety_factors.txt", safety_factors())
    shutil.copy(os.path.join(METAFILES, "lo_drawing.wmf"), os.path.join(OUT, "pictures", "cross_section.wmf"))
    shutil.copy(os.path.join(METAFILES, "gnuplot_plot.emf"), os.path.join(OUT, "pictures", "settlement.emf"))
    shutil.copy(os.path.join(METAFILES, "references", "inkscape_drawing_emf.png"),
                os.path.join(OUT, "pictures", "pore_pressure.png"))
    with open(os.path.join(OUT, "content.xml"), "w", encoding="utf-8", newline="") as f:
        f.write('<?xml version="1.0" encoding="UTF-8"?>\r\n<Report>\r\n')
        for number, title, path in CHAPTERS:
            title = title.replace("&", "&amp;").replace("<", "&lt;")
            f.write(f"  <Chapter>\r\n    <Number>{number}</Number>\r\n"
                    f"    <Description>{title}</Description>\r\n    <File>{path}</File>\r\n  </Chapter>\r\n")
        f.write("</Report>\r\n")


if __name__ == "__main__":
    main()
