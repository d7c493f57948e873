#!/usr/bin/env bash
# Checks that every C++ file is formatted as the repository's .clang-format
# says, then builds and runs every test twice: the ordinary build (build/),
# then the same tests built with clang under AddressSanitizer and
# UndefinedBehaviorSanitizer (build-sanitize/, the build fuzz/run.sh uses
# too). SANITIZE=0 skips the second run.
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

build_dir="${BUILD_DIR:-build}"
stage "format" format_check
stage "build" scripts/build.sh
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
