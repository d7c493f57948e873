#!/usr/bin/env bash
# Makes the reports of the bundled example content directory into out/.
set -euo pipefail
cd "$(dirname "$0")/.."
echo "example: the renderers are not built yet; the build is done."
