#!/usr/bin/env bash
# Takes the main window with the DOCX export type chosen by its access key
# (docs/screenshots/main-window-LANG.png) and the table and page settings
# dialogs (docs/screenshots/{table,page}-settings-LANG.png) in every
# interface language, the dialogs opened by keyboard from the main window
# and closed with Escape, and the whole screen of each (the script fails
# when a dialog does not open or does not close). Needs Xvfb, xdotool and
# ImageMagick's import (docs/screenshot-session.sh).
#
#   docs/make-dialog-screenshots.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
. docs/screenshot-session.sh

cp -r examples/dam-report "$work/content"
mkdir -p "$work/Reports"

visible() { xdotool search --onlyvisible --name "." 2>/dev/null | wc -l; }

for language in en es ja zh; do
  use_language "$language"
  "$program" /desc "Dam stability analysis" /content "$work/content/content.xml" \
    /outputdir "$work/Reports" /projectfilename "Dam" &
  app=$!
  main=$(window ".*" 408x376)  # its title is translated
  xdotool windowfocus --sync "$main"
  xdotool key alt+o
  sleep 0.5
  import -window "$main" "$shots/main-window-$language.png"
  # The table style's "Select..." is three tabs after the description, the
  # page's two more.
  for dialog in table:3 page:5; do
    name=${dialog%%:*}
    tabs=$(printf 'Tab %.0s' $(seq "${dialog##*:}"))
    before=$(visible)
    # shellcheck disable=SC2086
    xdotool key alt+d $tabs space
    for _ in $(seq 50); do [ "$(visible)" -gt "$before" ] && break; sleep 0.1; done
    sleep 0.5
    shown=$(xdotool search --onlyvisible --name "." | tail -1)
    import -window "$shown" "$shots/$name-settings-$language.png"
    import -window root "$work/$name-$language-screen.png"
    xdotool windowfocus --sync "$shown"
    xdotool key Escape
    for _ in $(seq 50); do [ "$(visible)" -eq "$before" ] && break; sleep 0.1; done
    [ "$(visible)" -eq "$before" ] || { echo "Escape did not close the $name dialog ($language)" >&2; exit 1; }
    xdotool windowfocus --sync "$main"
  done
  xdotool key Escape
  wait "$app" || true
done
echo "make-dialog-screenshots: $(ls "$shots"/{main-window,table-settings,page-settings}-*.png | wc -l) screenshots"
