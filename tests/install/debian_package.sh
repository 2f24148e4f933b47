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
# The libraries opened when first used and the font, named by hand...
for pkg in libsdl2-2.0-0 libsdl2-ttf-2.0-0 libsdl2-image-2.0-0 libsqlite3-0 libfontconfig1 fonts-dejavu-core libc6; do
  grep -qxF "$pkg" <<<"$names" || fail "$pkg missing from Depends: $depends"
done
# ...and the package of every library the packaged program links (Box2D and the C++ runtime
# only where they are not compiled in).
dpkg-deb -x "$deb" "$work/root"
needed=$(readelf -d "$work/root/usr/bin/ember-duel" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
[ -n "$needed" ] || fail "the packaged program links no library at all"
for lib in $needed; do
  # awk reads to the end: quitting early would let ldconfig die of SIGPIPE under pipefail.
  path=$(ldconfig -p | awk -v l="$lib" '!found && $1 == l && /x86-64/ {print $NF; found = 1}')
  [ -n "$path" ] || fail "$lib is not installed here"
  owner=
  for p in "$path" "$(realpath "$path")"; do  # /lib or /usr/lib, whichever dpkg knows
    [ -n "$owner" ] || owner=$( (dpkg -S "$p" 2>/dev/null || true) | head -1 | cut -d: -f1)
  done
  [ -n "$owner" ] || fail "no package owns $path"
  grep -qxF "$owner" <<<"$names" || fail "$lib ($owner) missing from Depends: $depends"
done
# Box2D compiled in brings its licence notice along.
if ! grep -qx libbox2d.so.2 <<<"$needed"; then
  grep -q ' ./usr/share/doc/ember-duel/box2d-LICENSE$' <<<"$(dpkg-deb --contents "$deb")" ||
    fail "Box2D is compiled in but its licence is not in the package"
fi
grep -q '^ Package: ember-duel$' <<<"$info" || fail "package name: $info"
grep -q '^ Section: games$' <<<"$info" || fail "section: $info"

contents=$(dpkg-deb --contents "$deb")
for f in ./usr/bin/ember-duel ./usr/share/ember-duel/anim/hero.json \
         ./usr/share/applications/ember-duel.desktop \
         ./usr/share/icons/hicolor/256x256/apps/ember-duel.png; do
  grep -q " $f$" <<<"$contents" || fail "$f not in the package"
done
echo "package $(basename "$deb") declares: $depends"
