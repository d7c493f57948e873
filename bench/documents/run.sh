#!/usr/bin/env bash
# Speed and memory of the RTF, PDF, HTML and DOCX report of one big table,
# side by side with peers on the same data: LibreOffice (CSV to PDF),
# ReportLab (PDF), groff with tbl (PDF) and pandoc (CSV to RTF and to DOCX). Run by hand on an otherwise
# idle machine:
#   bench/documents/run.sh [ROWS] [BUILD_DIR]
# SKIP_PEERS=1 measures ours only; FORMATS="pdf" picks our formats.
# REPORTGEN_PDF_WRITER=cairo passes through to ours (cairo's PDF surface
# instead of the engine's own writer).
# Needs a Release build (scripts/build.sh) and the peers:
#   apt-get install libreoffice-calc-nogui python3-reportlab pandoc groff time
set -euo pipefail
rows="${1:-100000}"
build="${2:-build}"
here="$(cd "$(dirname "$0")" && pwd)"
batch="$(cd "$here/../.." && pwd)/$build/bin/reportgen-batch"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
python3 "$here/make_table.py" "$rows" "$work/data"

measure() {  # label, output file, command...
  local label="$1" output="$2"; shift 2
  /usr/bin/time -f "%e %M %U %S" -o "$work/time" "$@" >/dev/null 2>"$work/err" || { echo "$label: failed"; cat "$work/err"; return; }
  read -r seconds kb user sys < "$work/time"
  local size=0
  [ -f "$output" ] && size=$(stat -c %s "$output")
  printf '%-28s %8.2f s wall %8.2f s cpu %8d MB peak %10d bytes\n' "$label" "$seconds" \
    "$(echo "$user + $sys" | bc)" $((kb / 1024)) "$size"
}

ours() {  # format
  rm -rf "$work/run" "$work/out"; cp -r "$work/data/content" "$work/run"; mkdir -p "$work/out"
  measure "reportgen-batch $1" "$work/out/table.$1" "$batch" --content "$work/run/content.xml" --output-dir "$work/out" \
    --name table --format "$1" --quiet
}

echo "One table of $rows rows x 8 columns"
for format in ${FORMATS:-pdf rtf html docx}; do
  ours "$format"
done
if [ "${SKIP_PEERS:-}" != 1 ]; then
  measure "LibreOffice CSV -> PDF" "$work/lo-out/table.pdf" soffice -env:UserInstallation=file://$work/lo --headless \
    --convert-to pdf --outdir "$work/lo-out" "$work/data/table.csv"
  measure "ReportLab (chunks of 44)" "$work/rl.pdf" /usr/bin/python3 "$here/reportlab_table.py" "$work/data/table.csv" "$work/rl.pdf"
  # troff runs out of symbols on one table of 100,000 rows: tables of 5,000
  # rows one after another, each with its header repeated on every page.
  python3 "$here/groff_table.py" "$work/data/table.csv" 5000 >"$work/table.ms"
  measure "groff tbl -> PDF (.TS H)" "$work/groff.pdf" sh -c \
    'groff -t -ms -Tpdf -P-p21c,29.7c -P-l "$1" >"$2"' sh "$work/table.ms" "$work/groff.pdf"
  measure "pandoc CSV -> RTF" "$work/pandoc.rtf" pandoc -f csv -t rtf -s -o "$work/pandoc.rtf" "$work/data/table.csv"
  measure "pandoc CSV -> DOCX" "$work/pandoc.docx" pandoc -f csv -t docx -o "$work/pandoc.docx" "$work/data/table.csv"
fi
