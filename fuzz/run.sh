#!/usr/bin/env bash
# Builds the fuzz targets (clang, AddressSanitizer + UndefinedBehaviorSanitizer,
# the same build directory as the sanitizer test run) and runs each for the
# given number of seconds, two at a time. Seed corpora are made from the
# fixtures and the example content; what a run adds is kept in the build
# directory for the next run.
#
#   fuzz/run.sh [seconds] [target...]       (default: 60 seconds, all targets)
#
# A finding (crash, leak, timeout, broken invariant) leaves its input in
# <build>/fuzz-findings/<target>/ and makes the script fail. Reproduce it
# with <build>/fuzz/<target> <file>.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
seconds="${1:-60}"
shift || true
build_dir="${SANITIZE_BUILD_DIR:-build-sanitize}"
all_targets=(fuzz_text_table fuzz_content_index fuzz_settings fuzz_markup fuzz_picture
  fuzz_rtf_writer fuzz_docx_writer fuzz_pdf_writer fuzz_mo_catalogue)
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=("${all_targets[@]}")

cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++-14 -DREPORTGEN_FUZZ=ON >/dev/null
cmake --build "$build_dir" --target "${targets[@]}"

# Options per target: inputs large enough for the format, and no leak check
# after every input where it is most of the cost (the document engine's
# fontconfig and pango caches); leaks are still reported when the process
# ends.
options_for() {
  case "$1" in
    fuzz_text_table) echo "-max_len=8192" ;;
    fuzz_content_index) echo "-max_len=16384" ;;
    fuzz_settings) echo "-max_len=4096" ;;
    fuzz_markup) echo "-max_len=2048" ;;
    # A playback stops after 20 s by design; the target plays a picture
    # three times (image, PDF, raster).
    fuzz_picture) echo "-max_len=32768 -timeout=90" ;;
    fuzz_rtf_writer | fuzz_docx_writer) echo "-max_len=4096 -detect_leaks=0" ;;
    # Room for a picture file before the bytes that steer the engine.
    fuzz_pdf_writer) echo "-max_len=65536 -timeout=60 -detect_leaks=0" ;;
    fuzz_mo_catalogue) echo "-max_len=16384" ;;
  esac
}

# Seeds: real files of each kind, copied (never committed in bulk).
make_seeds() {
  local target=$1 dir=$2
  rm -rf "$dir" && mkdir -p "$dir"
  case "$target" in
    fuzz_text_table | fuzz_markup | fuzz_rtf_writer | fuzz_docx_writer)
      cp examples/dam-report/tables/*.txt "$dir/"
      printf '\x00+0+Wall E_ref##\tm^3#/day\tRGB 255, 128, 0\t&<>\xc3\xa9' >"$dir/markup"
      printf '\xff\xfeA\x00\t\x00B\x00\r\x00\n\x00' >"$dir/utf16"
      printf '\xfe\xff\x00A\x00\t\x00B\x00\r\x00\n' >"$dir/utf16be" ;;
    fuzz_pdf_writer)
      # The length of a picture file (or 0), the file, a table's text, and
      # varied bytes at the end, where the target takes its choices from.
      local picture table n=0
      for table in examples/dam-report/tables/*.txt; do
        for picture in "" tests/data/pictures/pattern.png tests/data/metafiles/libemf_gdi.emf \
          tests/data/metafiles/lo_drawing.emf tests/data/metafiles/inkscape_drawing.wmf; do
          n=$((n + 1))
          python3 -c 'import random, struct, sys
p = open(sys.argv[1], "rb").read() if sys.argv[1] else b""
t = open(sys.argv[2], "rb").read()[:2048]
c = random.Random(int(sys.argv[3])).randbytes(512)
sys.stdout.buffer.write(struct.pack("<I", len(p)) + p + t + c)' "$picture" "$table" "$n" \
            >"$dir/seed-$n"
        done
      done ;;
    fuzz_content_index)
      cp examples/dam-report/content.xml "$dir/"
      cp tests/data/render/html-golden/*.xml "$dir/" 2>/dev/null || true ;;
    fuzz_settings)
      # The file the program writes itself, from the settings tests' run.
      printf '%s\r\n' '<?xml version="1.0" encoding="UTF-8"?>' '<ReportGenerator>' \
        '  <ExportType>1</ExportType>' '  <MeasureUnit>0</MeasureUnit>' '  <MainFont>' \
        '    <Name>Arial</Name>' '    <Color>$00000000</Color>' '    <Size>10</Size>' \
        '    <Charset>1</Charset>' '    <Bold>False</Bold>' '    <Italic>True</Italic>' \
        '    <Underline>False</Underline>' '    <Strikeout>False</Strikeout>' '  </MainFont>' \
        '  <PageOrientation>1</PageOrientation>' '  <Width>793.7</Width>' \
        '  <Height>1122.52</Height>' '  <PageIndex>4</PageIndex>' \
        '  <Table>' '    <Border>1</Border>' '    <Colors>2</Colors>' '  </Table>' \
        '  <Margins>' '    <Left>132</Left>' '    <Right>94</Right>' '    <Top>94</Top>' \
        '    <Bottom>.5</Bottom>' '  </Margins>' '</ReportGenerator>' >"$dir/config.xml" ;;
    fuzz_picture)
      cp tests/data/metafiles/*.wmf tests/data/metafiles/*.emf tests/data/pictures/*.png \
        tests/data/docengine/*.png examples/dam-report/pictures/* "$dir/" ;;
    fuzz_mo_catalogue)
      # The carried catalogues in both byte orders.
      for code in en es ja zh; do
        msgfmt -o "$dir/$code.mo" "translations/$code.po"
        msgfmt --endianness=big -o "$dir/$code-big.mo" "translations/$code.po"
      done ;;
  esac
}

# The picture target unwinds the stack of each allocation with the slow
# unwinder: cairo, built without frame pointers, hides its callers from the
# fast one, and pango's font map cache (allocated through cairo) was then
# reported as leaked instead of matching pango's suppression. Sixteen frames
# reach pango; the whole stack made every input ten times slower.
asan_options_for() {
  case "$1" in
    fuzz_picture) echo "fast_unwind_on_malloc=0:malloc_context_size=16" ;;
  esac
}

corpus_root="$build_dir/fuzz-corpus"
findings_root="$build_dir/fuzz-findings"
logs="$build_dir/fuzz-logs"
mkdir -p "$corpus_root" "$findings_root" "$logs"

run_target() {
  local target=$1
  local corpus="$corpus_root/$target" seeds="$corpus_root/$target.seeds"
  local findings="$findings_root/$target"
  mkdir -p "$corpus" "$findings"
  make_seeds "$target" "$seeds"
  # shellcheck disable=SC2046
  (cd "$findings" && ASAN_OPTIONS="$(asan_options_for "$target")" \
    "$root/$build_dir/fuzz/$target" -timeout=25 $(options_for "$target") \
    -max_total_time="$seconds" -rss_limit_mb=2560 -print_final_stats=1 \
    "$root/$corpus" "$root/$seeds" >"$root/$logs/$target.log" 2>&1) || true
}

summary() {
  local target=$1 log="$logs/$1.log"
  local runs cov ft found
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | tail -1 | grep -o '[0-9]*$' ||
    echo 0)
  cov=$(grep -oE 'cov: [0-9]+ ft: [0-9]+' "$log" | tail -1)
  # libFuzzer also keeps inputs that took over 10 s ("slow-unit-"): worth a
  # look, but the timeout above is what makes a slow input a finding.
  found=$(find "$findings_root/$target" -type f ! -name 'slow-unit-*' | wc -l)
  slow=$(find "$findings_root/$target" -type f -name 'slow-unit-*' | wc -l)
  printf '%-20s %10s runs  %-22s findings: %s  slow inputs: %s\n' "$target" "${runs:-0}" \
    "${cov:-cov: ?}" "$found" "$slow"
  [ "$found" -eq 0 ]
}

echo "fuzz: ${#targets[@]} targets, ${seconds} s each, two at a time"
pids=()
for target in "${targets[@]}"; do
  if [ ${#pids[@]} -ge 2 ]; then
    wait -n || true
    pids=($(jobs -pr))
  fi
  run_target "$target" &
  pids+=($!)
done
wait

status=0
for target in "${targets[@]}"; do
  summary "$target" || status=1
done
if [ "$status" -ne 0 ]; then
  echo "fuzz: findings above; logs in $logs, inputs in $findings_root" >&2
fi
exit "$status"
