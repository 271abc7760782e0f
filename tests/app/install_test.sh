#!/usr/bin/env bash
# Installing: `cmake --install` into a staging root puts the game, the server, the data, the
# menu entry, the icons, the metainfo and the server's unit in their places, and the installed
# game plays from the data beside it; `cpack -G DEB` makes the two packages, whose unpacked game
# starts too.
#   install_test.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
id=example.quillow.Quillow
fail() { echo "install: $*"; exit 1; }

root=$work/root
DESTDIR=$root cmake --install "$build" --prefix /usr >"$work/install.log" || { cat "$work/install.log"; fail "cmake --install failed"; }
for f in bin/quillow bin/quillow-server share/quillow/Language/English.txt share/quillow/Language/Russian.txt \
         share/quillow/scenes/Main.json share/quillow/fonts/DejaVuSans.ttf share/applications/$id.desktop \
         share/metainfo/$id.metainfo.xml share/icons/hicolor/scalable/apps/$id.svg \
         share/quillow-server/weathers.json lib/systemd/system/quillow-server.service; do
  [ -e "$root/usr/$f" ] || fail "no /usr/$f in the installed tree"
done
for size in 16 24 32 48 64 128 256 512; do
  icon=$root/usr/share/icons/hicolor/${size}x${size}/apps/$id.png
  [ "$(head -c 8 "$icon" | od -An -tx1 | tr -d ' \n')" = "89504e470d0a1a0a" ] || fail "the ${size}px icon is no PNG"
  python3 -c 'import struct,sys; d=open(sys.argv[1],"rb").read(24); w,h=struct.unpack(">II",d[16:24]); sys.exit(0 if (w,h)==(int(sys.argv[2]),)*2 else 1)' \
    "$icon" "$size" || fail "the ${size}px icon has another size"
done
[ ! -e "$root/usr/share/quillow/desktop" ] || fail "the desktop files were copied into the game's data too"
desktop-file-validate "$root/usr/share/applications/$id.desktop" || fail "the menu entry is not valid"
appstreamcli validate --no-net "$root/usr/share/metainfo/$id.metainfo.xml" >"$work/appstream.log" 2>&1 || { cat "$work/appstream.log"; fail "the metainfo is not valid"; }
version=$("$root/usr/bin/quillow" --version | grep -o '[0-9][0-9.]*' | head -1)
grep -q "<release version=\"$version\"" "$root/usr/share/metainfo/$id.metainfo.xml" || fail "the metainfo's release is not $version"
grep -q '^ExecStart=/usr/bin/quillow-server .*--weathers /usr/share/quillow-server/weathers.json' \
  "$root/usr/lib/systemd/system/quillow-server.service" || fail "the unit does not name the installed server"
grep -q '^StateDirectory=quillow-server' "$root/usr/lib/systemd/system/quillow-server.service" || fail "the unit has no state folder"

# The installed game reads the data beside it: with its Russian file taken away, Russian is no
# language of the installed game (the build tree still has it).
"$root/usr/bin/quillow" --data-dir "$work/play" --now "2026-06-15 12:00:00" --frames 30 >"$work/summary" 2>"$work/log" \
  || { tail -n 20 "$work/log"; fail "the installed game did not start"; }
grep -q "^quillow: fullness 100%" "$work/summary" || { cat "$work/summary"; fail "no summary from the installed game"; }
rm "$root/usr/share/quillow/Language/Russian.txt"
if "$root/usr/bin/quillow" --data-dir "$work/play2" --lang Russian --frames 1 >"$work/out" 2>&1; then
  fail "the installed game read a language file from outside its own data"
fi
grep -q "English" "$work/out" || { cat "$work/out"; fail "no list of the installed languages"; }

# The Debian packages: made, with their names and dependencies, and the game unpacked starts.
(cd "$build" && cpack -G DEB -B "$work/packages" >"$work/cpack.log" 2>&1) || { tail -n 30 "$work/cpack.log"; fail "cpack failed"; }
game_deb=$(ls "$work"/packages/quillow_*.deb) || fail "no quillow package"
server_deb=$(ls "$work"/packages/quillow-server_*.deb) || fail "no quillow-server package"
dpkg-deb -f "$game_deb" Depends >"$work/game.depends"
dpkg-deb -f "$server_deb" Depends >"$work/server.depends"
dpkg-deb -c "$server_deb" >"$work/server.files"
grep -q libsdl2 "$work/game.depends" || fail "the game's package does not depend on SDL"
grep -q fonts-dejavu-core "$work/game.depends" || fail "the game's package does not depend on its fonts"
if grep -q libsdl2 "$work/server.depends"; then fail "the server's package depends on SDL"; fi
grep -q './usr/lib/systemd/system/quillow-server.service' "$work/server.files" || fail "the server's package has no unit"
dpkg-deb -x "$game_deb" "$work/deb"
"$work/deb/usr/bin/quillow" --data-dir "$work/play3" --now "2026-06-15 12:00:00" --frames 30 >"$work/summary3" 2>"$work/log3" \
  || { tail -n 20 "$work/log3"; fail "the packaged game did not start"; }
grep -q "^quillow: fullness 100%" "$work/summary3" || fail "no summary from the packaged game"
echo "install: the tree, the packages and both installed games are right"
