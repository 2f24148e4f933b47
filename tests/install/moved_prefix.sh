#!/usr/bin/env bash
# Installs the game into a temporary prefix, moves the prefix, and plays a headless fight with
# the moved binary from an unrelated folder. The binary must hold no path of the source or
# build tree, and must say clearly when its data is gone.
#   moved_prefix.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$(cd "$1" && pwd -P)
source=$(cd "$2" && pwd -P)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$work/first" >/dev/null
mkdir -p "$work/moved"
mv "$work/first" "$work/moved/prefix"
prefix=$work/moved/prefix
game=$prefix/bin/ember-duel

for f in bin/ember-duel share/ember-duel/anim/hero.json share/ember-duel/anim/enemy.json \
         share/ember-duel/settings.json \
         share/applications/ember-duel.desktop share/icons/hicolor/256x256/apps/ember-duel.png; do
  [ -f "$prefix/$f" ] || fail "$f was not installed"
done
[ ! -e "$prefix/share/ember-duel/anim/example.json" ] || fail "a test fixture was installed"
grep -qx 'Exec=ember-duel' "$prefix/share/applications/ember-duel.desktop" || fail "desktop Exec"
grep -qx 'Icon=ember-duel' "$prefix/share/applications/ember-duel.desktop" || fail "desktop Icon"
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$prefix/share/applications/ember-duel.desktop"
fi
# PNG signature, then the IHDR width and height (big-endian) at bytes 16..23.
icon=$prefix/share/icons/hicolor/256x256/apps/ember-duel.png
[ "$(head -c 8 "$icon" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] || fail "icon is no PNG"
[ "$(od -An -j16 -N8 -tu1 "$icon" | tr -s ' ' | sed 's/^ //')" = "0 0 1 0 0 0 1 0" ] ||
  fail "icon is not 256x256"

if leaks=$(strings "$game" | grep -F -e "$source" -e "$build" -e "$work"); then
  fail "the installed binary holds build-machine paths: $leaks"
fi

elsewhere=$work/elsewhere
mkdir -p "$elsewhere"
cd "$elsewhere"
unset EMBER_DATA_DIR
export XDG_DATA_HOME=$work/xdg
out=$("$game" --headless --fight --hero 3 --enemy 9 --autoplay --seed 11 2>&1) ||
  fail "the moved game failed: $out"
grep -q '^winner: ' <<<"$out" || fail "no fight result: $out"
# Text needs the font: a frame drawn offscreen must not report a missing one.
shot=$("$game" --headless --fight --frames 20 --screenshot "$work/shot.png" 2>&1) ||
  fail "screenshot run failed: $shot"
[ -s "$work/shot.png" ] || fail "no screenshot written"
! grep -qi 'font' <<<"$shot" || fail "font trouble: $shot"

mv "$prefix/share/ember-duel" "$prefix/share/gone"
if out=$("$game" --headless --fight --autoplay 2>&1); then fail "ran without its data"; fi
grep -q 'anim/hero.json not found' <<<"$out" || fail "unclear message without data: $out"
grep -qF "$prefix/share/ember-duel" <<<"$out" || fail "message does not name the folder: $out"
echo "moved install plays a fight"
