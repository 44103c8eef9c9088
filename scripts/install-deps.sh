#!/usr/bin/env bash
# Installs the Debian packages the build, the program and the tests need; does nothing when all are present.
set -euo pipefail
packages=(
    cmake ninja-build g++ clang pkg-config
    qt6-base-dev libpoppler-qt6-dev libpoppler-private-dev libgl-dev
    libgtest-dev libbenchmark-dev libzxing-dev libzint-dev libdmtx-dev dmtx-utils
    poppler-utils qpdf fonts-liberation2 fontconfig locales
    ghostscript cups-daemon cups-client printer-driver-cups-pdf
)
# The tests run a second time in a comma-decimal locale, which the C library must have.
test_locale=de_DE.UTF-8
sudo_cmd=""
[[ $(id -u) -ne 0 ]] && sudo_cmd="sudo"

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    $sudo_cmd apt-get update -q
    DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -q "${missing[@]}"
fi
if ! locale -a 2>/dev/null | grep -qix "${test_locale/UTF-8/utf8}"; then
    echo "Generating locale: $test_locale"
    if grep -q "^# *$test_locale UTF-8" /etc/locale.gen; then
        $sudo_cmd sed -i "s/^# *$test_locale UTF-8/$test_locale UTF-8/" /etc/locale.gen
    else
        echo "$test_locale UTF-8" | $sudo_cmd tee -a /etc/locale.gen >/dev/null
    fi
    $sudo_cmd locale-gen
fi
