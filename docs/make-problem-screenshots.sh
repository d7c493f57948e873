#!/usr/bin/env bash
# Takes the screenshots of the boxes that tell what cannot be read, in every
# interface language: the question before a run whose chapters cannot all
# be read (docs/screenshots/unreadable-chapters[-LANG].png) and the box of a
# content index that cannot be read (content-index-error[-LANG].png). Needs
# Xvfb, xdotool and ImageMagick's import (docs/screenshot-session.sh).
#
#   docs/make-problem-screenshots.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
. docs/screenshot-session.sh

mkdir -p "$work/Reports"

# The example with a table that is gone and a picture that is a folder.
cp -r examples/dam-report "$work/content"
rm "$work/content/tables/load_cases.txt"
rm "$work/content/pictures/pore_pressure.png"
mkdir "$work/content/pictures/pore_pressure.png"

for language in en es ja zh; do
  suffix=$([ "$language" = en ] && echo "" || echo "-$language")
  use_language "$language"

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
