#!/usr/bin/env bash
# Makes the settings file and the reports of the bundled example and of a fixture of every picture
# and table kind, in every format and a few page settings, with the batch
# tool of a build; or compares two such sets. For work that must leave the
# reports as they are:
#   scripts/compare-reports.sh make build /tmp/before     (before the change)
#   scripts/compare-reports.sh make build /tmp/after      (after it)
#   scripts/compare-reports.sh compare /tmp/before /tmp/after
# HTML and RTF must be byte-identical; a PDF that is not must have the same
# text and word positions (pdftotext -bbox) and draw the same pages (pdftoppm).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"

make_fixture() {
  local dir=$1
  mkdir -p "$dir/pictures" "$dir/tables"
  cp "$root"/tests/data/metafiles/*.emf "$root"/tests/data/metafiles/*.wmf \
    "$root"/tests/data/pictures/pattern.png "$dir/pictures/"
  printf '\xef\xbb\xbf$ALIGN_CENTER$\t$ALIGN_RIGHT$\n名前\t値\n日本語のテキスト\t1.5\n中文文本\tH_2#O^3#\n' \
    >"$dir/tables/cjk.txt"
  { for c in $(seq 40); do printf 'Column %d\t' "$c"; done; echo
    for r in $(seq 300); do for c in $(seq 40); do printf '%d.%d\t' "$r" "$c"; done; echo; done
  } >"$dir/tables/wide.txt"
  {
    echo '<?xml version="1.0" encoding="UTF-8"?>'
    echo '<Report>'
    local n=0 file
    for file in tables/cjk.txt tables/wide.txt $(cd "$dir" && ls pictures/*); do
      n=$((n + 1))
      echo "<Chapter><Number>$n</Number><Description>Chapter $n: $file</Description><File>$file</File></Chapter>"
    done
    echo '</Report>'
  } >"$dir/content.xml"
}

make_reports() {
  local build=$1 out=$2 work
  work=$(mktemp -d)
  mkdir -p "$out"
  cp -r "$root/examples/dam-report" "$work/example"
  make_fixture "$work/fixture"
  local -a variants=(
    "default|"
    "a4portrait|--paper A4 --orientation portrait --table-style columns,border"
    "letter|--paper Letter --margins 1,1,1,1in --table-style none"
  )
  local content variant name options format
  for content in example fixture; do
    for variant in "${variants[@]}"; do
      name=${variant%%|*}
      options=${variant#*|}
      [ "$content" = example ] && XDG_CONFIG_HOME="$work/config" "$root/$build/bin/reportgen-batch" \
        --print-settings $options --font "DejaVu Serif 12" --format pdf >"$out/$name.settings.xml"
      for format in rtf pdf html; do
        local -a extra=()
        [ "$name" = a4portrait ] && extra=(--font "DejaVu Serif 12")
        # shellcheck disable=SC2086
        XDG_CONFIG_HOME="$work/config" SOURCE_DATE_EPOCH=1700000000 \
          "$root/$build/bin/reportgen-batch" --quiet --content "$work/$content/content.xml" \
          --output-dir "$out" --name "$content-$name" --format "$format" --if-exists overwrite \
          --description "Identity check" $options "${extra[@]}" || echo "exit $? for $content-$name.$format"
      done
    done
  done
  rm -rf "$work"
}

compare_reports() {
  local before=$1 after=$2 status=0 file name
  diff -rq --exclude='*.pdf' "$before" "$after" || status=1
  for file in "$before"/*.pdf; do
    name=$(basename "$file")
    cmp -s "$file" "$after/$name" && continue
    if ! diff -q <(pdftotext -bbox "$file" - | grep -v '<meta') \
      <(pdftotext -bbox "$after/$name" - | grep -v '<meta') >/dev/null; then
      echo "PDF differs in text or positions: $name"
      status=1
    elif ! diff -q <(pdftoppm -r 40 "$file" | md5sum) <(pdftoppm -r 40 "$after/$name" | md5sum) \
      >/dev/null; then
      echo "PDF pages drawn differently: $name"
      status=1
    fi
  done
  [ "$status" = 0 ] && echo "reports equal"
  return "$status"
}

case "${1:-}" in
  make) make_reports "$2" "$3" ;;
  compare) compare_reports "$2" "$3" ;;
  *) echo "usage: $0 make BUILD_DIR OUT_DIR | compare BEFORE AFTER" >&2; exit 2 ;;
esac
