#!/usr/bin/env bash
# The printed assessment and referral record (ARR_New.rpt) and the patient's assessment history
# (ARRTransactionReport.rpt) fill from the demo hospital with the parameters the screens pass:
# the case number, the classification and the social worker of a classified admission show.
set -u
ADMIN="$1"; SQL="$2"; REPORT="$3"; REPORTS_DIR="${4:-}"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
[ -n "$REPORTS_DIR" ] && export ZEBONNE_REPORTS_DIR="$REPORTS_DIR"
export XDG_RUNTIME_DIR="$dir/run"; mkdir -m 700 "$XDG_RUNTIME_DIR"
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"

"$ADMIN" init "$dir/demo.zdb" --demo > /dev/null || fail "init --demo"
db="$dir/demo.zdb"

# A classified admission whose social worker is on file, with the worker's licence.
row=$("$SQL" -d "$db" -h -1 -s '|' -Q "SELECT TOP 1 a.HospNum, a.IdNum, a.ZEBNum, a.ZEBClassification, w.EmployeeName, ISNULL(w.LisenceNumber, '') FROM ZEB..tbZEBAssessment a JOIN BUILD_FILE..tbCoEmployee w ON w.EmployeeID = a.ZEBW WHERE ISNULL(a.ZEBClassification, '') <> '' AND ISNULL(a.ZEBNum, '') <> '' ORDER BY a.IdNum")
IFS='|' read -r hosp adm caseno code worker licence <<< "$row"
[ -n "$hosp" ] && [ -n "$adm" ] && [ -n "$caseno" ] && [ -n "$code" ] && [ -n "$worker" ] || fail "no classified admission in the demo: '$row'"

has() { grep -qF -- "$2" "$1" || fail "$(basename "$1"): '$2' missing"; }

# Save/Print: hospital number, admission, the user's name, the worker's licence, the doctor.
"$REPORT" -d "$db" ARR_New.rpt --param "$hosp" --param "$adm" --param "$worker" --param "$licence" \
    --param "DR. TEST DOCTOR" --html "$dir/arr.html" --quiet || fail "ARR_New.rpt did not render"
has "$dir/arr.html" "$caseno"
has "$dir/arr.html" "$code"
has "$dir/arr.html" "$worker"
has "$dir/arr.html" "$hosp"
has "$dir/arr.html" "$adm"
has "$dir/arr.html" "DR. TEST DOCTOR"
[ -n "$licence" ] && has "$dir/arr.html" "$licence"

# Re-print with an empty licence and doctor: the licence on file and the attending doctor stand in.
"$REPORT" -d "$db" ARR_New.rpt --param "$hosp" --param "$adm" --param "$worker" --param "" --param "" \
    --html "$dir/reprint.html" --quiet || fail "ARR_New.rpt (reprint) did not render"
has "$dir/reprint.html" "$caseno"
[ -n "$licence" ] && has "$dir/reprint.html" "$licence"

# An admission without a record prints an empty form rather than failing.
"$REPORT" -d "$db" ARR_New.rpt --param "" --param "" --param "" --param "" --param "" \
    --html "$dir/empty.html" --quiet || fail "ARR_New.rpt without an admission failed"

# The history: every logged save of the patient, with the count at the end.
saves=$("$SQL" -d "$db" -h -1 -s '|' -Q "SELECT COUNT(*) FROM ZEB..tbZEBAssessmentLog WHERE HospNum = '$hosp'")
[ "$saves" -ge 1 ] || fail "no logged save for $hosp"
"$REPORT" -d "$db" ARRTransactionReport.rpt --param "$hosp" --html "$dir/trans.html" --quiet \
    || fail "ARRTransactionReport.rpt did not render"
has "$dir/trans.html" "$caseno"
has "$dir/trans.html" "$code"
has "$dir/trans.html" "$worker"
has "$dir/trans.html" "Admission $adm"
has "$dir/trans.html" "Total: $saves save(s)"

# -S: a report on a server through ODBC (SQLite's driver stands in for the hospital's), with the
# server's log-in braced so that a ';' in it does not end it.
driver=/usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so
[ -e "$driver" ] || fail "the SQLite ODBC driver is not installed"
srv="Driver=$driver;Database=$dir/server.db"
"$SQL" -S "$srv" -Q "CREATE TABLE t (code VARCHAR(5), amount DOUBLE)" || fail "-S create"
"$SQL" -S "$srv" -Q "INSERT INTO t VALUES ('C1', 2.5), ('D', 7.25)" || fail "-S insert"
cat > "$dir/codes.rpt" <<'EOF'
[report]
title = Codes

[dataset codes]
SELECT code, amount FROM t ORDER BY code

[detail]
<p>{{code}} = {{amount}}</p>
EOF
"$REPORT" -S "$srv" -U clerk -P "se;cret" "$dir/codes.rpt" --html "$dir/codes.html" --quiet || fail "codes.rpt did not render from the server"
has "$dir/codes.html" "C1 = 2.5"
has "$dir/codes.html" "D = 7.25"
err=$("$REPORT" -S "DSN=ZebonneNoSuchDataSource" "$dir/codes.rpt" --html "$dir/none.html" 2>&1); rc=$?
[ $rc -eq 1 ] || fail "exit status $rc for a server that cannot be reached"
echo "$err" | grep -q "The hospital's server cannot be reached" || fail "unreachable server said: $err"

echo "1 passed, 0 failed"
