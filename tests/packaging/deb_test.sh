#!/usr/bin/env bash
# deb_test.sh BUILD SOURCE: builds the Debian package with CPack into a temporary folder and
# checks it: its name, its computed dependencies (all installable here), and the demo rendered
# by the zol it contains, unpacked as dpkg would lay it out.
set -euo pipefail
build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/out" >"$work/cpack.log" 2>&1 || {
  cat "$work/cpack.log" >&2
  fail "cpack"
}
version=$(sed -n 's/^#define ZOL_VERSION_STRING "\(.*\)"$/\1/p' "$build/generated/zol/version.h")
deb=$work/out/zolvanta_${version}_amd64.deb
[ -f "$deb" ] || fail "no $(basename "$deb"): $(ls "$work/out")"

depends=$(dpkg-deb -f "$deb" Depends)
for needed in libqt6widgets6 libqt6gui6 libqt6core6 libc6 libqt6svg6; do
  grep -q "$needed" <<<"$depends" || fail "Depends lacks $needed: $depends"
done
# Every dependency is satisfied here: dpkg would install it (nothing is changed; dpkg asks for
# root even for that, as CI is).
if [ "$(id -u)" -eq 0 ]; then
  dpkg --dry-run -i "$deb" >"$work/dpkg.log" 2>&1 || { cat "$work/dpkg.log" >&2; fail "dpkg -i would fail"; }
else
  echo "note: not root, so dpkg's dependency check is left out"
fi

dpkg-deb -x "$deb" "$work/root"
export XDG_CONFIG_HOME=$work/config QT_QPA_PLATFORM=offscreen
unset DISPLAY WAYLAND_DISPLAY
# The demo shows a clock: both pictures are of one moment.
moment="2024-03-07 09:05:04"
"$work/root/usr/bin/zol" --render "$work/root/usr/share/zolvanta/examples/demo.zol" "$work/packaged.png" --clock "$moment" >/dev/null
"$build/bin/zol" --render "$source/examples/demo.zol" "$work/built.png" --clock "$moment" >/dev/null
cmp -s "$work/packaged.png" "$work/built.png" || fail "the packaged zol paints the demo differently"
for file in usr/share/applications/zolvanta.desktop usr/share/mime/packages/zolvanta.xml \
  usr/share/icons/hicolor/scalable/apps/zolvanta.svg usr/lib/zolvanta/libZOL.so usr/include/zol/plugin.h; do
  [ -e "$work/root/$file" ] || fail "the package lacks /$file"
done
echo "package test: 1 passed, 0 failed"
