#!/usr/bin/env bash
# Installs every Debian 12 package that building, running and testing the
# report generator need. Idempotent: when everything is present it only
# checks and returns.
set -euo pipefail

packages=(
  # build
  cmake ninja-build g++ pkg-config clang-format
  qt6-base-dev qt6-base-dev-tools
  # Qt's own dialogs (folder, font) in the interface languages
  qt6-translations-l10n
  libcairo2-dev libpango1.0-dev libfontconfig-dev libpng-dev
  # document packages (ZIP) written as they go
  libminizip-dev
  # the PDF writer: font subsets (hb-subset), FreeType faces, fast deflate
  libharfbuzz-dev libfreetype-dev libdeflate-dev
  gettext
  libgtest-dev libgmock-dev
  # fonts: Latin and Greek (DejaVu), Japanese (IPA), Chinese (WenQuanYi)
  fonts-dejavu-core fonts-ipafont-gothic fonts-wqy-microhei
  # the default main font, Tahoma (Wine's face, added by the programs
  # themselves), and faces metric-compatible with Arial, Times New Roman and
  # Courier New
  fonts-wine fonts-liberation2
  # real clients that read our output in the tests
  poppler-utils qpdf libreoffice-writer-nogui chromium
  # the DOCX report read by a library of its own, and its package unpacked
  python3-docx unzip
  # the desktop program's offscreen and screenshot runs
  xvfb xauth xdotool
  # the Debian package and its test: dpkg-shlibdeps, lintian, man, the
  # completion's helpers
  dpkg-dev lintian man-db bash-completion
  # fuzzing and sanitizer builds
  clang-14 libclang-rt-14-dev
  # the clang-tidy stage of scripts/test.sh
  clang-tidy-14
)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: all ${#packages[@]} packages present"
  exit 0
fi

echo "install-deps: installing ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
