#!/usr/bin/env bash
# install_test.sh BUILD SOURCE: installs the build into a temporary prefix, moves the prefix and
# checks what a user of the installed tree sees: the programs start through PATH and find their
# libraries and resource containers, the file type is known, and xdg-open starts zol on a panel.
set -euo pipefail
build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

cmake --install "$build" --prefix "$work/prefix" >/dev/null
# Relocatable: nothing may depend on where the tree was installed.
mv "$work/prefix" "$work/moved"
prefix=$work/moved
export XDG_CONFIG_HOME=$work/config
unset DISPLAY WAYLAND_DISPLAY
export QT_QPA_PLATFORM=offscreen

for file in "$prefix"/lib/zolvanta/*; do
  if readelf -d "$file" 2>/dev/null | grep -E '\((RPATH|RUNPATH)\)' | grep -qv '\[\$ORIGIN\]'; then
    fail "$file has a search path other than \$ORIGIN"
  fi
done
[ -f "$prefix/include/zol/plugin.h" ] || fail "no public header"

# Started through PATH from another folder, the installed zol finds the standard bitmap library
# beside its real file: the bitmap panel looks exactly as the build's own zol paints it.
mkdir -p "$work/elsewhere"
(cd "$work/elsewhere" && PATH="$prefix/bin:$PATH" zol --render "$prefix/share/zolvanta/examples/bmpswitches.zol" installed.png >/dev/null)
"$build/bin/zol" --render "$source/examples/bmpswitches.zol" "$work/built.png" >/dev/null
cmp -s "$work/elsewhere/installed.png" "$work/built.png" || fail "the installed zol paints the bitmap panel differently"
"$prefix/bin/zolbmplib" --version | grep -q '^zolbmplib ' || fail "zolbmplib --version"
"$prefix/bin/ZOLControl" --help | grep -q 'FILE.zol' || fail "ZOLControl --help"

# The desktop: file type by name and by content, zol as its default application, xdg-open.
update-mime-database "$prefix/share/mime"
update-desktop-database "$prefix/share/applications"
desktop-file-validate "$prefix/share/applications/zolvanta.desktop"
export XDG_DATA_HOME=$work/data-home XDG_DATA_DIRS=$prefix/share:/usr/share
cp "$source/examples/demo.zol" "$work/demo.zol"
cp "$source/examples/demo.zol" "$work/panel-without-extension"
type=$(xdg-mime query filetype "$work/demo.zol")
[ "$type" = application/x-zolvanta-panel ] || fail "xdg-mime query filetype demo.zol: $type"
type=$(mimetype --brief --magic-only "$work/panel-without-extension")
[ "$type" = application/x-zolvanta-panel ] || fail "by content: $type"
default=$(xdg-mime query default application/x-zolvanta-panel)
[ "$default" = zolvanta.desktop ] || fail "default application: $default"

# xdg-open needs a display name; this one cannot be reached, so zol falls back to painting its
# window into the temporary folder, which shows it was started on the panel.
mkdir -p "$work/tmp"
PATH="$prefix/bin:$PATH" TMPDIR=$work/tmp DISPLAY=unreachable.invalid:97 QT_QPA_PLATFORM= \
  xdg-open "$work/demo.zol" >"$work/xdg-open.log" 2>&1 || { cat "$work/xdg-open.log" >&2; fail "xdg-open"; }
[ -s "$work/tmp/zol-window.png" ] || { cat "$work/xdg-open.log" >&2; fail "xdg-open did not start zol"; }
echo "install test: 1 passed, 0 failed"
