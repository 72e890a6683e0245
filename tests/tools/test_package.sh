#!/usr/bin/env bash
# The Debian package: its files, its desktop entry and AppStream data valid, its dependencies
# taken from the distribution's packages.
set -u
BUILD="$1"
fail() { echo "FAIL: $*"; exit 1; }
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

(cd "$dir" && cpack -G DEB --config "$BUILD/CPackConfig.cmake" -B "$dir/out" > "$dir/cpack.log" 2>&1) || fail "cpack: $(tail -20 "$dir/cpack.log")"
deb=$(ls "$dir"/out/*.deb 2>/dev/null | head -1)
[ -n "$deb" ] || fail "no .deb made: $(tail -5 "$dir/cpack.log")"
dpkg-deb -x "$deb" "$dir/root" || fail "dpkg-deb -x"
for f in usr/bin/zebonne usr/bin/zebonne-sql usr/bin/zebonne-admin usr/bin/zebonne-report \
         usr/share/zebonne/reports/ARR_New.rpt usr/share/zebonne/server/schema/ZEB.sql usr/share/zebonne/server/demo/users.tsv \
         usr/share/applications/zebonne.desktop usr/share/icons/hicolor/scalable/apps/zebonne.svg \
         usr/share/metainfo/org.zebonne.Zebonne.metainfo.xml usr/share/man/man1/zebonne-sql.1 \
         usr/share/man/man1/zebonne-admin.1 usr/share/man/man1/zebonne-report.1; do
  [ -e "$dir/root/$f" ] || fail "not in the package: $f"
done
desktop-file-validate "$dir/root/usr/share/applications/zebonne.desktop" || fail "desktop entry not valid"
grep -q "^Categories=Office;MedicalSoftware;" "$dir/root/usr/share/applications/zebonne.desktop" || fail "desktop categories"
appstreamcli validate --no-net --pedantic "$dir/root/usr/share/metainfo/org.zebonne.Zebonne.metainfo.xml" > "$dir/as.log" 2>&1 \
  || appstreamcli validate --no-net "$dir/root/usr/share/metainfo/org.zebonne.Zebonne.metainfo.xml" > "$dir/as.log" 2>&1 \
  || fail "AppStream data not valid: $(cat "$dir/as.log")"
depends=$(dpkg-deb -f "$deb" Depends)
echo "$depends" | grep -q "libqt6widgets6" || fail "the Qt libraries are not among the dependencies: $depends"
echo "$depends" | grep -q "libsodium" || fail "libsodium is not among the dependencies: $depends"
echo "1 passed, 0 failed"
