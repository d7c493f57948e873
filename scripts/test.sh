#!/usr/bin/env bash
# Checks that every C++ file is formatted as the repository's .clang-format
# says, then builds, runs clang-tidy (see tidy_check), and runs every test
# twice: the ordinary build (build/), then the same tests built with clang
# under AddressSanitizer and UndefinedBehaviorSanitizer (build-sanitize/,
# the build fuzz/run.sh uses too). SANITIZE=0 skips the second run, TIDY=0
# the clang-tidy stage.
set -euo pipefail
cd "$(dirname "$0")/.."

stage() {
  local name=$1 start=$SECONDS
  shift
  "$@"
  echo "test.sh: $name took $((SECONDS - start)) s"
}

# Fails on the first file that clang-format would change; clang-format -i
# on the files it names mends them.
format_check() {
  local files
  if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    mapfile -t files < <(git ls-files '*.cpp' '*.h')
  else
    mapfile -t files < <(find src tests bench fuzz cmake -name '*.cpp' -o -name '*.h')
  fi
  "${CLANG_FORMAT:-clang-format}" --dry-run -Werror "${files[@]}"
}

# The .cpp files under src/ that clang-tidy looks at. The whole tree takes
# some 18 minutes of processor time, nine or more with two jobs: too long
# for every run, so by default only what the last commit changed. CI runs on
# a fresh clone of main, where HEAD's first parent is the one range it can
# always see (a merge brings everything it merged). A commit without a
# parent, the first one or the edge of a shallow clone, shows every file as
# new, and then the whole tree is checked. The diff is against the working
# tree, so uncommitted edits count too. A changed header brings the .cpp
# files that include it, since members and inline code are checked where a
# file includes them. TIDY_BASE=REV checks what changed since REV instead
# (a series of commits: TIDY_BASE=origin/main); TIDY=all the whole tree.
tidy_files() {
  if [ "${TIDY:-changed}" = all ] || ! git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    find src -name '*.cpp' | sort
    return
  fi
  local base="${TIDY_BASE:-}"
  if [ -z "$base" ]; then
    if ! base=$(git rev-parse --verify --quiet 'HEAD^1'); then
      git ls-files 'src/*.cpp'
      return
    fi
  fi
  local -a changed
  mapfile -t changed < <(git diff --name-only --diff-filter=d "$base" -- 'src/*.cpp' 'src/*.h')
  local file
  for file in "${changed[@]}"; do
    case "$file" in
      *.cpp) echo "$file" ;;
      *.h) grep -rlF --include='*.cpp' "\"${file#src/}\"" src || true ;;
    esac
  done | sort -u
}

# One file's clang-tidy run, started by xargs two at a time; each file has
# its own log so that the two runs' messages do not interleave.
tidy_one() {
  local file=$1 log
  log="$TIDY_LOGS/$(tr / _ <<<"$file").log"
  local -a options=(-p "$TIDY_BUILD_DIR" --quiet)
  [ "$TIDY_STRICT" = 1 ] && options+=("--warnings-as-errors=*")
  "$TIDY_BIN" "${options[@]}" "$file" >"$log" 2>&1 || echo "$file" >>"$TIDY_LOGS/failed"
}
export -f tidy_one

# The tree is not yet clean for the checks of .clang-tidy (member names
# above all), so the stage only reports: it prints every warning and a
# count per check, and never fails. Once a TIDY=all run is clean, set
# tidy_strict=1: then every warning is an error and fails the script.
tidy_strict=0
tidy_check() {
  local -a files
  mapfile -t files < <(tidy_files)
  if [ ${#files[@]} -eq 0 ]; then
    echo "clang-tidy: no .cpp file under src/ to check"
    return 0
  fi
  echo "clang-tidy: checking ${#files[@]} files"
  TIDY_LOGS=$(mktemp -d)
  TIDY_BIN="${CLANG_TIDY:-clang-tidy-14}"
  TIDY_BUILD_DIR="$build_dir"
  TIDY_STRICT="$tidy_strict"
  export TIDY_LOGS TIDY_BIN TIDY_BUILD_DIR TIDY_STRICT
  # shellcheck disable=SC2016 # $1 is the child shell's
  printf '%s\n' "${files[@]}" | xargs -P2 -I{} bash -c 'tidy_one "$1"' _ {}
  # A header's warning comes once for every file that includes it: each
  # place is listed and counted once.
  local warnings="$TIDY_LOGS/warnings"
  grep -hE '^[^ ]+:[0-9]+:[0-9]+: (warning|error): ' "$TIDY_LOGS"/*.log | sed "s|^$PWD/||" |
    sort -u >"$warnings" || true
  cat "$warnings"
  echo "clang-tidy: $(wc -l <"$warnings") warnings; per check:"
  sed -nE 's/.*\[([^],]+)(,-warnings-as-errors)?\]$/\1/p' "$warnings" | sort | uniq -c | sort -rn
  local status=0
  if [ -f "$TIDY_LOGS/failed" ]; then
    if [ "$tidy_strict" = 1 ]; then
      echo "clang-tidy: $(wc -l <"$TIDY_LOGS/failed") files with warnings or errors"
      status=1
    else
      echo "clang-tidy: $(wc -l <"$TIDY_LOGS/failed") files could not be checked (errors above)"
    fi
  fi
  rm -rf "$TIDY_LOGS"
  return "$status"
}

build_dir="${BUILD_DIR:-build}"
stage "format" format_check
stage "build" scripts/build.sh
if [ "${TIDY:-changed}" != 0 ]; then stage "clang-tidy" tidy_check; fi
stage "tests" ctest --test-dir "$build_dir" --output-on-failure -j2

if [ "${SANITIZE:-1}" != 0 ]; then
  sanitize_dir="${SANITIZE_BUILD_DIR:-build-sanitize}"
  stage "sanitizer build" env BUILD_DIR="$sanitize_dir" scripts/build.sh \
    -DCMAKE_CXX_COMPILER=clang++-14 -DREPORTGEN_FUZZ=ON
  # The test programs carry the leak checker's suppressions (fontconfig and
  # pango caches) and so do the programs they start.
  stage "sanitizer tests" env UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir "$sanitize_dir" --output-on-failure -j2
fi
