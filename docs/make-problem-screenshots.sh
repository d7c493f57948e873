#!/usr/bin/env bash
# Takes the screenshots of the boxes that tell what cannot be read, in every
# interface language: the question before a run whose chapters cannot all
# be read (docs/screenshots/unreadable-chapters[-LANG].png) and the box of a
# content index that cannot be read (content-index-error[-LANG].png). Needs
# Xvfb, xdotool and ImageMagick's import, as docs/make-screenshots.sh.
#
#   docs/make-problem-screenshots.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir="${1:-build}"
program="$PWD/$build_dir/bin/reportgen"
shots="$PWD/docs/screenshots"
work=$(mktemp -d)
trap 'kill "$server" 2>/dev/null || true; rm -rf "$work"' EXIT

exec 3< <(Xvfb -displayfd 1 -screen 0 1024x768x24 -nolisten tcp -noreset 2>/dev/null)
server=$!
read -r number <&3
export DISPLAY=":$number" XDG_CONFIG_HOME="$work/config" QT_QPA_PLATFORM=xcb
mkdir -p "$work/config/Vorlan" "$work/Reports"
key=$(printf '%s/' "$(dirname "$program")" | sed 's|%|%25|g; s|/|%2F|g; s|%|%25|g')

window() {  # title: the id of the first visible window of that title
  for _ in $(seq 200); do
    id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1)
    if [ -n "$id" ]; then echo "$id"; return; fi
    sleep 0.1
  done
  echo "no window $1" >&2
  exit 1
}

# The example with a table that is gone and a picture that is a folder.
cp -r examples/dam-report "$work/content"
rm "$work/content/tables/load_cases.txt"
rm "$work/content/pictures/pore_pressure.png"
mkdir "$work/content/pictures/pore_pressure.png"

for language in en es ja zh; do
  suffix=$([ "$language" = en ] && echo "" || echo "-$language")
  printf '[General]\n%s=%s\n' "$key" "$language" > "$work/config/Vorlan/Language.ini"

  "$program" /desc "Dam stability analysis" /content "$work/content/content.xml" \
    /outputdir "$work/Reports" /projectfilename "Dam" &
  app=$!
  sleep 2
  main=$(xdotool search --onlyvisible --name "." | head -1)
  xdotool windowfocus --sync "$main"
  xdotool key alt+g
  sleep 1
  question=$(xdotool search --onlyvisible --name "." | tail -1)
  import -window "$question" "$shots/unreadable-chapters$suffix.png"
  xdotool windowfocus --sync "$question"
  xdotool key Escape
  sleep 0.5
  xdotool windowfocus --sync "$main"
  xdotool key Escape
  wait "$app" || true

  "$program" /desc "Dam stability analysis" /content "$work/nowhere/content.xml" \
    /outputdir "$work/Reports" /projectfilename "Dam" &
  app=$!
  sleep 2
  box=$(xdotool search --onlyvisible --name "." | head -1)
  import -window "$box" "$shots/content-index-error$suffix.png"
  xdotool windowfocus --sync "$box"
  xdotool key Return
  wait "$app" || true
done
echo "make-problem-screenshots: $(ls "$shots"/{unreadable-chapters,content-index-error}*.png | wc -l) screenshots"
