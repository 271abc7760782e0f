#!/usr/bin/env bash
# The layer check on small trees of its own: what it refuses and what it lets through.
set -u
check="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# case name | expected exit status | expected text in the output | files as path:include,...
run_case() {
  local name="$1" status="$2" text="$3"; shift 3
  local root="$work/$name"
  mkdir -p "$root/scripts"
  for spec in "$@"; do
    local path="${spec%%:*}" includes="${spec#*:}"
    mkdir -p "$root/$(dirname "$path")"
    : > "$root/$path"
    if [ "$path" = scripts/layer-exceptions.txt ]; then
      printf '%s\n' "$includes" > "$root/$path"
      continue
    fi
    IFS=',' read -ra list <<< "$includes"
    for inc in "${list[@]}"; do [ -n "$inc" ] && echo "#include \"$inc\"" >> "$root/$path"; done
  done
  local out rc
  out=$(python3 "$check" "$root" 2>&1); rc=$?
  if [ "$rc" != "$status" ] || [[ "$out" != *"$text"* ]]; then
    echo "FAIL $name: status $rc (wanted $status), output: $out (wanted: $text)"
    failures=$((failures + 1))
  fi
}

run_case downward 0 "layers kept" \
  "game/text/Localization.cpp:game/text/Localization.h,game/data/MainSave.h,engine/Log.h" \
  "game/ui/GUIManager.cpp:game/controller/Cont.h,game/text/TextFormat.h,<vector>" \
  "app/main.cpp:game/Components.h,engine/Engine.h"
run_case data-reaching-up 1 "game/data/SaveJson.cpp: includes game/ui/GUIManager.h, of a higher layer" \
  "game/data/SaveJson.cpp:game/ui/GUIManager.h"
run_case text-reaching-the-controller 1 "game/text/Localization.cpp: includes game/controller/Cont.h" \
  "game/text/Localization.cpp:game/controller/Cont.h"
run_case engine-naming-the-game 1 "engine/Log.cpp: includes game/data/GameData.h" \
  "engine/Log.cpp:game/data/GameData.h"
run_case game-using-the-program 1 "game/ui/GUIManager.cpp: includes app/SdlWindow.h" \
  "game/ui/GUIManager.cpp:app/SdlWindow.h"
run_case server-sharing-game-code 1 "server/src/Storage.cpp: includes game/data/SaveJson.h" \
  "server/src/Storage.cpp:game/data/SaveJson.h,Storage.h"
run_case folder-in-no-layer 1 "game/garden/Plant.cpp: in no layer" \
  "game/garden/Plant.cpp:game/data/GameData.h"
run_case listed-exception-kept 0 "1 listed exceptions left" \
  "game/life/Player.cpp:game/ui/GUIManager.h" \
  "scripts/layer-exceptions.txt:game/life/Player.cpp -> game/ui/GUIManager.h"
run_case listed-exception-undone 1 "game/life/Player.cpp -> game/ui/GUIManager.h: undone" \
  "game/life/Player.cpp:game/data/GameData.h" \
  "scripts/layer-exceptions.txt:game/life/Player.cpp -> game/ui/GUIManager.h"

[ "$failures" = 0 ] && echo "all cases passed"
exit "$failures"
