#!/usr/bin/env bash
# Takes the screenshots of the desktop program's windows kept in
# docs/screenshots/: the main window, the table and page settings dialogs,
# the overwrite question, the progress window and the offer to open the
# report. Runs the built reportgen on a copy
# of the bundled example (with one long table added, so that the progress
# window stays long enough to be seen) on an X server of its own (see
# docs/screenshot-session.sh), driven with xdotool; ImageMagick's import
# (package imagemagick) takes each window.
#
#   docs/make-screenshots.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
. docs/screenshot-session.sh

# The example, and a long table of pore pressures as its first chapter.
cp -r examples/dam-report "$work/content"
awk 'BEGIN { print "Node\tX [m]\tY [m]\tPore pressure [kPa]";
             for (i = 1; i <= 200000; i++) printf "%d\t%.2f\t%.2f\t%.1f\n", i, i * 0.5, i * 0.25, (i % 997) * 1.5 }' \
  > "$work/content/tables/pore_pressures.txt"
sed -i 's|<Report>|<Report><Chapter><Number>0</Number><Description>Pore pressures at every node of the downstream cross-section, load case 3</Description><File>tables/pore_pressures.txt</File></Chapter>|' \
  "$work/content/content.xml"
mkdir -p "$work/Reports"
touch "$work/Reports/Dam stability.pdf"

use_language en

"$program" /desc "Dam stability analysis" /content "$work/content/content.xml" \
  /outputdir "$work/Reports" /projectfilename "Dam stability" &
app=$!
main=$(window "VORLAN Report generator" 408x376)
sleep 0.5
xdotool windowfocus --sync "$main"
xdotool key alt+p
sleep 0.3
import -window "$main" "$shots/main-window.png"

# The table style's "Select..." (three tabs after the description):
# alternating columns with cell borders.
xdotool key alt+d Tab Tab Tab space
table=$(window "Table settings" 295x220)
xdotool windowfocus --sync "$table"
xdotool key Down Tab space
sleep 0.3
import -window "$table" "$shots/table-settings.png"
xdotool key Return
# The page's "Select...", two tabs on: the custom size in centimetres,
# then Cancel.
xdotool windowfocus --sync "$main"
xdotool key Tab Tab space
page=$(window "Page settings" 450x266)
xdotool windowfocus --sync "$page"
xdotool key End Tab Up Up
sleep 0.3
import -window "$page" "$shots/page-settings.png"
xdotool key Escape
xdotool windowfocus --sync "$main"

xdotool key alt+g
question=$(window "VORLAN Report generator" 434x112)
sleep 0.3
import -window "$question" "$shots/overwrite-dialog.png"
xdotool windowfocus --sync "$question"
xdotool key Return

progress=$(window "Please wait..." 380x122)
sleep 1.5
import -window "$progress" "$shots/progress-window.png"

offer=$(window "Confirmation")
sleep 0.3
import -window "$offer" "$shots/confirmation.png"
xdotool windowfocus --sync "$offer"
xdotool key alt+n
wait "$app"
echo "make-screenshots: $(ls "$shots"/{main-window,table-settings,page-settings,overwrite-dialog,progress-window,confirmation}.png | wc -l) screenshots in docs/screenshots"
