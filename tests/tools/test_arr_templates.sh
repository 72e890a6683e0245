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

echo "1 passed, 0 failed"
