#!/usr/bin/env bash
# The rules' symbol check on two small archives of its own: a rule that calls what only the
# interface defines is refused by name; what the rules or a lower layer define is let through.
set -u
check="$1" cxx="$2" ar="$3" nm="$4"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# archive name | sources as file=text ...
archive() {
  local name="$1"; shift
  local objects=()
  for spec in "$@"; do
    local file="${spec%%=*}"
    printf '%b\n' "${spec#*=}" > "$work/$file"
    "$cxx" -c -O1 -o "$work/$file.o" "$work/$file" || exit 1
    objects+=("$work/$file.o")
  done
  rm -f "$work/$name.a"
  "$ar" qc "$work/$name.a" "${objects[@]}"
}

# case name | expected exit status | expected text in the output
expect() {
  local name="$1" status="$2" text="$3" out rc
  out=$(python3 "$check" "$work/rules.a" "$work/interface.a" "$nm" 2>&1); rc=$?
  if [ "$rc" != "$status" ] || [[ "$out" != *"$text"* ]]; then
    echo "FAIL $name: status $rc (wanted $status), output: $out (wanted: $text)"
    failures=$((failures + 1))
  fi
}

interface=(
  "NeedsPanel.cpp=namespace quillow { struct Player; void DrawNeedsPanel(Player&) {} int ShownBars() { return 3; } }"
  "ClickObject.cpp=namespace quillow { struct ClickObject { virtual ~ClickObject(); }; ClickObject::~ClickObject() {} }")

archive interface "${interface[@]}"
archive rules \
  "Player.cpp=namespace quillow { struct Player; void DrawNeedsPanel(Player&); void OnGUI(Player& p) { DrawNeedsPanel(p); } }" \
  "Cont.cpp=namespace quillow { int Percent(int v); int Shown() { return Percent(3); } }" \
  "Percent.cpp=namespace quillow { int Percent(int v) { return v * 100; } }"
expect rules-calling-the-interface 1 "Player.cpp.o need quillow::DrawNeedsPanel(quillow::Player&), which only"

archive rules \
  "Player.cpp=#include <string>\nnamespace quillow { using Hook = void (*)(int); Hook drawPanel = nullptr; std::string OnGUI(int v) { if (drawPanel) drawPanel(v); return std::to_string(v); } }" \
  "Cont.cpp=namespace quillow { int Percent(int v); int Shown() { return Percent(3); } }" \
  "Percent.cpp=namespace quillow { int Percent(int v) { return v * 100; } }"
expect rules-apart 0 "rules apart from the interface"

[ "$failures" = 0 ] && echo "all cases passed"
exit "$failures"
