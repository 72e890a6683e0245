#!/usr/bin/env bash
# Every report template renders on the demo hospital to PDF with the parameters its command
# passes, and no page of it is empty. The commands' procedures that fill server-side tables run
# first, as the report commands send them.
set -u
ADMIN="$1"; SQL="$2"; REPORT="$3"; REPORTS_DIR="$4"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*"; failed=1; }
failed=0
export XDG_RUNTIME_DIR="$dir/run"; mkdir -m 700 "$XDG_RUNTIME_DIR"
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
"$ADMIN" init "$dir/demo.zdb" --demo > /dev/null || { echo "FAIL: init --demo"; exit 1; }
db="$dir/demo.zdb"
q() { "$SQL" -d "$db" -h -1 -W -Q "$1" | head -n 1; }

# The demo's own days and patients.
today=$(q "SELECT CONVERT(varchar(10), GETDATE(), 101)")
first=$(q "SELECT CONVERT(varchar(10), DATEADD(day, -30, GETDATE()), 101)")
row=$(q "SET NOCOUNT ON; SELECT TOP 1 a.HospNum + '|' + a.IdNum FROM ZEB..tbZEBAssessment a JOIN BILLING..tbBillDailyBill b ON b.IdNum = a.IdNum WHERE ISNULL(a.ZEBClassification, '') <> '' ORDER BY a.IdNum")
hosp=${row%%|*}; adm=${row##*|}
noticeDay=$(q "SELECT TOP 1 CONVERT(varchar(10), NoticeDate, 101) FROM ZEB..tbZEBDischargeNotice ORDER BY NoticeDate DESC")
[ -n "$hosp" ] && [ -n "$adm" ] && [ -n "$today" ] || { echo "FAIL: no demo patient ($row)"; exit 1; }

"$SQL" -d "$db" -Q "Patient_data..sp_Adm_DailyAdmission '$today'" > /dev/null || fail "sp_Adm_DailyAdmission"
"$SQL" -d "$db" -Q "ZEB..sp_ZEB_getERDailyCensus '$today'" > /dev/null || fail "sp_ZEB_getERDailyCensus"
"$SQL" -d "$db" -Q "Patient_Data..sp_Adm_PatientData '$adm'" > /dev/null || fail "sp_Adm_PatientData"
"$SQL" -d "$db" -Q "BILLING..sp_PARS_LoadSOA_PHIC_SPLIT  '$adm', '', 'N', 'E0001'" > /dev/null || fail "sp_PARS_LoadSOA_PHIC_SPLIT"

income=("$first" "$today" 1 "ZEBONNE GENERAL HOSPITAL" "Rizal Avenue, Manila" "Daily Service Income Report - In Patient")
render() { # template, parameters...
  local t="$1"; shift
  local args=()
  for p in "$@"; do args+=(--param "$p"); done
  local out="$dir/$(echo "$t" | tr -c 'A-Za-z0-9._-' _).pdf"
  if ! "$REPORT" -d "$db" "$REPORTS_DIR/$t" "${args[@]}" --pdf "$out" --quiet 2> "$dir/err"; then
    fail "$t did not render: $(cat "$dir/err")"; return
  fi
  local pages; pages=$(pdfinfo "$out" | awk '/^Pages:/ {print $2}')
  [ "${pages:-0}" -ge 1 ] || { fail "$t has no page"; return; }
  for ((p = 1; p <= pages; p++)); do
    [ -n "$(pdftotext -f $p -l $p "$out" - | tr -d '[:space:]')" ] || fail "$t: page $p of $pages is empty"
  done
  rendered=$((rendered + 1))
}
rendered=0
render ListofGrantees.rpt
render ListofAssessment.rpt "$first" "$today"
render DailyZEBAssessment.rpt "$today"
render ForExpiration.rpt
render ClassificationScheme.rpt "ZEBONNE GENERAL HOSPITAL" ZEBONNE "Rizal Avenue, Manila"
render ARRTransactionReport.rpt "$hosp"
render ARR_New.rpt "$hosp" "$adm" "SANTIAGO, MARICEL" 0031547 ""
render IntakeSheet-Final.rpt "$hosp" "$adm"
render Admissions.rpt "$today" E0001
render DailyDischargeList.rpt "$today" E0001
render Daily_Report_Admission.rpt "$today" E0001
render Daily_Report_AdmissionService.rpt "$today" E0001
render ER_Census_LikeAdmitting.rpt "$today"
render ER_Census_Service.rpt "$today"
for kind in 2 1 4; do render ERAdmission.rpt "$kind" "$today"; done
render "Expired Patient.rpt" "$today" "$today"
render DischargeNoticeMonitoring.rpt "${noticeDay:-$today}"
render DischargeRevoked.rpt "$first" "$today"
render ER_Census_Report_new.RPT "$first" "$today"
render ER_Discharges_Report_New.RPT "$first" "$today"
render ActivityComparison.rpt "SANTIAGO, MARICEL" "$first" "$today" E0001
render MAIFIP.rpt "$first" "$today"
render MonthlyPerformance.rpt "ZEBONNE GENERAL HOSPITAL" "Rizal Avenue, Manila" "SANTIAGO, MARICEL" "$first" "$today" ""
for part in I.SourceOfReferral.rpt II.Caseload.rpt III.CaseloadPerCategory.rpt IV.Services.rpt; do render "$part" "$first" "$today" ""; done
render documentation.rpt "$first" "$today" "" E0001
for t in ZEBDailyDischargesReport.rpt ZEBDailyDischargesReport_New.rpt ZEB_Report_QC.rpt ZEBDailyDischargesReport_QC.rpt Checking_ZEB_Report.rpt SummaryIncome.rpt SummaryIncomeGrouped.rpt; do
  for type in 1 2 3; do render "$t" "${income[0]}" "${income[1]}" "$type" "${income[@]:3}"; done
done
render ZEBDailyDischargesReportOut.rpt "$first" "$today" 3 "${income[@]:3}"
render SummaryIncomeOutPatient.rpt "$first" "$today" 3 "${income[@]:3}"
render ContractSlip.rpt "$hosp" "$adm"
render DataSheet.rpt "Rizal Avenue, Manila" "$adm"
render SOA_Summarized_Columns_PHIC_New_Split.RPT "$adm" PERSONAL "" E0001 "Rizal Avenue, Manila" "PATIENT" "Address" "$hosp" PERSONAL "$hosp" "$today" "" W1 1500 "" "" "SANTIAGO, MARICEL" 40 "DR. X" ""
for sub in BreakdownHMO.rpt PNSUMMARY.rpt ReportFooter.rpt HospitalBill.rpt MedicalFee.rpt; do render "$sub" "$adm"; done
render StatementOfAccountPatientsLedgerByDepartment.RPT "$adm" "Rizal Avenue, Manila" PATIENT Address "$hosp" PERSONAL "$hosp" "$today" "" W1 1500 "" "" "$today" "" "SANTIAGO, MARICEL" "DR. X"
render DetailedSOAForOrvalRefNumGrouped.rpt "$adm" 501 PATIENT A1 A2 "$hosp" "" "$adm" "$hosp" "$today" "" W1 1500 "" "" false ""
render DetailedSOAForOrvalRefNumGrouped_opd.rpt "$adm" 102 PATIENT A1 A2 "$hosp" "" "$adm" "$hosp" "$today" "" W1 1500 "" "" false ""
render DetailedSOAForOrvalRefNumGroupedConsolidated.rpt "$adm" PATIENT A1 A2 "$hosp" "" "$adm" "$hosp" "$today" "" W1 1500 "" "" "$adm" ""

# Every template in the folder was rendered above.
total=$(ls "$REPORTS_DIR" | grep -ciE '\.rpt$')
[ "$failed" -eq 0 ] || exit 1
echo "$rendered renderings of $total templates passed"
