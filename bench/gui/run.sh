#!/usr/bin/env bash
# The desktop program's speed (start-up with 2,000 chapters, the progress
# window and Cancel during a table of 1,000,000 rows, the whole run beside
# reportgen-batch), on an X server of its own. Run by hand on an otherwise
# idle machine, after a Release build (scripts/build.sh):
#   bench/gui/run.sh [BUILD_DIR] [-- bench_desktop options]
# Needs Xvfb and xdotool (scripts/install-deps.sh installs them).
set -euo pipefail
build="${1:-build}"
shift || true
[ "${1:-}" = "--" ] && shift
here="$(cd "$(dirname "$0")" && pwd)"
bench="$(cd "$here/../.." && pwd)/$build/bin/bench_desktop"
exec 3< <(Xvfb -displayfd 1 -screen 0 1280x1024x24 -nolisten tcp 2>/dev/null)
server=$!
trap 'kill "$server" 2>/dev/null || true' EXIT
read -r number <&3
DISPLAY=":$number" QT_QPA_PLATFORM=xcb "$bench" "$@"
