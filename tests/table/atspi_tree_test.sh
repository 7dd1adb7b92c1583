#!/usr/bin/env bash
# The card table read through AT-SPI as a screen reader reads it: the game on a private Xvfb
# with a session bus and accessibility bus of its own, a hand in play, the tree read with
# pyatspi. Usage: atspi_tree_test.sh <corvane-table-shot>
set -euo pipefail
shot_tool=$1
work=$(mktemp -d)
cleanup() {
  for pid in ${game_pid:-} ${xvfb_pid:-}; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 1 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(head -n1 "$work/display")"

inner() {
  /usr/libexec/at-spi-bus-launcher --launch-immediately &
  local launcher=$!
  # The bridge stays on without a screen reader asking for it; the D-Bus and bridge
  # allocations live as long as the process, so the tool is not leak-checked here.
  QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 ASAN_OPTIONS=detect_leaks=0 \
    "$shot_tool" "$work/game" "$work/shot.png" 30 >"$work/game.log" 2>&1 &
  local game=$!
  for _ in $(seq 1 300); do grep -q "device pixels" "$work/game.log" && break; sleep 0.1; done
  local status=0
  /usr/bin/python3 - <<'PY' || status=$?
import re, sys, time
import pyatspi

app = None
for _ in range(100):
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        a = desktop.getChildAtIndex(i)
        if a is not None and "table-shot" in (a.name or "") and a.childCount:
            app = a
    if app:
        break
    time.sleep(0.1)
if app is None:
    sys.exit("the game is not on the accessibility bus")
window = app.getChildAtIndex(0)
children = [window.getChildAtIndex(i) for i in range(window.childCount)]
by_role = {}
for c in children:
    by_role.setdefault(c.getRoleName(), []).append(c.name)
failures = []
def check(ok, what):
    if not ok:
        failures.append(what)
cards = by_role.get("list item", [])
card = re.compile(r"^(six|seven|eight|nine|ten|jack|queen|king|ace) of (hearts|diamonds|clubs|spades)(, playable)?$")
check(1 <= len(cards) <= 12 and all(card.match(n) for n in cards), f"hand cards {cards}")
check(any(n.endswith(", playable") for n in cards), "a playable card on the player's turn")
rows = by_role.get("list", [])
check([n.split(":")[0] for n in rows] == ["Hearts", "Diamonds", "Clubs", "Spades"], f"rows {rows}")
check(any(re.match(r"^Diamonds: .+", n) and "empty" not in n for n in rows), f"a laid row {rows}")
labels = by_role.get("label", [])
check(any(re.match(r"^Bank: \d+$", n) for n in labels), f"pot {labels}")
for seat in ("West", "East", "South"):
    check(any(re.match(rf"^{seat}: Score -?\d+$", n) for n in labels), f"board of {seat}")
check("South to move" in labels, "whose turn")
status = by_role.get("status bar", [])
check(len(status) == 1 and re.match(r"^(West|East|South) (lays the .+ of .+|passes)$", status[0]), f"last move {status}")
if failures:
    sys.exit("; ".join(failures))
print(f"{len(cards)} cards, {len(rows)} rows, last move: {status[0]}")
PY
  kill "$game" "$launcher" 2>/dev/null || true
  wait "$game" 2>/dev/null || true
  return $status
}
export -f inner
export shot_tool work
dbus-run-session -- bash -c inner
