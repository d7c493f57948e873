#!/usr/bin/env bash
# Builds the Debian package of this build, unpacks it into a temporary root
# and uses it from there as an installed program: its layout, both programs'
# --version, the bundled example in all three formats, the manual pages, the
# bash completion and lintian (an error fails the test, warnings are shown).
#
# PackageTest.sh BUILD_DIR SOURCE_DIR VERSION plain|sanitize
set -euo pipefail
build_dir=$1 source_dir=$2 version=$3 kind=$4

if [ "$kind" = sanitize ]; then
  echo "skipped: a sanitizer build is never packaged (its programs need the sanitizer runtime); the ordinary build's test run covers the package"
  exit 77
fi

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# CPack stages and writes into the temporary folder, so the build folder stays
# as it was and a parallel test run does not meet a half-made package.
if ! cpack --config "$build_dir/CPackConfig.cmake" -B "$work/cpack" >"$work/cpack.log" 2>&1; then
  cat "$work/cpack.log"
  echo "FAIL: cpack"
  exit 1
fi
debs=("$work"/cpack/*.deb)
[ ${#debs[@]} -eq 1 ] || { echo "FAIL: cpack made ${#debs[@]} packages"; exit 1; }
deb=${debs[0]}
echo "package: $(basename "$deb"), $(stat -c %s "$deb") bytes"

root=$work/root
dpkg-deb -x "$deb" "$root"

# --- layout ---------------------------------------------------------------
programs=$(ls "$root/usr/bin" | tr '\n' ' ')
case "$programs" in
  "reportgen reportgen-batch " | "reportgen-batch ") ;;
  *) fail "usr/bin holds \"$programs\", not the programs alone" ;;
esac
for file in usr/share/man/man1/reportgen.1.gz usr/share/man/man1/reportgen-batch.1.gz \
  usr/share/bash-completion/completions/reportgen-batch \
  usr/share/doc/reportgen/LICENSE usr/share/doc/reportgen/README.md \
  usr/share/doc/reportgen/copyright usr/share/doc/reportgen/changelog.gz; do
  [ -f "$root/$file" ] || fail "$file is missing"
done
unexpected=$(cd "$root" && find . -type f | grep -v -E '^\./usr/(bin|share/(man/man1|bash-completion/completions|doc/reportgen))/' || true)
[ -z "$unexpected" ] || fail "files outside the expected folders: $unexpected"

depends=$(dpkg-deb -f "$deb" Depends)
for library in libqt6core6 libcairo2 libpango-1.0-0 libharfbuzz-subset0 libdeflate0 libminizip1 libc6; do
  [[ $depends == *"$library"* ]] || fail "Depends lacks $library (dpkg-shlibdeps): $depends"
done
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "package version is not $version"

# --- the unpacked programs ------------------------------------------------
# A bare environment: no build tree on PATH or LD_LIBRARY_PATH, a home and
# configuration of the test's own, the working folder outside the tree.
home=$work/home
mkdir -p "$home"
installed() {
  (cd "$work" && env -i PATH=/usr/bin:/bin HOME="$home" XDG_CONFIG_HOME="$home/.config" \
    LC_ALL=C.UTF-8 QT_QPA_PLATFORM=offscreen "$@")
}
expect_version() {
  local program=$1 output
  output=$(installed "$root/usr/bin/$program" --version) || fail "$program --version failed"
  [ "$output" = "$program $version" ] || fail "$program --version printed \"$output\""
}
expect_version reportgen-batch
[ -x "$root/usr/bin/reportgen" ] && expect_version reportgen

# The stripped programs carry no path into the source or build tree, so
# nothing can be looked for there.
for program in "$root"/usr/bin/*; do
  if grep -q -a -F -e "$source_dir" -e "$build_dir" "$program"; then
    fail "$(basename "$program") names the source or build folder"
  fi
done

mkdir -p "$work/out"
for format in rtf pdf html docx; do
  cp -r "$source_dir/examples/dam-report" "$work/content-$format"
  if ! installed "$root/usr/bin/reportgen-batch" --content "$work/content-$format/content.xml" \
    --output-dir "$work/out" --name dam --description "Dam stability" --format "$format" \
    --keep-content --quiet >"$work/$format.log" 2>&1; then
    cat "$work/$format.log"
    fail "the $format report of the example"
  fi
done
pdftotext "$work/out/dam.pdf" "$work/dam.txt" 2>/dev/null || fail "pdftotext cannot read dam.pdf"
grep -q "Load cases" "$work/dam.txt" ||
  fail "the PDF report lacks the chapter \"Load cases\""
head -c 6 "$work/out/dam.rtf" | grep -q '{\\rtf1' || fail "dam.rtf is not RTF"
unzip -p "$work/out/dam.docx" word/document.xml | grep -q "Load cases" ||
  fail "the DOCX report lacks the chapter \"Load cases\""
grep -rq "Load cases" "$work/out/dam" || fail "the HTML report lacks the chapter \"Load cases\""
[ -n "$(ls "$work/out/dam/content" 2>/dev/null)" ] || fail "the HTML report has no content folder"

# --- manual pages ---------------------------------------------------------
for page in reportgen reportgen-batch; do
  warnings=$(MANWIDTH=80 man --warnings -l "$root/usr/share/man/man1/$page.1.gz" 2>&1 >/dev/null) ||
    fail "man -l $page.1.gz failed"
  [ -z "$warnings" ] || fail "man warns on $page.1: $warnings"
done

# --- bash completion --------------------------------------------------------
completion=$root/usr/share/bash-completion/completions/reportgen-batch
complete_words() {
  # The command line so far, the last word being the one completed.
  bash -c 'source /usr/share/bash-completion/bash_completion; source "$1"; shift
    COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1)); COMP_LINE="$*"; COMP_POINT=${#COMP_LINE}
    _reportgen_batch; printf "%s\n" "${COMPREPLY[@]}" | sort | tr "\n" " "' \
    _ "$completion" reportgen-batch "$@"
}
while IFS='|' read -r line expected; do
  read -r -a words <<<"$line"
  [ "${line: -1}" = " " ] && words+=("")
  got=$(complete_words "${words[@]}")
  [ "$got" = "$expected" ] || fail "completing \"$line\" gave \"$got\", not \"$expected\""
done <<'EOF'
--form|--format 
--format |docx html pdf rtf 
--if-exists o|overwrite 
--table-style r|rows rows,border 
--name x --ver|--version 
--p|--paper --print-settings 
EOF

# The options that --help names are the ones the completion offers and the
# manual page describes.
help_options=$(installed "$root/usr/bin/reportgen-batch" --help | grep -o -e '--[a-z][a-z-]*' | sort -u | tr '\n' ' ')
[ "$(complete_words --)" = "$help_options" ] ||
  fail "the completion offers \"$(complete_words --)\", --help names \"$help_options\""
manual=$(MANWIDTH=80 man -l "$root/usr/share/man/man1/reportgen-batch.1.gz" 2>/dev/null)
for option in $help_options; do
  grep -q -E "^ +(-[a-z], )?$option\b" <<<"$manual" || fail "reportgen-batch(1) does not describe $option"
done

# --- lintian --------------------------------------------------------------
if ! lintian --fail-on error --tag-display-limit 0 "$deb" >"$work/lintian.log" 2>&1; then
  fail "lintian reports errors"
fi
cat "$work/lintian.log"

[ "$failures" -eq 0 ] || exit 1
echo "package test: all checks passed"
