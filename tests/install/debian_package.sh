#!/usr/bin/env bash
# Builds the Debian package from a configured build tree and checks what it declares: the
# runtime libraries as Debian packages, the font, and the installed layout under /usr.
#   debian_package.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd -P)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

(cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work" >/dev/null) ||
  fail "cpack failed"
deb=$(ls "$work"/ember-duel_*.deb 2>/dev/null | head -1)
[ -n "$deb" ] || fail "no ember-duel_*.deb made"

info=$(dpkg-deb --info "$deb")
depends=$(sed -n 's/^ Depends: //p' <<<"$info")
[ -n "$depends" ] || fail "no Depends line: $info"
names=$(tr ',' '\n' <<<"$depends" | sed 's/^ *//; s/ .*//')
for pkg in libsdl2-2.0-0 libsdl2-mixer-2.0-0 libsdl2-ttf-2.0-0 libsdl2-image-2.0-0 \
           libbox2d2 libsqlite3-0 libfontconfig1 fonts-dejavu-core libstdc++6 libc6; do
  grep -qxF "$pkg" <<<"$names" || fail "$pkg missing from Depends: $depends"
done
grep -q '^ Package: ember-duel$' <<<"$info" || fail "package name: $info"
grep -q '^ Section: games$' <<<"$info" || fail "section: $info"

contents=$(dpkg-deb --contents "$deb")
for f in ./usr/bin/ember-duel ./usr/share/ember-duel/anim/hero.json \
         ./usr/share/applications/ember-duel.desktop \
         ./usr/share/icons/hicolor/256x256/apps/ember-duel.png; do
  grep -q " $f$" <<<"$contents" || fail "$f not in the package"
done
echo "package $(basename "$deb") declares: $depends"
