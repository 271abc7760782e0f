#!/usr/bin/env bash
# The layer check on small trees of its own: what it refuses and what it lets through.
set -u
check="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# case name | expected exit status | expected text in the output | files as path:include,...
# or as path=text (its lines written as they stand, \n between them)
run_case() {
  local name="$1" status="$2" text="$3"; shift 3
  local root="$work/$name"
  mkdir -p "$root/scripts"
  for spec in "$@"; do
    if [[ "${spec%%=*}" != *:* && "$spec" == *=* ]]; then
      local raw="${spec%%=*}"
      mkdir -p "$root/$(dirname "$raw")"
      printf '%b\n' "${spec#*=}" > "$root/$raw"
      continue
    fi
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

# The classes a file names: none of a higher layer only, however it is reached.
menu='game/ui/ClickObject.h=class ClickObject final : public engine::Component {\n};'
run_case rules-forward-declaring-the-interface 1 \
  "game/economy/PC.h: names ClickObject, a class of a higher layer (game/ui/ClickObject.h; rules may use only" \
  "$menu" "game/economy/PC.h=class ClickObject;\nstruct PC {\n  int co;\n};"
run_case rules-holding-an-interface-pointer 1 "game/economy/ShopObjectGroup.h: names ClickObject" \
  "$menu" "game/economy/ShopObjectGroup.h=struct ShopObjectGroup {\n  quillow::ClickObject *co = nullptr;\n};"
run_case rules-taking-an-interface-reference 1 "game/events/DoorEvents.h: names GUIManager" \
  "game/ui/GUIManager.h=class GUIManager {};" "game/events/DoorEvents.h=void DrawIndicators(GUIManager& gui, float s);"
run_case rules-keeping-an-interface-template-argument 1 "game/economy/ShopScreen.h: names ScrollController" \
  "game/ui/ScrollController.h=struct ScrollController {\n  float value = 0;\n};" \
  "game/economy/ShopScreen.h=#include <memory>\nstd::shared_ptr<ScrollController> scrollController;"
run_case data-naming-a-rules-class 1 "game/data/GameData.h: names Player, a class of a higher layer (game/life/Player.h" \
  "game/life/Player.h=class Player : public engine::Component {};" "game/data/GameData.h=std::vector<const Player*> all;"
# Texts, comments, another namespace's class, the file's own or a lower layer's class of the
# same name, a template's parameter and the interface naming the rules' classes are all fine.
run_case names-that-are-not-the-interfaces 0 "layers kept" \
  "$menu" "game/ui/Menu.h=struct Entry {\n};\nstruct State {};" \
  "game/life/State.h=struct State {};" "game/room/RoomView.h=class RoomView {\n};" \
  "game/room/Trash.cpp=// the bin's ClickObject* and ClickObject&\nconst char* kind = \"ClickObject&\";\nengine::ClickObject* e;\ntemplate <class Entry>\nvoid Fill(std::vector<Entry>& v, State& s);\nenum class Menu { Open };" \
  "game/ui/FurnishView.h=class RoomView;\nstruct FurnishView : RoomView {\n  ClickObject* co;\n};"
run_case listed-name-kept 0 "1 listed exceptions left" \
  "$menu" "game/economy/PC.h=class ClickObject;" \
  "scripts/layer-exceptions.txt:game/economy/PC.h -> ClickObject"
run_case listed-name-undone 1 "game/economy/PC.h -> ClickObject: undone" \
  "$menu" "game/economy/PC.h=class ActionMenu;" \
  "scripts/layer-exceptions.txt:game/economy/PC.h -> ClickObject"

[ "$failures" = 0 ] && echo "all cases passed"
exit "$failures"
