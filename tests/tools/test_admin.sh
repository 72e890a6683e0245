#!/usr/bin/env bash
# The administrator's tool: the demo hospital loads and checks, generated hospitals are the same
# for the same seed, users get hashed passwords, and an existing file is never overwritten.
set -u
ADMIN="$1"; SQL="$2"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

out=$("$ADMIN" init "$dir/demo.zdb" --demo) || fail "init --demo: $out"
# A new account's folder is made, and stores and copies are their owner's alone.
"$ADMIN" init "$dir/new/account/share/demo.zdb" > /dev/null || fail "init into a folder not made yet"
[ "$(stat -c %a "$dir/new/account/share/demo.zdb")" = "600" ] || fail "a new store is $(stat -c %a "$dir/new/account/share/demo.zdb"), not 600"
echo "$out" | grep -q "E0002 / " || fail "demo log-ons not printed: $out"
"$ADMIN" check "$dir/demo.zdb" > "$dir/check.txt" || fail "check: $(cat "$dir/check.txt")"
"$ADMIN" init "$dir/demo.zdb" --demo > /dev/null 2>&1 && fail "init overwrote an existing file"
out=$("$ADMIN" upgrade "$dir/demo.zdb") || fail "upgrade of a new store: $out"
[ "$out" = "$dir/demo.zdb: nothing to bring up to date" ] || fail "upgrade changed a new store: $out"

# Every classified patient of the demo shows in the assessment record through the procedures.
n=$("$SQL" -d "$dir/demo.zdb" -h -1 -s , -Q "SELECT COUNT(*) FROM ZEB..tbZEBAssessment a JOIN PATIENT_DATA..tbMaster m ON m.HospNum = a.HospNum WHERE m.ZEBNum IS NULL")
[ "$n" = "0" ] || fail "$n assessments without a case number on the patient"
open=$("$SQL" -d "$dir/demo.zdb" -h -1 -s , -Q "SELECT COUNT(*) FROM ZEB..tbZEBDischargeNotice n WHERE NOT EXISTS (SELECT * FROM ZEB..tbZEBDischargeClearance c WHERE c.NoticeID = n.NoticeID)")
[ "$open" -gt 0 ] || fail "no open discharge notice in the demo"
# Every list of the finder shows patients with no filter, and some records have a sponsor's fund.
for list in LoadInPatient LoadOutPatient LoadERPatient; do
  rows=$("$SQL" -d "$dir/demo.zdb" -h -1 -s , -Q "ZEB..sp_ZEB_$list '', '',''" | grep -c .)
  [ "$rows" -gt 0 ] || fail "the finder's $list list is empty with no filter"
done
funded=$("$SQL" -d "$dir/demo.zdb" -h -1 -s , -Q "SELECT TOP 1 a.IdNum FROM BILLING..tbCDFAllocation a JOIN PATIENT_DATA..tbPatient2 p ON p.IdNum = a.IdNum WHERE p.DcrDate IS NULL")
[ -n "$funded" ] || fail "no current admission has a fund allocation"
rows=$("$SQL" -d "$dir/demo.zdb" -h -1 -s , -Q "Billing..sp_Pars_CheckCompany '$funded'" | grep -c .)
[ "$rows" -gt 0 ] || fail "the record of $funded would not show its fund"
codes=$("$SQL" -d "$dir/demo.zdb" -h -1 -s , -Q "SELECT COUNT(DISTINCT RevenueID) FROM BILLING..tbBillDailyBill")
[ "$codes" -ge 28 ] || fail "bills use only $codes revenue codes"

# Backup of a store in use: another process writes all the while, and the copy is sound.
"$ADMIN" init "$dir/busy.zdb" --demo > /dev/null || fail "init busy store"
( for i in $(seq 1 40); do
    "$SQL" -d "$dir/busy.zdb" -Q "INSERT INTO ZEB..tbZEBActive (Code, CaseStatus) VALUES ('Z$i', 'BUSY $i')" > /dev/null 2>&1
  done ) &
writer=$!
"$ADMIN" backup "$dir/busy.zdb" "$dir/copy.zdb" > "$dir/backup.txt" 2>&1 || fail "backup: $(cat "$dir/backup.txt")"
[ "$(stat -c %a "$dir/copy.zdb")" = "600" ] || fail "a backup is $(stat -c %a "$dir/copy.zdb"), not 600"
wait $writer
"$ADMIN" check "$dir/copy.zdb" > "$dir/check-copy.txt" 2>&1 || fail "the backup does not pass check: $(cat "$dir/check-copy.txt")"
"$ADMIN" backup "$dir/busy.zdb" "$dir/copy.zdb" > /dev/null 2>&1 && fail "a backup overwrote a file"
"$ADMIN" restore "$dir/copy.zdb" "$dir/restored.zdb" > /dev/null 2>&1 || fail "restore"
"$ADMIN" check "$dir/restored.zdb" > /dev/null 2>&1 || fail "the restored store does not pass check"

# Restore and upgrade refuse a store that a workstation has open (here a console waiting for
# its next batch), and go ahead once it is closed.
mkfifo "$dir/console-in"
"$SQL" -d "$dir/restored.zdb" < "$dir/console-in" > /dev/null 2>&1 &
console=$!
exec 7> "$dir/console-in"
echo "SELECT COUNT(*) FROM ZEB..tbZEBActive" >&7
echo "GO" >&7
sleep 1
out=$("$ADMIN" restore "$dir/copy.zdb" "$dir/restored.zdb" 2>&1) && fail "restore went ahead on a store in use"
echo "$out" | grep -q "in use" || fail "restore on a store in use said: $out"
out=$("$ADMIN" upgrade "$dir/restored.zdb" 2>&1) && fail "upgrade went ahead on a store in use"
echo "$out" | grep -q "in use" || fail "upgrade on a store in use said: $out"
exec 7>&-
wait $console
"$ADMIN" restore "$dir/copy.zdb" "$dir/restored.zdb" > /dev/null 2>&1 || fail "restore after the console closed"

# A page overwritten in the middle of the file: check names the damage, restore refuses it.
cp "$dir/copy.zdb" "$dir/damaged.zdb"
page=$(sqlite3 "$dir/damaged.zdb" "SELECT rootpage FROM sqlite_master WHERE name = 'PATIENT_DATA.tbMaster'")
size=$(sqlite3 "$dir/damaged.zdb" "PRAGMA page_size")
[ -n "$page" ] && [ -n "$size" ] || fail "cannot find the page to damage"
head -c "$size" /dev/urandom | dd of="$dir/damaged.zdb" bs="$size" seek=$((page - 1)) count=1 conv=notrunc status=none
out=$("$ADMIN" check "$dir/damaged.zdb" 2>&1) && fail "check passed a damaged store"
[ -n "$out" ] || fail "check said nothing about the damage"
"$ADMIN" restore "$dir/damaged.zdb" "$dir/again.zdb" > /dev/null 2>&1 && fail "a damaged copy was restored"

# The definitions as one script for the hospital's server: it runs on an empty store and gives
# what init gives.
"$ADMIN" script > "$dir/definitions.sql" || fail "script"
[ "$(grep -c '^GO$' "$dir/definitions.sql")" -gt 100 ] || fail "the script has too few batches"
"$SQL" -d "$dir/scripted.zdb" --create -i "$dir/definitions.sql" > "$dir/run-script.txt" 2>&1 || fail "the script does not run: $(tail -3 "$dir/run-script.txt")"
"$ADMIN" check "$dir/scripted.zdb" > "$dir/check-scripted.txt" 2>&1 || fail "the scripted store fails check: $(cat "$dir/check-scripted.txt")"
"$ADMIN" init "$dir/plain.zdb" > /dev/null || fail "init"
"$ADMIN" check "$dir/plain.zdb" > "$dir/check-plain.txt" 2>&1 || fail "check plain"
[ "$(sed 's/^[^:]*: //' "$dir/check-scripted.txt")" = "$(sed 's/^[^:]*: //' "$dir/check-plain.txt")" ] \
  || fail "the scripted store differs from init: $(cat "$dir/check-scripted.txt") / $(cat "$dir/check-plain.txt")"

"$ADMIN" init "$dir/a.zdb" --patients 1500 > /dev/null || fail "init --patients"
"$ADMIN" init "$dir/b.zdb" --patients 1500 > /dev/null || fail "init --patients (again)"
q="SELECT HospNum, LastName, FirstName, BirthDate, ZEBClassification FROM PATIENT_DATA..tbMaster ORDER BY HospNum"
[ "$("$SQL" -d "$dir/a.zdb" -s , -Q "$q" | md5sum)" = "$("$SQL" -d "$dir/b.zdb" -s , -Q "$q" | md5sum)" ] || fail "two generations differ"
p=$("$SQL" -d "$dir/a.zdb" -h -1 -s , -Q "SELECT COUNT(*) FROM PATIENT_DATA..tbMaster")
[ "$p" = "1500" ] || fail "$p patients generated"
# A generated hospital opens as it is: its own row and the demo's log-ons, with passwords.
h=$("$SQL" -d "$dir/a.zdb" -h -1 -s , -Q "SELECT COUNT(*) FROM PATIENT_DATA..tbHospitalInfo")
[ "$h" = "1" ] || fail "a generated hospital has $h hospital rows"
u=$("$SQL" -d "$dir/a.zdb" -h -1 -s , -Q "SELECT COUNT(*) FROM BUILD_FILE..tbCoEmployee WHERE EmployeeID IN ('E0001', 'E0002') AND PasswordHash LIKE '\$argon2id\$%'")
[ "$u" = "2" ] || fail "a generated hospital has $u demo log-ons"
"$ADMIN" check "$dir/a.zdb" > /dev/null || fail "check on a generated hospital"

printf 'secret-pass\n' | "$ADMIN" add-user "$dir/a.zdb" E0777 --last REYES --first ANA --rights A > /dev/null || fail "add-user"
h=$("$SQL" -d "$dir/a.zdb" -h -1 -s '|' -Q "SELECT PasswordHash FROM BUILD_FILE..tbCoEmployee WHERE EmployeeID = 'E0777'")
case "$h" in '$argon2id$'*) ;; *) fail "password not hashed: $h" ;; esac
printf 'short\n' | "$ADMIN" set-password "$dir/a.zdb" E0777 > /dev/null 2>&1 && fail "a short password was accepted"
printf 'another-pass\n' | "$ADMIN" set-password "$dir/a.zdb" NOSUCH > /dev/null 2>&1 && fail "set-password for an unknown user"
echo "1 passed, 0 failed"
