#!/usr/bin/env bash
# Time and peak memory of a table whose one line holds CELLS one-character
# cells (two bytes each: the character and a tab), for each report format.
# Run by hand:
#   bench/widerow/run.sh [CELLS...] [--build BUILD_DIR] [--formats "html pdf rtf"]
# Default: 1,000,000 and 25,000,000 cells (a 2 MB and a 50 MB line).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build=build
formats="html pdf rtf"
counts=()
while [ $# -gt 0 ]; do
  case "$1" in
    --build) build="$2"; shift 2 ;;
    --formats) formats="$2"; shift 2 ;;
    *) counts+=("$1"); shift ;;
  esac
done
[ ${#counts[@]} -gt 0 ] || counts=(1000000 25000000)
batch="$(cd "$here/../.." && pwd)/$build/bin/reportgen-batch"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/xdg"
export XDG_CONFIG_HOME="$work/xdg"

make_content() {  # cells
  rm -rf "$work/content"; mkdir -p "$work/content"
  python3 - "$1" "$work/content/wide.txt" <<'PY'
import sys
cells, path = int(sys.argv[1]), sys.argv[2]
with open(path, "wb") as f:
    f.write(b"\xef\xbb\xbf")
    chunk = b"x\t" * 100000
    for _ in range(cells // 100000):
        f.write(chunk)
    f.write(b"x\t" * (cells % 100000))
    f.write(b"\r\n")
PY
  printf '%s\n' '<?xml version="1.0" encoding="UTF-8"?>' \
    '<Report><Chapter><Number>1</Number><Description>Wide row</Description><File>wide.txt</File></Chapter></Report>' \
    > "$work/content/content.xml"
}

for cells in "${counts[@]}"; do
  make_content "$cells"
  bytes=$(stat -c %s "$work/content/wide.txt")
  echo "One line of $cells cells ($((bytes / 1024 / 1024)) MB)"
  for format in $formats; do
    rm -rf "$work/out"; mkdir -p "$work/out"
    if /usr/bin/time -f '%M %e' -o "$work/time" timeout 300 "$batch" --content "$work/content/content.xml" \
        --output-dir "$work/out" --name wide --format "$format" --quiet >/dev/null 2>"$work/err"; then
      result=report
    else
      result="exit $? ($(head -c 200 "$work/err" | tr '\n' ' '))"
    fi
    read -r kb seconds < <(tail -1 "$work/time")
    printf '  %-5s %8d MB peak %8.2f s  %s\n' "$format" $((kb / 1024)) "$seconds" "$result"
  done
done
