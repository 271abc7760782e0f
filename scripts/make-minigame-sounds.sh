#!/usr/bin/env bash
# Writes the mini-games' sounds (data/minigames/*.ogg) with sox: the whoosh of a throw, the
# knock of a hit (paper in the bin, a dart in the board, a soaked passer-by) and the splash of
# a water bag. Needs Debian's sox and libsox-fmt-all; the sounds are committed, so only
# authors run this.
set -euo pipefail
out="$(dirname "$0")/../data/minigames"
mkdir -p "$out"
sox -n -r 22050 -c 1 "$out/throw.ogg" synth 0.3 pinknoise band 1800 1200 fade q 0.05 0.3 0.2 vol 0.5
sox -n -r 22050 -c 1 "$out/hit.ogg" synth 0.18 pluck C5 fade q 0 0.18 0.12 vol 0.7
sox -n -r 22050 -c 1 "$out/splash.ogg" synth 0.5 brownnoise lowpass 900 fade q 0.01 0.5 0.4 vol 0.8
