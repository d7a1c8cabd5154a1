#!/bin/sh
# Installs, from Debian's or Ubuntu's archive, what the build and every test
# use that this machine lacks; asks nothing when all of it is there. Through
# sudo unless it runs as root. `make deps` and CI run it.
set -eu

# The program: the compiler, CMake, pkg-config and ncursesw.
program="build-essential cmake pkg-config libncurses-dev"
# libgtest-dev, libgmock-dev: the tests; libbenchmark-dev: the benchmarks;
# clang, libclang-rt-dev: the unit tests under clang and the fuzzers;
# libsdl2-dev: sound, and its test plays on SDL's disk device;
# man-db: the manual page check; file: the package's dependency scan
# (dpkg-shlibdeps); lintian: the package's check against Debian's rules;
# g++-mingw-w64-x86-64-posix, googletest, wine, wine64: the Windows build and
# its tests; tmux: the tests through a real terminal; xterm, xvfb, xdotool:
# KORVAN in a stock xterm on a virtual display, and stterm, rxvt-unicode,
# mlterm and imagemagick (its screenshots) beside it; ncurses-term and
# foot-terminfo: their terminal types; screen: GNU screen; kitty (its default
# window), xfce4-terminal and dbus (its session bus): the screenshots of those
# two; chromium, poppler-utils, fonts-dejavu-core: KORVSET.HTML printed in a
# headless browser; emscripten, node-acorn (its tools need it): the browser
# page; nodejs, npm: the page's tests and their driver; debootstrap: the quick
# start on a fresh root; orca, speech-dispatcher, espeak-ng, at-spi2-core,
# dbus-daemon: the page heard through a real screen reader, on xvfb with keys
# from xdotool.
tests="libgtest-dev libgmock-dev libbenchmark-dev clang libclang-rt-dev libsdl2-dev
       man-db file lintian g++-mingw-w64-x86-64-posix googletest wine wine64 tmux
       xterm xvfb xdotool stterm rxvt-unicode mlterm imagemagick ncurses-term foot-terminfo
       screen kitty xfce4-terminal dbus chromium poppler-utils fonts-dejavu-core emscripten
       node-acorn debootstrap orca speech-dispatcher espeak-ng at-spi2-core dbus-daemon"

missing=
for package in $program $tests; do
  dpkg-query -W -f '${Status}' "$package" 2>/dev/null | grep -q 'ok installed' ||
    missing="$missing $package"
done
# Node.js and npm count as there when the machine has them from elsewhere.
command -v node >/dev/null 2>&1 || missing="$missing nodejs"
command -v npm >/dev/null 2>&1 || missing="$missing npm"
if [ -z "$missing" ]; then
  echo "Everything is installed."
  exit 0
fi

as_root=
[ "$(id -u)" -eq 0 ] || as_root=sudo
echo "Installing:$missing"
$as_root env DEBIAN_FRONTEND=noninteractive apt-get update -qq
# shellcheck disable=SC2086
$as_root env DEBIAN_FRONTEND=noninteractive \
  apt-get install -y -qq -o DPkg::Lock::Timeout=900 $missing
