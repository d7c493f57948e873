# Sourced by the screenshot scripts, from the repository's root with the
# build folder as $1 (default: build). Starts an X server of its own (Xvfb;
# it must not reset when a client leaves, or a window taken between two
# xdotool calls is lost) and a settings home in a fresh folder, removed at
# the end with the programs still running. Gives the built program
# ($program), the screenshots' folder ($shots), the work folder ($work),
# use_language and window. Needs Xvfb, xdotool and ImageMagick's import.
build_dir="${1:-build}"
program="$PWD/$build_dir/bin/reportgen"
shots="$PWD/docs/screenshots"
work=$(mktemp -d)
app=
trap 'kill $app "$server" 2>/dev/null || true; rm -rf "$work"' EXIT

exec 3< <(Xvfb -displayfd 1 -screen 0 1024x768x24 -nolisten tcp -noreset 2>/dev/null)
server=$!
read -r number <&3
export DISPLAY=":$number" XDG_CONFIG_HOME="$work/config" QT_QPA_PLATFORM=xcb
mkdir -p "$work/config/Vorlan"

use_language() {  # code: the interface language, without the first-start question
  # The language store (an INI file of QSettings) names the program's
  # folder, its "/" and "%" escaped as "%2F" and "%25", and QSettings
  # escapes that "%" once more.
  local key
  key=$(printf '%s/' "$(dirname "$program")" | sed 's|%|%25|g; s|/|%2F|g; s|%|%25|g')
  printf '[General]\n%s=%s\n' "$key" "$1" > "$work/config/Vorlan/Language.ini"
}

window() {  # title [size]: the id of the first visible window of that title (and size)
  for _ in $(seq 200); do
    for id in $(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null); do
      if [ -z "${2:-}" ] || [ "$(xdotool getwindowgeometry "$id" | sed -n 's/.*Geometry: //p')" = "$2" ]; then
        echo "$id"
        return
      fi
    done
    sleep 0.1
  done
  echo "no window $1 (${2:-any size})" >&2
  exit 1
}
