#!/usr/bin/env bash
# Soak: quorvex on the virtual panel for SECONDS (900 by default) with the
# AirPlay stand-in playing and hostile peers churning beside it (a flood of
# frames, bytes that are not frames, peers that register and hang up), the
# tiles switched between sources every minute. Prints the interface's
# resident memory every 30 s and, after Ctrl+C, whether anything was left
# behind (a process or the socket file).
#
#   bench/soak.sh BUILD_DIR [SECONDS]
#
# BUILD_DIR holds a build of quorvex, the services, the platform stand-ins,
# the touch tool and test_isolate. The interface binds the fixed framework
# socket and kills services by name, so the soak runs in namespaces of its
# own (test_isolate), away from anything else on the machine.
set -euo pipefail
build=$(cd "$1" && pwd)
seconds=${2:-900}
root=$(cd "$(dirname "$0")/.." && pwd)
if [ -z "${QUORVEX_SOAK_INSIDE:-}" ]; then
  exec env QUORVEX_SOAK_INSIDE=1 "$build/tests/support/test_isolate" bash "$0" "$build" "$seconds"
fi

work=$(mktemp -d /tmp/quorvex-soak-XXXXXX)
cp /usr/share/fonts/truetype/wqy/wqy-microhei.ttc "$work/HarmonyOS_Sans_SC_Medium.ttf"
cp "$build/run/background_image_8.png" "$build/run/airplay_run" "$build/run/spotify_run" "$build/run/airable_run" "$work/"
mkfifo "$work/touch"
cd "$work"
tap() { "$build/tools/touch/touch_gesture" "$work/touch" tap "$1" "$2"; }

env "/dev/input/touchscreen0=$work/touch" LV_LINUX_DRM_CARD="$work/panel.bmp" \
  PATH="$build/platform/bin:$PATH" "$build/src/quorvex" >"$work/quorvex.log" 2>&1 &
ui=$!
for _ in $(seq 100); do [ -S /tmp/app_fw_uds ] && break; sleep 0.2; done
[ -S /tmp/app_fw_uds ] || { echo "soak: the interface did not start" >&2; tail "$work/quorvex.log" >&2; exit 1; }
rss() { awk '/^VmRSS/ { print $2 }' "/proc/$ui/status"; }

tiles=("77 151" "237 151")  # AirPlay, Spotify
tap 77 151
start=$SECONDS
first=$(rss)
max=$first
next_sample=$start
echo "soak: ${seconds} s, resident memory in kB"
while [ $((SECONDS - start)) -lt "$seconds" ]; do
  kill -0 "$ui" 2>/dev/null || { echo "soak: the interface ended" >&2; tail "$work/quorvex.log" >&2; exit 1; }
  # Hostile peers under the Airable id, which no tile starts here.
  # (A tile's kill may end one first: the shell's note of it is dropped.)
  (timeout 1 ./airable_run -s flood >/dev/null 2>&1 || true) 2>/dev/null
  (timeout 1 ./airable_run -s garbage >/dev/null 2>&1 || true) 2>/dev/null
  (timeout 0.3 ./airable_run -s silent >/dev/null 2>&1 || true) 2>/dev/null
  elapsed=$((SECONDS - start))
  if [ $((elapsed % 60)) -lt 3 ] && [ "$elapsed" -gt 0 ]; then
    tap ${tiles[$(((elapsed / 60) % 2))]}
  fi
  if [ "$SECONDS" -ge "$next_sample" ]; then
    now=$(rss)
    [ "$now" -gt "$max" ] && max=$now
    echo "  $((SECONDS - start)) s: $now"
    next_sample=$((next_sample + 30))
  fi
done
last=$(rss)
kill -INT "$ui"
wait "$ui" || true
echo "soak: first $first kB, last $last kB, highest $max kB"
left=$(pgrep -a -f '(quorvex|airplay_run|spotify_run|airable_run)$' || true)
[ -e /tmp/app_fw_uds ] && left="$left /tmp/app_fw_uds"
echo "soak: left behind: ${left:-nothing}"
[ -z "$left" ]
