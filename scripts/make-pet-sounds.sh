#!/usr/bin/env bash
# Writes the pets' sounds (data/sounds/pets/*.ogg) with sox: each pet's voice when it begs,
# when it starts to play and when it dies. A meow is a rising then falling tone, a bark a
# short burst of noise over a low tone, the caracal's call a rough chirp.
# Needs Debian's sox and libsox-fmt-all; the sounds are committed, so only authors run this.
set -euo pipefail
out="$(dirname "$0")/../data/sounds/pets"
mkdir -p "$out"
mk() { local file=$1 len=$2; shift 2; sox -n -r 22050 -c 1 "$out/$file" synth "$len" "$@" fade q 0.03 "$len" 0.12 vol 0.5; }
# The cats: a meow (up and down), a trill to play, a low falling mew.
for pet in cat:620 rare-cat:700; do
  name=${pet%%:*} f=${pet##*:}
  mk "$name-beg.ogg" 0.55 sine "$f-$((f * 3 / 2))" sine "$((f * 2))-$((f * 3))" vol 0.3 bend 0.25,400,0.2
  mk "$name-play.ogg" 0.4 sine "$((f * 3 / 2))" tremolo 18 90
  mk "$name-dead.ogg" 0.9 sine "$f-$((f / 2))" tremolo 5 40
done
# The dog: two barks, a happy yap, a whine.
mk dog-beg.ogg 0.5 square 180-120 brownnoise mix tremolo 8 100
mk dog-play.ogg 0.25 square 300-220 brownnoise mix
mk dog-dead.ogg 1.0 sine 500-250 tremolo 4 30
# The caracal: a rough chirp, a purr, a falling growl.
mk caracal-beg.ogg 0.45 sawtooth 500-900 tremolo 30 60
mk caracal-play.ogg 0.6 brownnoise tremolo 25 90 lowpass 300
mk caracal-dead.ogg 0.9 sawtooth 300-120 tremolo 6 50
