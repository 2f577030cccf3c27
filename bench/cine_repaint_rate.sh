#!/usr/bin/env bash
# cine_repaint_rate.sh: how many times a second the viewer repaints a playing cine on a 3840 x 2160 X screen,
# with its window pixels in X shared memory (MIT-SHM) and sent over the X connection. Run by hand, not in CI.
#
# Starts Xvfb with one 3840 x 2160 screen, writes a native 8-bit grey cine of 30 frames of 1024 x 1024 at a
# frame time of 20 ms (build/bench/write_cine_file), and then, once as a session starts (shared memory, as the
# X server offers it) and once with QT_XCB_NO_MITSHM=1 (the pixels sent over the connection, as the viewer did
# for every session before), starts build/src/app/veltrascope on the file filling the screen (SZ=1,1) with
# VELTRASCOPE_DEBUG=1, so that each paint of the picture writes "Frame view paint" to standard error; clicks
# Play, found on a screenshot as the leftmost pixel of the ribbon in the accent colour of its triangle; and
# counts the paints over a while, after a second to settle. At a 20 ms frame time the cine asks for 50 a
# second. Each run also gives the viewer's threads and the CPU time that the viewer and the X server spent.
#
# Needs a build in build/ (scripts/run or scripts/test make one; the two targets used are built here), and
# Xvfb, xdotool and ImageMagick (import, convert): as root it installs the Debian packages xvfb, xdotool and
# imagemagick when they are missing.
#
# Usage: bench/cine_repaint_rate.sh [SECONDS]    (SECONDS counted per run, 10 unless given)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
seconds=${1:-10}

missing=()
command -v Xvfb > /dev/null || missing+=(xvfb)
command -v xdotool > /dev/null || missing+=(xdotool)
{ command -v import && command -v convert; } > /dev/null || missing+=(imagemagick)
if ((${#missing[@]})); then
  if [ "$(id -u)" -ne 0 ]; then
    echo "cine_repaint_rate: install the Debian packages ${missing[*]} first" >&2
    exit 1
  fi
  apt-get update > /dev/null
  DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}" > /dev/null
fi

cmake --build build --target veltrascope write_cine_file > /dev/null

work=$(mktemp -d)
xvfb=
viewer=
cleanup() {
  if [ -n "$viewer" ]; then kill "$viewer" 2> /dev/null || true; fi
  if [ -n "$xvfb" ]; then kill "$xvfb" 2> /dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

display=90
while [ -e "/tmp/.X$display-lock" ] || [ -e "/tmp/.X11-unix/X$display" ]; do display=$((display + 1)); done
Xvfb ":$display" -screen 0 3840x2160x24 -nolisten tcp > "$work/xvfb.log" 2>&1 &
xvfb=$!
export DISPLAY=":$display"
for _ in $(seq 100); do
  xdotool getdisplaygeometry > /dev/null 2>&1 && break
  sleep 0.1
done
xdotool getdisplaygeometry > /dev/null

mkdir "$work/cine"
build/bench/write_cine_file "$work/cine/cine.dcm"

# User plus system CPU time of a process, in clock ticks.
cpu_ticks() {
  awk '{ print $14 + $15 }' "/proc/$1/stat"
}

paints() {
  grep -c "Frame view paint" "$work/viewer.log" || true
}

# Plays the cine in a viewer started with the environment changed as env(1) is told (NAME=VALUE, -u NAME) and
# prints the rate.
measure() {
  local label=$1
  shift
  : > "$work/viewer.log"
  env "$@" XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/cache" VELTRASCOPE_DEBUG=1 \
    build/src/app/veltrascope "FL=$work/cine/cine.dcm" SZ=1,1 2> "$work/viewer.log" &
  viewer=$!
  for _ in $(seq 300); do
    [ "$(paints)" -gt 0 ] && break
    sleep 0.1
  done
  if [ "$(paints)" -eq 0 ]; then
    echo "cine_repaint_rate: the viewer showed no picture" >&2
    exit 1
  fi
  sleep 1
  import -window root -crop 3840x400+0+0 +repage "$work/top.png"
  local play
  play=$(convert "$work/top.png" txt:- | awk -F'[,:]' 'tolower($0) ~ /#6eaaf0/ {
      x = $1 + 0; y = $2 + 0
      if (left == "" || x < left) { left = x; top = y; bottom = y }
      else if (x == left) { if (y < top) top = y; if (y > bottom) bottom = y }
    } END { if (left != "") print left + 3, int((top + bottom) / 2) }')
  if [ -z "$play" ]; then
    echo "cine_repaint_rate: Play not found on the ribbon" >&2
    exit 1
  fi
  # shellcheck disable=SC2086
  xdotool mousemove $play click 1
  sleep 1
  local firstPaints firstTime firstViewer firstServer lastPaints lastTime lastViewer lastServer threads
  firstPaints=$(paints)
  firstTime=$(date +%s.%N)
  firstViewer=$(cpu_ticks "$viewer")
  firstServer=$(cpu_ticks "$xvfb")
  sleep "$seconds"
  lastPaints=$(paints)
  lastTime=$(date +%s.%N)
  lastViewer=$(cpu_ticks "$viewer")
  lastServer=$(cpu_ticks "$xvfb")
  threads=$(ls "/proc/$viewer/task" | wc -l)
  kill "$viewer"
  wait "$viewer" 2> /dev/null || true
  viewer=
  awk -v label="$label" -v paints=$((lastPaints - firstPaints)) -v from="$firstTime" -v to="$lastTime" \
    -v viewer=$((lastViewer - firstViewer)) -v server=$((lastServer - firstServer)) -v hz="$(getconf CLK_TCK)" \
    -v threads="$threads" 'BEGIN {
      elapsed = to - from
      printf "%-40s %5.1f repaints/s   CPU per second: viewer %.2f, X server %.2f   threads: %d\n",
             label, paints / elapsed, viewer / hz / elapsed, server / hz / elapsed, threads
    }'
}

echo "1024 x 1024 cine of 30 frames at 20 ms, window filling a 3840 x 2160 Xvfb screen, ${seconds} s each:"
measure "over the connection (QT_XCB_NO_MITSHM=1)" QT_XCB_NO_MITSHM=1
measure "shared memory" -u QT_XCB_NO_MITSHM
