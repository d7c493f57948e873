#!/usr/bin/env bash
# Makes the reports of the bundled example content directory into out/: one
# RTF, one PDF, one HTML and one DOCX report. The example itself is left as it is (the
# generator removes a content directory after a successful run, so it works
# on a copy).
set -euo pipefail
cd "$(dirname "$0")/.."
batch="${BUILD_DIR:-build}/bin/reportgen-batch"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p out
for format in rtf pdf html docx; do
  cp -r examples/dam-report "$work/$format"
  "$batch" --content "$work/$format/content.xml" --output-dir out --name dam-report \
    --description "Dam stability analysis, North embankment" --format "$format" \
    --if-exists overwrite --quiet
done
echo "example: reports written to out/dam-report.rtf, out/dam-report.pdf, out/dam-report/index.html and out/dam-report.docx"
