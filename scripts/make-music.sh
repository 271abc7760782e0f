#!/usr/bin/env bash
# Writes the room's music tracks (data/music/*.ogg) with sox: soft looping chords, one per
# track of the controller (0 the flat, 1 the yard, 2 trouble, 3 the gold toilet, 4 special),
# and the hologram companion's shimmering hum, which takes track 4 while it speaks.
# Needs Debian's sox and libsox-fmt-all; the tracks are committed, so only authors run this.
set -euo pipefail
out="$(dirname "$0")/../data/music"
mkdir -p "$out"
mk() { local file=$1; shift; sox -n -r 22050 -c 1 "$out/$file" synth 16 "$@" fade q 1.5 16 1.5 vol 0.35; }
mk flat.ogg pl C4 pl E4 pl G4 pl B4 tremolo 0.25 40
mk yard.ogg pl D4 pl F#4 pl A4 tremolo 0.2 30
mk trouble.ogg pl A3 pl C4 pl D#4 tremolo 3 60
mk gold-toilet.ogg pl C5 pl E5 pl G5 pl C6 tremolo 6 50
mk special.ogg sine F4 sine A4 sine C5 tremolo 0.5 70
mk companion.ogg sine A4 sine E5 sine A5 tremolo 7 45 chorus 0.6 0.8 40 0.4 0.3 2 -t
