#!/usr/bin/env bash
# Writes the sounds of the aquarium and the plant (data/sounds/*.ogg) with sox: the fish food
# sprinkled into the water with a few bubbles, the water of a cleaning, and the plant watered
# from a can. Needs Debian's sox and libsox-fmt-all; the sounds are committed, so only authors
# run this.
set -euo pipefail
out="$(dirname "$0")/../data/sounds"
mkdir -p "$out"
# Bubbles: short rising blips one after another.
bubbles() {
  local file=$1 count=$2 parts=()
  for i in $(seq 1 "$count"); do
    local f=$((500 + (i * 137) % 400))
    sox -n -r 22050 -c 1 "$out/.b$i.wav" synth 0.09 sine "$f-$((f + 700))" fade q 0.005 0.09 0.05 vol 0.5
    sox -n -r 22050 -c 1 "$out/.s$i.wav" trim 0 0.$((3 + i % 5))
    parts+=("$out/.b$i.wav" "$out/.s$i.wav")
  done
  sox "${parts[@]}" "$out/$file" vol 0.6
  rm -f "$out"/.b*.wav "$out"/.s*.wav
}
bubbles fish-feed.ogg 6
# Pouring water: filtered noise that swells and ebbs.
sox -n -r 22050 -c 1 "$out/plant-water.ogg" synth 1.6 pinknoise band 1800 900 tremolo 9 30 fade q 0.2 1.6 0.5 vol 0.35
sox -n -r 22050 -c 1 "$out/aquarium-clean.ogg" synth 1.8 brownnoise band 900 500 tremolo 5 50 fade q 0.3 1.8 0.6 vol 0.4
