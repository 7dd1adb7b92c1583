#!/usr/bin/env bash
# Installs the build into a scratch tree as a package build does (DESTDIR, prefix /usr) and
# checks that every file lies where Debian puts a game's files.
set -euo pipefail
build=$1
tree=$2
rm -rf "$tree"
DESTDIR="$tree" cmake --install "$build" --prefix /usr >/dev/null

status=0
expect() {
  if [ ! -s "$tree/usr/$1" ]; then
    echo "missing: /usr/$1"
    status=1
  fi
}
expect games/corvane
[ -x "$tree/usr/games/corvane" ] || { echo "not executable: /usr/games/corvane"; status=1; }
for pack in ZelCards06A.dll ZelCards06B.dll ZelCards06C.dll ZelBackG03.dll ZelCVoice3.dll; do
  expect "share/games/corvane/$pack"
done
expect share/applications/org.corvane.Corvane.desktop
expect share/metainfo/org.corvane.Corvane.metainfo.xml
expect share/icons/hicolor/scalable/apps/org.corvane.Corvane.svg
# The menu entry starts the installed program by name and names the installed icon.
grep -qx 'Exec=corvane' "$tree/usr/share/applications/org.corvane.Corvane.desktop" || { echo "Exec"; status=1; }
grep -qx 'Icon=org.corvane.Corvane' "$tree/usr/share/applications/org.corvane.Corvane.desktop" || { echo "Icon"; status=1; }
# Nothing outside /usr.
if [ -n "$(find "$tree" -mindepth 1 -maxdepth 1 ! -name usr)" ]; then
  echo "files outside /usr"
  status=1
fi
exit $status
