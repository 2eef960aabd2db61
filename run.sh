#!/usr/bin/env bash
# Builds the installer as it ships and starts it. Arguments are passed on ("--sessiz", "--pkg", ...).
# Installs only what building and running need (./setup.sh; the tests' packages come with
# ./test.sh). On a machine without a display the window runs under a private Xvfb instead: the
# script saves a screenshot of it to ekran-goruntuleri/pencere.png, says so, and closes the
# program again; when the window never appears it says what failed and ends with status 1.
set -euo pipefail
cd "$(dirname "$0")"
./setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTESTLER=OFF -DKIYASLAR=OFF
cmake --build build -j"$(nproc)" --target lumikarta-sarnilova-kurulum
program="build/LumiKarta Sarnilova.app/Contents/MacOS/lumikarta-sarnilova-kurulum"

# Outside macOS, `ps`, `ditto`, `launchctl`, `osascript` and `open` do not exist: our own small
# versions of them in tests/taklit take their place, so that the whole installation runs.
if [ "$(uname -s)" != Darwin ]; then
  export PATH="$(pwd)/tests/taklit:$PATH"
fi

pencereli=1
for a in "$@"; do
  if [ "$a" = "--sessiz" ] || [ "$a" = "--pkg" ]; then pencereli=0; fi
done
if [ "$pencereli" = 0 ] || [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec "$program" "$@"
fi

# No display: a private X server, a session bus for the application, and a screenshot.
gecici=$(mktemp -d)
trap 'kill "${xvfb:-}" 2>/dev/null || true; rm -rf "$gecici"' EXIT
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$gecici/ekran" 2>"$gecici/xvfb" &
xvfb=$!
for _ in $(seq 100); do [ -s "$gecici/ekran" ] && break; sleep 0.1; done
if [ ! -s "$gecici/ekran" ]; then
  echo "run.sh: no display, and the private X server (Xvfb) did not start within 10 s:" >&2
  cat "$gecici/xvfb" >&2
  exit 1
fi
export DISPLAY=":$(tr -d '\n' <"$gecici/ekran")"
# The program's own output is kept, to be shown if its window never appears. Its own session
# (process group) lets the script stop it, with its bus, when that happens.
setsid dbus-run-session -- "$program" "$@" >"$gecici/program" 2>&1 &
oturum=$!
# One look at a time: a look fails when a window it lists vanishes meanwhile (X's BadWindow, as
# GTK and WebKit make and drop helper windows at start), and the next look is not disturbed.
pencere=""
for _ in $(seq 60); do
  pencere=$(xdotool search --onlyvisible --name '^LumiKarta Sarni$' 2>/dev/null | head -n1) || true
  if [ -n "$pencere" ] || ! kill -0 "$oturum" 2>/dev/null; then break; fi
  sleep 0.5
done
if [ -z "$pencere" ]; then
  if kill -0 "$oturum" 2>/dev/null; then
    echo "run.sh: the window did not appear within 30 s under Xvfb ($DISPLAY); the program still runs and is stopped now." >&2
    kill -- -"$oturum" 2>/dev/null || true
  else
    durum=0
    wait "$oturum" || durum=$?
    echo "run.sh: the program ended with status $durum before its window appeared under Xvfb ($DISPLAY)." >&2
  fi
  if [ -s "$gecici/program" ]; then
    echo "Its output:" >&2
    cat "$gecici/program" >&2
  fi
  exit 1
fi
mkdir -p ekran-goruntuleri
# Fonts and images arrive a moment after the window: wait until the page has painted.
for _ in $(seq 40); do
  sleep 0.5
  import -window "$pencere" ekran-goruntuleri/pencere.png
  if awk "BEGIN { exit !($(convert ekran-goruntuleri/pencere.png -format '%[fx:mean]' info:) > 0.01) }"; then break; fi
done
# The page goes on by itself (prepare, install): keep a second picture once it has settled,
# that is when two pictures a second apart are the same, or after 30 s at most.
onceki=""
for _ in $(seq 30); do
  sleep 1
  import -window "$pencere" ekran-goruntuleri/pencere-son.png
  simdiki=$(md5sum <ekran-goruntuleri/pencere-son.png)
  [ "$simdiki" = "$onceki" ] && break
  onceki=$simdiki
done
echo "No display: the window ran under Xvfb ($DISPLAY); screenshots saved to"
echo "  $(pwd)/ekran-goruntuleri/pencere.png (first paint)"
echo "  $(pwd)/ekran-goruntuleri/pencere-son.png (after the page's flow settled)"
# Ending the program lets the session bus end with it.
kill "$(xdotool getwindowpid "$pencere")"
wait "$oturum" || true
