#!/usr/bin/env bash
# An installed copy works from any prefix, with the source tree out of reach: the programs find
# the schema, the procedures, the demo data and the report templates beside themselves.
set -u
BUILD="$1"; SRC="$2"
fail() { echo "FAIL: $*"; exit 1; }
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
export QT_QPA_PLATFORM=offscreen

cmake --install "$BUILD" --prefix "$dir/first" > "$dir/install.log" 2>&1 || fail "install: $(tail -5 "$dir/install.log")"
# Moved after installing: nothing may point back into the first prefix either.
mv "$dir/first" "$dir/moved" || fail "moving the installed copy"
prefix="$dir/moved"
for f in bin/zebonne bin/zebonne-sql bin/zebonne-admin bin/zebonne-report share/zebonne/reports/ARR_New.rpt \
         share/zebonne/server/schema share/zebonne/server/procedures share/zebonne/server/demo/10_reference.sql \
         share/applications/zebonne.desktop share/man/man1/zebonne-admin.1; do
  [ -e "$prefix/$f" ] || fail "not installed: $f"
done

# The source tree (and the build inside it) hidden behind an empty folder, in a mount namespace
# of this test's own.
mkdir -p "$dir/empty"
hidden() {
  local ns=(unshare --mount)
  [ "$(id -u)" = 0 ] || ns=(unshare --mount --map-root-user)
  "${ns[@]}" sh -c 'mount --bind "$1" "$2" && shift 2 && exec "$@"' hidden "$dir/empty" "$SRC" "$@"
}
hidden ls "$SRC/server" > /dev/null 2>&1 && fail "the source tree is still in reach"
[ -z "$(hidden ls "$SRC")" ] || fail "the source tree could not be hidden"

out=$(hidden "$prefix/bin/zebonne-admin" init "$dir/demo.zdb" --demo 2>&1) || fail "installed init --demo: $out"
echo "$out" | grep -q "Demo hospital:" || fail "init printed: $out"
hidden "$prefix/bin/zebonne-admin" check "$dir/demo.zdb" > "$dir/check.txt" 2>&1 || fail "installed check: $(cat "$dir/check.txt")"
out=$(hidden "$prefix/bin/zebonne-report" -d "$dir/demo.zdb" ListofGrantees.rpt --pdf "$dir/grantees.pdf" --quiet 2>&1) \
  || fail "installed report: $out"
head -c 5 "$dir/grantees.pdf" | grep -q "%PDF-" || fail "no PDF written"
echo "1 passed, 0 failed"
