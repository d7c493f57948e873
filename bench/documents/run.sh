#!/usr/bin/env bash
# Speed and memory of the RTF and PDF report of one big table, side by side
# with peers on the same data: LibreOffice (CSV to PDF), ReportLab (PDF) and
# pandoc (CSV to RTF). Run by hand on an otherwise idle machine:
#   bench/documents/run.sh [ROWS] [BUILD_DIR]
# Needs a Release build (scripts/build.sh) and the peers:
#   apt-get install libreoffice-calc-nogui python3-reportlab pandoc time
set -euo pipefail
rows="${1:-100000}"
build="${2:-build}"
here="$(cd "$(dirname "$0")" && pwd)"
batch="$(cd "$here/../.." && pwd)/$build/bin/reportgen-batch"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
python3 "$here/make_table.py" "$rows" "$work/data"

measure() {  # label, command...
  local label="$1"; shift
  /usr/bin/time -f "%e %M %U %S" -o "$work/time" "$@" >/dev/null 2>"$work/err" || { echo "$label: failed"; cat "$work/err"; return; }
  read -r seconds kb user sys < "$work/time"
  printf '%-28s %8.2f s wall %8.2f s cpu %8d MB peak\n' "$label" "$seconds" "$(echo "$user + $sys" | bc)" $((kb / 1024))
}

ours() {  # format
  rm -rf "$work/run" "$work/out"; cp -r "$work/data/content" "$work/run"; mkdir -p "$work/out"
  measure "reportgen-batch $1" "$batch" --content "$work/run/content.xml" --output-dir "$work/out" \
    --name table --format "$1" --quiet
}

echo "One table of $rows rows x 8 columns"
ours pdf
ours rtf
ours html
if [ "${SKIP_PEERS:-}" != 1 ]; then
  measure "LibreOffice CSV -> PDF" soffice -env:UserInstallation=file://$work/lo --headless \
    --convert-to pdf --outdir "$work/lo-out" "$work/data/table.csv"
  measure "ReportLab (chunks of 44)" /usr/bin/python3 "$here/reportlab_table.py" "$work/data/table.csv" "$work/rl.pdf"
  measure "pandoc CSV -> RTF" pandoc -f csv -t rtf -s -o "$work/pandoc.rtf" "$work/data/table.csv"
fi
