#!/usr/bin/env bash
# The administrator's tool: the demo hospital loads and checks, generated hospitals are the same
# for the same seed, users get hashed passwords, and an existing file is never overwritten.
set -u
ADMIN="$1"; SQL="$2"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

out=$("$ADMIN" init "$dir/demo.zdb" --demo) || fail "init --demo: $out"
echo "$out" | grep -q "E0002 / " || fail "demo log-ons not printed: $out"
"$ADMIN" check "$dir/demo.zdb" > "$dir/check.txt" || fail "check: $(cat "$dir/check.txt")"
"$ADMIN" init "$dir/demo.zdb" --demo > /dev/null 2>&1 && fail "init overwrote an existing file"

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

"$ADMIN" init "$dir/a.zdb" --patients 1500 > /dev/null || fail "init --patients"
"$ADMIN" init "$dir/b.zdb" --patients 1500 > /dev/null || fail "init --patients (again)"
q="SELECT HospNum, LastName, FirstName, BirthDate, ZEBClassification FROM PATIENT_DATA..tbMaster ORDER BY HospNum"
[ "$("$SQL" -d "$dir/a.zdb" -s , -Q "$q" | md5sum)" = "$("$SQL" -d "$dir/b.zdb" -s , -Q "$q" | md5sum)" ] || fail "two generations differ"
p=$("$SQL" -d "$dir/a.zdb" -h -1 -s , -Q "SELECT COUNT(*) FROM PATIENT_DATA..tbMaster")
[ "$p" = "1500" ] || fail "$p patients generated"

printf 'secret-pass\n' | "$ADMIN" add-user "$dir/a.zdb" E0777 --last REYES --first ANA --rights A > /dev/null || fail "add-user"
h=$("$SQL" -d "$dir/a.zdb" -h -1 -s '|' -Q "SELECT PasswordHash FROM BUILD_FILE..tbCoEmployee WHERE EmployeeID = 'E0777'")
case "$h" in '$argon2id$'*) ;; *) fail "password not hashed: $h" ;; esac
printf 'short\n' | "$ADMIN" set-password "$dir/a.zdb" E0777 > /dev/null 2>&1 && fail "a short password was accepted"
printf 'another-pass\n' | "$ADMIN" set-password "$dir/a.zdb" NOSUCH > /dev/null 2>&1 && fail "set-password for an unknown user"
echo "1 passed, 0 failed"
