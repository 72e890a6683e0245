/*
 * Adds the office's demo work to an existing hospital. It calls the same stored procedures and
 * inserts into the same tables the screens use, and counts each kind of row in DemoCounts. It
 * first reads the reference codes and returns all zeros when categories, referrers or statuses are
 * empty. It then loads every in-patient and out-patient visit once and makes four passes over that
 * list: classifications with discounts, discharge notices and clearances, bill extras, and sponsor
 * fund allocations. Which visit gets what depends only on counters taken modulo small numbers, so
 * the same data and date give the same result.
 */
#include "generator/DemoCases.h"
#include "db/Quote.h"
#include <QStringList>

namespace generator {

namespace {

// Runs a one-column query and returns the first field of each row as trimmed text, in the query's
// order; an empty result gives an empty list.
QStringList column(db::Connection &conn, const QString &sql)
{
    QStringList out;
    db::Recordset rs = conn.open(sql);
    for (; !rs.eof(); rs.moveNext()) out << rs.field(0).text().trimmed();
    return out;
}

// Month and day carry no leading zeros and the year has four digits, so month 3, day 5 gives 3/5/
// followed by the year.
QString mdy(const QDate &d)
{
    return d.toString(QStringLiteral("M/d/yyyy"));
}

// Quotes each value with db::quoted and joins them with commas, so two values become the two
// quoted values with one comma between them.
QString args(const QStringList &values)
{
    QStringList q;
    for (const QString &v : values) q << db::quoted(v);
    return q.join(QLatin1Char(','));
}

} // namespace

DemoCounts addDemoCases(db::Connection &conn, const QDate &today)
{
    DemoCounts n;
    const QStringList codes = {QStringLiteral("C1"), QStringLiteral("C2"), QStringLiteral("D"),
                               QStringLiteral("C3"), QStringLiteral("B"),  QStringLiteral("A")};
    // The three category queries share one filter and one order, so index c picks the ID, name and
    // parent of the same category row.
    const QStringList categoryIds =
        column(conn, QStringLiteral("SELECT CategoryID FROM ZEB..tbZEBCaseCategory WHERE Status = 'A' ORDER BY CategoryID"));
    const QStringList categoryNames =
        column(conn, QStringLiteral("SELECT Category FROM ZEB..tbZEBCaseCategory WHERE Status = 'A' ORDER BY CategoryID"));
    const QStringList parents =
        column(conn, QStringLiteral("SELECT ParentCategoryID FROM ZEB..tbZEBCaseCategory WHERE Status = 'A' ORDER BY CategoryID"));
    const QStringList referrers = column(conn, QStringLiteral("SELECT Code FROM ZEB..tbZEBReferringParty ORDER BY Code"));
    const QStringList statuses = column(conn, QStringLiteral("SELECT Code FROM ZEB..tbZEBActive ORDER BY Code"));
    const QStringList services = column(conn, QStringLiteral("SELECT Code FROM ZEB..tbZEBServiceCategory WHERE ParentCode <> '0' ORDER BY Code"));
    // Services and sponsors may still be empty; the code below checks them where they are used.
    if (categoryIds.isEmpty() || referrers.isEmpty() || statuses.isEmpty()) return n; // no reference data: nothing to classify against

    // Admissions in number order; service patients are the office's work.
    struct Visit {
        QString id, hosp, cls;
        QDate adm;
        bool current;
    };
    std::vector<Visit> visits;
    db::Recordset rs =
        conn.open(QStringLiteral("SELECT IdNum, HospNum, PatientClass, AdmDate, DcrDate FROM PATIENT_DATA..tbPatient2 "
                                 "UNION ALL SELECT IdNum, HospNum, PatientType, AdmDate, DcrDate FROM PATIENT_DATA..tbOutPatient ORDER BY 1"));
    // Visit.current is true when DcrDate is null, that is, when the admission has no discharge
    // yet; ORDER BY 1 sorts both tables together by IdNum.
    for (; !rs.eof(); rs.moveNext())
        visits.push_back(Visit{rs.field(0).text(), rs.field(1).text(), rs.field(2).text(), rs.field(3).toDateTime().date(), rs.field(4).isNull()});

    // k counts every visit, skipped or not, so a visit's choices depend on its place in the whole
    // list; caseNo counts only the cases saved.
    int k = 0, caseNo = 0;
    QStringList classifiedPatients;
    for (const Visit &v : visits) {
        ++k;
        // Only class "S" visits are classified, every third visit by position is skipped, and each
        // hospital number is classified at most once, at its first eligible visit.
        if (v.cls != QLatin1String("S") || k % 3 == 0 || classifiedPatients.contains(v.hosp))
            continue; // pay patients and a third of the service patients stay unclassified
        classifiedPatients << v.hosp;
        // c is k modulo the number of active categories; value() gives an empty string if the name
        // or parent list is shorter than the ID list.
        const int c = k % categoryIds.size();
        const QDate from = v.adm;
        // The classification runs to the last day of the admission year, and it counts as expired
        // below when that day is before today.
        const QDate until = QDate(from.year(), 12, 31);
        // Two service codes, each followed by '|': with 10 codes and k = 4 they are services[4]
        // and services[28 % 10 = 8]; the list is empty when there are no codes.
        const QString serviceList = services.isEmpty()
                                        ? QString()
                                        : services[k % services.size()] + QLatin1Char('|') + services[(k * 7) % services.size()] + QLatin1Char('|');
        // Two-digit year, a dash, then a four-digit running number: a year ending in 07 and the
        // third case give 07-0003.
        const QString caseNumber = QStringLiteral("%1-%2").arg(from.year() % 100, 2, 10, QLatin1Char('0')).arg(++caseNo, 4, 10, QLatin1Char('0'));
        conn.execute(QStringLiteral("ZEB..sp_ZEB_SaveAssessment_NEW")
                     + args({v.hosp,
                             v.id,
                             caseNumber,
                             codes[k % codes.size()],
                             categoryNames.value(c),
                             categoryIds[c],
                             QStringLiteral("Interviewed the patient and the family on %1.").arg(from.toString(QStringLiteral("MM/dd/yyyy"))),
                             mdy(from),
                             mdy(until),
                             QStringLiteral("E0001"),
                             QStringLiteral("E0001"),
                             k % 7 == 0 ? QStringLiteral("1") : QString(),
                             QString(),
                             QString(),
                             QStringLiteral("0"),
                             QString(),
                             parents.value(c),
                             categoryIds[c],
                             referrers[k % referrers.size()],
                             QStringLiteral("Y"),
                             statuses[k % statuses.size()],
                             serviceList}));
        ++n.classified;
        // An expired case gets no discount. Of the rest, only ids not ending in B whose running
        // classified count is even get the two billing calls, in this order.
        if (until < today) {
            ++n.expired;
        } else if (!v.id.endsWith(QLatin1Char('B')) && n.classified % 2 == 0) {
            // The discount screen's computation, kept on the bill as the office's "QF" lines.
            conn.execute(QStringLiteral("Billing..sp_Billing_Get_ActualCharges_ForDiscount '%1','',3,1").arg(db::escaped(v.id)));
            conn.open(QStringLiteral("BILLING..sp_Billing_Load_DummyDiscountTable 'QF','1',1"));
            ++n.discounted;
        }
    }

    // Current in-patients: some have a discharge notice; some of those the office has cleared.
    int notice = 0;
    for (const Visit &v : visits) {
        if (!v.current || v.id.endsWith(QLatin1Char('B'))) continue;
        // Every second current in-patient gets a notice dated yesterday at 15:00, and every second
        // one of those (notice 4, 8, ...) is also cleared.
        if (++notice % 2 != 0) continue;
        conn.execute(QStringLiteral("INSERT INTO ZEB..tbZEBDischargeNotice (IdNum, HospNum, NoticeDate, OrderedDate, DischargeNurse, Remarks) "
                                    "VALUES (%1, %2, %3, %3, 'RN. DE LEON', 'May go home')")
                         .arg(db::quoted(v.id), db::quoted(v.hosp),
                              db::quoted(today.addDays(-1).toString(QStringLiteral("MM/dd/yyyy")) + QStringLiteral(" 15:00"))));
        ++n.notices;
        if (notice % 4 == 0) {
            conn.execute(QStringLiteral("ZEB..sp_ZEB_ClearPatientForDischarge ")
                         + args({v.id, QStringLiteral("E0002"), QStringLiteral("Cleared; family to settle the counterpart.")}));
            ++n.cleared;
        }
    }

    // Billing: Medicare shares, special arrangements and sponsor charges on some bills.
    const QStringList sponsors =
        column(conn, QStringLiteral("SELECT CDFAccountNum + '|' + CompanyID FROM BILLING..tbCDFAccount WHERE Status = 'A' ORDER BY 1"));
    // b counts every visit, the skipped B ids included, so one bill can get several extras: b = 12
    // gets the Medicare shares and a sponsor charge, and b = 36 gets all three.
    int b = 0;
    for (const Visit &v : visits) {
        ++b;
        if (v.id.endsWith(QLatin1Char('B'))) continue;
        if (b % 4 == 0) {
            conn.execute(QStringLiteral("INSERT INTO BILLING..tbBillMedicareShare (IdNum, MedicareType, RevenueID, Amount, ClaimNum, UserID) "
                                        "VALUES (%1, '1', 'RA', 3500, %2, 'E0003'), (%1, '2', 'MD', 2500, %2, 'E0003')")
                             .arg(db::quoted(v.id), db::quoted(QStringLiteral("PHIC-") + v.id)));
            ++n.medicare;
        }
        if (b % 9 == 0) {
            conn.execute(QStringLiteral("INSERT INTO BILLING..tbBillSpecialArrangement (IdNum, HospNum, IsSpecial, NC, Remarks, UserID) "
                                        "VALUES (%1, %2, 1, 5000, 'Negotiated counterpart approved by the chief of the office', 'E0002')")
                             .arg(db::quoted(v.id), db::quoted(v.hosp)));
            ++n.special;
        }
        if (!sponsors.isEmpty() && b % 6 == 0) {
            // Each sponsor entry is an account and a company joined by '|'; split gives them back,
            // and value() yields empty text if either is missing.
            const QStringList s = sponsors[b % sponsors.size()].split(QLatin1Char('|'));
            conn.execute(
                QStringLiteral(
                    "INSERT INTO BILLING..tbCDFTransaction (CDFAccountNum, CompanyID, HospNum, IdNum, RevenueID, Description, Amount, UserID) "
                    "VALUES (%1, %2, %3, %4, 'PH', 'Medicines charged to the sponsor', 1250, 'E0001')")
                    .arg(db::quoted(s.value(0)), db::quoted(s.value(1)), db::quoted(v.hosp), db::quoted(v.id)));
            ++n.sponsored;
        }
    }

    // Sponsors' funds allocated to some current admissions, valid for three months from today:
    // their records show the blinking fund button and the allocation entry.
    int current = 0;
    for (const Visit &v : visits) {
        // The counter advances only for current in-patients, and only when there are sponsors; the
        // 1st, 5th, 9th... of them get an allocation.
        if (sponsors.isEmpty() || !v.current || v.id.endsWith(QLatin1Char('B')) || ++current % 4 != 1) continue;
        const QStringList s = sponsors[current % sponsors.size()].split(QLatin1Char('|'));
        // The amount is 5000 times (1 + current mod 5): current 1 gives 10000, 5 gives 5000 and 9
        // gives 25000. The reference is GL- plus four digits, such as GL-0001.
        conn.execute(QStringLiteral("INSERT INTO BILLING..tbCDFAllocation (CDFAccountNum, CompanyID, HospNum, IdNum, RefNum, Amount, TransDate, "
                                    "Validity, Status, UserID) VALUES (%1, %2, %3, %4, %5, %6, %7, %8, 'A', 'E0002')")
                         .arg(db::quoted(s.value(0)), db::quoted(s.value(1)), db::quoted(v.hosp), db::quoted(v.id),
                              db::quoted(QStringLiteral("GL-%1").arg(current, 4, 10, QLatin1Char('0'))), QString::number(5000 * (1 + current % 5)),
                              db::quoted(today.toString(QStringLiteral("MM/dd/yyyy"))),
                              db::quoted(today.addMonths(3).toString(QStringLiteral("MM/dd/yyyy")))));
        ++n.allocated;
    }
    return n;
}

} // namespace generator
