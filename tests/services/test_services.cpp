// The hospital components the office's screens lean on: the patient master, admissions and
// visits, the bill amounts, and the address and company searches.
#include "../ScreenSupport.h"
#include "db/Quote.h"
#include "db/embedded/Provision.h"
#include "services/BillingService.h"
#include "services/CodeSearch.h"
#include "services/PatientSearch.h"
#include "services/frmSearchListing.h"
#include "ui/ScreenHost.h"
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <functional>

namespace {

// Fixed clock shared by every store in these tests. Ages are worked out from it: 000001, born
// 11/19/1953, has had her birthday by 12/13/2026, so she reads as 73.
const QDateTime kToday(QDate(2026, 12, 13), QTime(9, 5, 0));

// The real schema and procedures with a handful of patients, visits and one bill of each kind.
class Hospital : public ::testing::Test {
protected:
    // Runs once before the first test of this suite and of the suites derived from it (Bills,
    // Searches). The search tests show real dialogs, and Qt widgets need an application object to
    // exist first.
    static void SetUpTestSuite() { zebtest::ensureApplication(); }

    // A fresh store is made for each test, because gtest builds a new fixture object every time.
    // Later suites add rows by calling this first and then running their own script.
    void SetUp() override
    {
        auto &c = store.conn();
        store.provision();
        // Set after provisioning, so every later read of the server's today, such as the age on a
        // master record, sees kToday.
        c.setClock([] { return kToday; });
        // The rows cover the edge cases the tests rely on: apostrophes in a surname and a company
        // name, a "%" inside a company name, an inactive company, and a patient with NULL birth
        // date and civil status. They also include an admission with no account, an out-patient
        // visit on an account and an ER visit with none. Quotes inside the SQL are doubled.
        store.script(QStringLiteral(R"(
INSERT INTO BUILD_FILE..tbCoReligion (ReligionID, Description) VALUES ('RC', 'ROMAN CATHOLIC')
INSERT INTO BILLING..tbCompany (CompanyID, Company, Status) VALUES ('H0001', 'MAXICARE HEALTHCARE CORPORATION', 'A'),
  ('C0002', 'O''NEIL TRADING', 'I'), ('C0003', '100% PINOY FOODS', 'A')
INSERT INTO PATIENT_DATA..tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, CivilStatus, BirthDate, BirthPlace,
  ReligionID, Occupation, HouseStreet, Barangay, ZipCode, Town, Province, TelNum, Employer, EmployerAddress, PatientStatus, SSSGSIS)
VALUES ('000001', 'VALDEZ', 'DOLORES', 'SANTIAGO', 'F', '2', '11/19/1953', 'Manila', 'RC', 'Retired', '556 Luna St.',
  'Brgy. 412', '1008', 'SAMPALOC, MANILA', 'METRO MANILA', '09369241293', 'Luna Bakery', 'Sampaloc', 'Pensioner', '03-1234567-8')
INSERT INTO PATIENT_DATA..tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, CivilStatus, BirthDate)
VALUES ('000002', 'O''BRIEN', 'JERICHO', 'ROXAS', 'M', '1', '05/22/1992'),
       ('000003', 'REYES', 'ANA', '', 'F', NULL, NULL)
INSERT INTO PATIENT_DATA..tbPatient2 (IdNum, HospNum, AdmDate, DcrDate, BillingDate, RoomID, PatientClass, AccountNum,
  ReferringDoctor, Age, NewAdmission, Remarks)
VALUES ('1001', '000001', '11/21/2026 19:00:00', '11/24/2026 19:00:00', '11/24/2026 20:30:00', 'SP-402', 'S', 'H0001',
  'DR. CRUZ', 71, 0, 'For dialysis')
INSERT INTO PATIENT_DATA..tbPatient2 (IdNum, HospNum, AdmDate, RoomID, AccountNum)
VALUES ('1002', '000002', '12/01/2026 08:00:00', 'W3-5', NULL)
INSERT INTO PATIENT_DATA..tbPatientHistory (IdNum, ChiefComplaint, AdmittingDiagnosis, AdmittingImpression, Procedures)
VALUES ('1001', 'Weakness', 'CKD stage 5', 'Uremia', 'Hemodialysis')
INSERT INTO PATIENT_DATA..tbOutPatient (IdNum, HospNum, AdmDate, DcrDate, BillingDate, AccountNum)
VALUES ('5001B', '000002', '12/02/2026 15:00:00', '12/02/2026 18:00:00', NULL, 'H0001')
INSERT INTO PATIENT_DATA..tbERMaster (IdNum, HospNum, AdmDate, DcrDate, BillingDate, AccountNum)
VALUES ('6001B', '000003', '12/05/2026 22:00:00', '12/06/2026 06:00:00', '12/06/2026 06:00:00', NULL)
)"));
    }

    // Shared handle to this test's store, in the form the services' setConnection and the
    // connection-string checks take.
    db::ConnectionPtr conn() { return store.shared(); }

    // Owns the temporary store; conn() and shared() both reach the same data.
    zebtest::TempStore store;
};

// ---- patients, admissions and visits ---------------------------------------------------------

TEST_F(Hospital, PatientMasterIsFilledFromTheMasterRecordAndClearedWhenNotFound)
{
    services::PatientSearch search;
    search.setConnection(conn());
    // A reference into the search component, so each LoadPatient below refills this same object.
    // That is what lets the later checks see whether old values are cleared.
    services::PatientMasterRecord &p = search.PatientMaster;

    // The spaces around the number must not stop the look-up.
    ASSERT_TRUE(p.LoadPatient(QStringLiteral(" 000001 ")));
    EXPECT_EQ(p.HospitalNumber, QStringLiteral("000001"));
    EXPECT_EQ(p.LastName + QLatin1Char('|') + p.FirstName + QLatin1Char('|') + p.MiddleName, QStringLiteral("VALDEZ|DOLORES|SANTIAGO"));
    EXPECT_EQ(p.Sex, QStringLiteral("F"));
    EXPECT_EQ(p.CivilStatus, QStringLiteral("2"));
    EXPECT_EQ(p.Age, QStringLiteral("73")); // on the server's today
    EXPECT_EQ(p.Religion.Description, QStringLiteral("ROMAN CATHOLIC"));
    EXPECT_EQ(p.Occupation, QStringLiteral("Retired"));
    EXPECT_EQ(p.BirthDate.date(), QDate(1953, 11, 19));
    EXPECT_EQ(p.BirthPlace, QStringLiteral("Manila"));
    EXPECT_EQ(p.Address.HouseStreet, QStringLiteral("556 Luna St."));
    EXPECT_EQ(p.Address.Barangay, QStringLiteral("Brgy. 412"));
    EXPECT_EQ(p.Address.Town, QStringLiteral("SAMPALOC, MANILA"));
    EXPECT_EQ(p.Address.Province, QStringLiteral("METRO MANILA"));
    EXPECT_EQ(p.Address.Zipcode, QStringLiteral("1008"));
    EXPECT_EQ(p.TelNumber, QStringLiteral("09369241293"));
    EXPECT_EQ(p.Employer, QStringLiteral("Luna Bakery"));
    EXPECT_EQ(p.EmployerAddress, QStringLiteral("Sampaloc"));
    EXPECT_EQ(p.patientstatus, QStringLiteral("Pensioner"));
    EXPECT_EQ(p.SSSGSIS, QStringLiteral("03-1234567-8"));

    // A patient without birth date or religion reads as empty texts, not as stale values.
    ASSERT_TRUE(p.LoadPatient(QStringLiteral("000003")));
    EXPECT_EQ(p.LastName, QStringLiteral("REYES"));
    // REYES has a NULL birth date, so no age can be worked out and the text stays empty rather
    // than keeping 73 from VALDEZ.
    EXPECT_TRUE(p.Age.isEmpty());
    EXPECT_FALSE(p.BirthDate.isValid());
    EXPECT_TRUE(p.Religion.Description.isEmpty());
    EXPECT_TRUE(p.CivilStatus.isEmpty());

    // An apostrophe in the number is only looked up, and finds nobody.
    EXPECT_FALSE(p.LoadPatient(QStringLiteral("000002' OR '1'='1")));
    EXPECT_TRUE(p.HospitalNumber.isEmpty());
    EXPECT_TRUE(p.LastName.isEmpty());
}

TEST_F(Hospital, AdmissionIsValidatedWithItsHistoryAccountAndPatient)
{
    services::PatientSearch search;
    search.setConnection(conn());
    // Const reference to the component's own admission record, so every check reads what the last
    // ValidateAdmission left there.
    const services::AdmissionRecord &a = search.Admission;

    ASSERT_TRUE(search.ValidateAdmission(QStringLiteral("1001")));
    EXPECT_EQ(a.AdmissionDate, QDateTime(QDate(2026, 11, 21), QTime(19, 0)));
    EXPECT_EQ(a.DischargeDate, QDateTime(QDate(2026, 11, 24), QTime(19, 0)));
    EXPECT_EQ(a.BillingDate, QDateTime(QDate(2026, 11, 24), QTime(20, 30)));
    EXPECT_EQ(a.Room.RoomID, QStringLiteral("SP-402"));
    EXPECT_EQ(a.History.ChiefComplaint, QStringLiteral("Weakness"));
    EXPECT_EQ(a.History.AdmittingDiagnosis, QStringLiteral("CKD stage 5"));
    EXPECT_EQ(a.History.AdmittingImpression, QStringLiteral("Uremia"));
    EXPECT_EQ(a.History.Procedures, QStringLiteral("Hemodialysis"));
    EXPECT_EQ(a.Remarks, QStringLiteral("For dialysis"));
    EXPECT_EQ(a.ReferringDoctor, QStringLiteral("DR. CRUZ"));
    EXPECT_FALSE(a.NewAdmission);
    EXPECT_EQ(a.Age, QStringLiteral("71"));
    EXPECT_EQ(a.Account.AccountNumber, QStringLiteral("H0001"));
    EXPECT_EQ(a.Account.Company, QStringLiteral("MAXICARE HEALTHCARE CORPORATION"));
    EXPECT_EQ(a.Patient.HospitalNumber, QStringLiteral("000001"));
    EXPECT_EQ(a.Patient.LastName + QLatin1Char('|') + a.Patient.FirstName + QLatin1Char('|') + a.Patient.MiddleName,
              QStringLiteral("VALDEZ|DOLORES|SANTIAGO"));

    // No account named: the patient's own account; no age recorded: the age on admission;
    // no billing date: the zero date; no history: empty texts.
    ASSERT_TRUE(search.ValidateAdmission(QStringLiteral("1002")));
    // 1002 was stored with a NULL AccountNum. The account falls back to the patient's hospital
    // number, and the company to "LAST, FIRST" built from the master record.
    EXPECT_EQ(a.Account.AccountNumber, QStringLiteral("000002"));
    EXPECT_EQ(a.Account.Company, QStringLiteral("O'BRIEN, JERICHO"));
    // No Age was stored for 1002. Born 05/22/1992 and admitted 12/01/2026, the patient has had his
    // birthday that year, so 2026 - 1992 = 34.
    EXPECT_EQ(a.Age, QStringLiteral("34"));
    EXPECT_FALSE(a.BillingDate.isValid());
    EXPECT_FALSE(a.DischargeDate.isValid());
    EXPECT_TRUE(a.History.ChiefComplaint.isEmpty());
    // The insert for 1002 left NewAdmission out, and the test expects it to read true. By
    // contrast, 1001 stored 0 and reads false.
    EXPECT_TRUE(a.NewAdmission);

    // An out-patient visit is not an admission, and a failed look-up leaves nothing behind.
    EXPECT_FALSE(search.ValidateAdmission(QStringLiteral("5001B")));
    EXPECT_TRUE(a.Room.RoomID.isEmpty());
    EXPECT_TRUE(a.Patient.HospitalNumber.isEmpty());
    EXPECT_FALSE(a.AdmissionDate.isValid());

    // OpenAdmission holds the admission to the patient named, when one is named.
    EXPECT_TRUE(search.OpenAdmission(QStringLiteral("1001"), QStringLiteral("000001")));
    EXPECT_TRUE(search.OpenAdmission(QStringLiteral("1001"), QString()));
    EXPECT_FALSE(search.OpenAdmission(QStringLiteral("1001"), QStringLiteral("000002")));
    EXPECT_FALSE(search.OpenAdmission(QStringLiteral("9999"), QString()));
}

TEST_F(Hospital, OutPatientAndEmergencyVisitsOpen)
{
    services::PatientSearch search;
    search.setConnection(conn());
    // The out-patient opener lives inside the search component's PatientClass member; it is filled
    // the same way as the admission record.
    services::OutPatientVisit &v = search.PatientClass.clsoutpatient;

    ASSERT_TRUE(v.OpenOutPatient(QStringLiteral("5001B")));
    EXPECT_EQ(v.AdmissionDate, QDateTime(QDate(2026, 12, 2), QTime(15, 0)));
    EXPECT_EQ(v.DischargeDate, QDateTime(QDate(2026, 12, 2), QTime(18, 0)));
    EXPECT_FALSE(v.BillingDate.isValid());
    EXPECT_EQ(v.Account.AccountNumber, QStringLiteral("H0001"));
    EXPECT_EQ(v.Account.Company, QStringLiteral("MAXICARE HEALTHCARE CORPORATION"));

    // An emergency visit that is only in the ER master.
    ASSERT_TRUE(v.OpenOutPatient(QStringLiteral("6001B")));
    EXPECT_EQ(v.AdmissionDate, QDateTime(QDate(2026, 12, 5), QTime(22, 0)));
    EXPECT_EQ(v.BillingDate, QDateTime(QDate(2026, 12, 6), QTime(6, 0)));
    EXPECT_EQ(v.Account.AccountNumber, QStringLiteral("000003"));
    EXPECT_EQ(v.Account.Company, QStringLiteral("REYES, ANA"));

    // 1001 is an in-patient admission with no out-patient or ER row, so opening it fails and the
    // values left by 6001B are cleared.
    EXPECT_FALSE(v.OpenOutPatient(QStringLiteral("1001")));
    EXPECT_FALSE(v.AdmissionDate.isValid());
    EXPECT_TRUE(v.Account.AccountNumber.isEmpty());
    // The trailing quote and comment marker are read as part of the number, so nothing matches.
    EXPECT_FALSE(v.OpenOutPatient(QStringLiteral("5001B'--")));
}

TEST_F(Hospital, ComponentsConnectOnlyToAReachableHospitalDatabase)
{
    // Passed to every InitConnection below and checked at the end: none of the failing calls may
    // change it.
    QString server = QStringLiteral("MTS01");
    {
        services::PatientSearch search;
        search.setConnection(conn());
        EXPECT_TRUE(search.InitConnection(conn()->connectionString(), server));
        EXPECT_TRUE(search.ValidateAdmission(QStringLiteral("1001")));
    }
    {
        // Given only the connection string, the component opens its own connection.
        services::PatientSearch search;
        // No setConnection here. The component has to open a connection itself from the text, and
        // then load a patient through it.
        EXPECT_TRUE(search.InitConnection(conn()->connectionString(), server));
        EXPECT_TRUE(search.PatientMaster.LoadPatient(QStringLiteral("000001")));
        services::BillingService billing(nullptr, nullptr);
        EXPECT_TRUE(billing.InitConnection(conn()->connectionString()));
        // The base Hospital fixture stores no bill lines, so a reachable database still gives a
        // bill of "0".
        EXPECT_EQ(billing.HospitalBill(QStringLiteral("1001")), QStringLiteral("0"));
    }
    services::PatientSearch search;
    services::BillingService billing(nullptr, nullptr);
    QTemporaryDir dir;
    // A path inside an empty temporary directory, so the store file does not exist.
    EXPECT_FALSE(search.InitConnection(dir.path() + QStringLiteral("/missing.zdb"), server));
    EXPECT_FALSE(billing.InitConnection(dir.path() + QStringLiteral("/missing.zdb")));
    // A connection text of another kind, with no store file in it; the component must refuse it.
    EXPECT_FALSE(search.InitConnection(QStringLiteral("Provider=SQLOLEDB;Data Source=HOSPITAL"), server));
    // A store that is not the hospital's (no patient master, no bills) is not reachable either.
    zebtest::TempStore empty;
    EXPECT_FALSE(search.InitConnection(empty.shared()->connectionString(), server));
    billing.setConnection(empty.shared());
    EXPECT_FALSE(billing.InitConnection(empty.shared()->connectionString()));
    EXPECT_EQ(server, QStringLiteral("MTS01"));

    services::PatientService patient;
    patient.setConnection(conn());
    // OpenConnection is only required not to throw. The patient master it holds must then load
    // from the same store.
    EXPECT_NO_THROW(patient.OpenConnection(conn()->connectionString()));
    EXPECT_TRUE(patient.clsPatientMaster.LoadPatient(QStringLiteral("000002")));
}

// ---- bill amounts ------------------------------------------------------------------------------

class Bills : public Hospital {
protected:
    void SetUp() override
    {
        // Runs the base fixture first, so admissions 1001 and 1002 and out-patient 5001B already
        // exist when the bill lines are added.
        Hospital::SetUp();
        // "SD" stands for any other credit revenue code: billing counts it with the discounts.
        store.script(QStringLiteral(R"(
INSERT INTO BUILD_FILE..tbCoRevenueCode (RevenueID, ItemName, MedicareType, DiscountGroup, DrCr) VALUES
  ('RA', 'ROOM AND BOARD', '1', 'R', 'D'), ('LB', 'LABORATORY', '3', 'P', 'D'), ('PH', 'PHARMACY', '2', 'M', 'D'),
  ('MD', 'PROFESSIONAL FEE', '5', 'F', 'D'), ('AF', 'ANESTHESIA FEE', '5', 'F', 'D'),
  ('QF', 'SOCIAL SERVICE DISCOUNT', NULL, '', 'C'), ('SD', 'SENIOR CITIZEN DISCOUNT', NULL, '', 'C')
INSERT INTO BILLING..tbBillDailyBill (IdNum, RevenueID, ItemID, Amount, DrCr) VALUES
  ('1001', 'RA', 'SP-402', 6000, 'D'), ('1001', 'LB ', 'CBC', 1500.25, 'D'), ('1001', 'LB', 'CBC', 250.25, 'C'),
  ('1001', 'PH', 'P100', 800.10, 'D'), ('1001', 'XX', NULL, 100, 'D'),
  ('1001', 'MD', 'D1', 5000, 'D'), ('1001', 'MD', 'D2', 2500, 'D'), ('1001', 'MD', 'D2', 500, 'C'),
  ('1001', 'AF', 'D3', 1200, 'D'),
  ('1001', 'QF', 'RA', 1200, 'C'), ('1001', 'QF', 'LB', 300.05, 'C'), ('1001', 'QF', ' MD', 1750, 'C'),
  ('1001', 'SD', 'PH', 160.02, 'C'), ('1001', 'SD', 'MD', 250, 'C'),
  ('1002', 'RA', 'W3-5', 1000, 'D'), ('1002', 'QF', 'RA', 1000.5, 'C'), ('1002', 'MD', 'D1', 300, 'D'), ('1002', 'QF', 'MD', 400, 'C')
INSERT INTO BILLING..tbBillOPDailyOut (IdNum, RevenueID, ItemID, Amount, DrCr) VALUES
  ('5001B', 'LB', 'CBC', 350, 'D'), ('5001B', 'QF', 'LB', 70, 'C'), ('5001B', 'MD', 'D1', 500, 'D'),
  ('1001', 'RA', 'X', 99999, 'D')
)"));
    }
};

// Discount lines are split by the code in their ItemID. QF on RA and LB, and SD on PH, come off
// the hospital bill; QF on MD (1750) and SD on MD (250) come off the fees.
TEST_F(Bills, AmountsAreChargesLessCreditsAndDiscountLinesAsBillingComputesThem)
{
    services::BillingService billing(nullptr, nullptr);
    billing.setConnection(conn());
    struct Case {
        const char *admission, *hospital, *fees;
    };
    // Amounts are compared as plain text: whole numbers without decimals, and "0" for a bill that
    // would go below zero. 1002's hospital side is 1000 - 1000.5 and its fees 300 - 400, both
    // shown as "0".
    const Case cases[] = {
        // 6000 + 1500.25 - 250.25 + 800.10 + 100 (a code billing does not list) - 1200 - 300.05 - 160.02
        {"1001", "6490.03", "6200"}, // 5000 + 2500 - 500 + 1200 - 1750 - 250
        {" 1001 ", "6490.03", "6200"},
        {"1002", "0", "0"},      // discounts beyond the charges leave nothing to pay
        {"5001B", "280", "500"}, // an out-patient bill; the in-patient lines of "1001" are not in it
        {"9999", "0", "0"},
        {"1001' OR '1'='1", "0", "0"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.admission);
        EXPECT_EQ(billing.HospitalBill(QString::fromLatin1(c.admission)), QString::fromLatin1(c.hospital));
        EXPECT_EQ(billing.MedicalFee(QString::fromLatin1(c.admission)), QString::fromLatin1(c.fees));
    }

    // The account receivable that billing recomputes holds the same two amounts.
    for (const char *admission : {"1001", "5001B"}) {
        SCOPED_TRACE(admission);
        const QString number = QString::fromLatin1(admission);
        // In-patients and out-patients are recomputed by different procedures. Each one writes
        // HospBill and ProfFee into tbparsmaster for the number it is given.
        store.conn().execute((number == QLatin1String("1001") ? QStringLiteral("Billing..sp_Pars_RecomputeInpatient '")
                                                              : QStringLiteral("Billing..sp_Pars_RecomputeOutpatient '"))
                             + number + QLatin1Char('\''));
        // db::quoted builds the string literal for the number, so the SELECT matches the row just
        // recomputed.
        db::Recordset rs =
            store.conn().open(QStringLiteral("SELECT HospBill, ProfFee FROM BILLING..tbparsmaster WHERE IdNum = ") + db::quoted(number));
        // Stops here if the recompute wrote no row, before any field is read.
        ASSERT_FALSE(rs.eof());
        // Both sides go through the same text form: the stored currency through toPlainText, the
        // service's amount as returned. A difference in rounding or grouping would show up here.
        EXPECT_EQ(rs.field("HospBill").toCurrency().toPlainText(), billing.HospitalBill(number));
        EXPECT_EQ(rs.field("ProfFee").toCurrency().toPlainText(), billing.MedicalFee(number));
    }
}

// ---- address and company searches ------------------------------------------------------------

// Plays the user at a search listing.
class ListingHost : public ui::ScreenHost {
public:
    // Acts as the user on the listing. It gets the open dialog and returns the dialog's result,
    // which then becomes showModal's return value.
    std::function<int(services::frmSearchListing &)> user;
    int shown = 0;
    // Any dialog other than a search listing fails the test and counts as rejected. The listing is
    // shown without a modal loop and waited on until active, so simulated keys reach its focused
    // widget; it is hidden once the user function returns.
    int showModal(QDialog &dialog) override
    {
        // Counted before the type check, so the tests can assert exactly how many screens were
        // opened.
        ++shown;
        auto *listing = dynamic_cast<services::frmSearchListing *>(&dialog);
        if (!listing) {
            ADD_FAILURE() << "unexpected screen " << dialog.objectName().toStdString();
            return QDialog::Rejected;
        }
        dialog.show();
        dialog.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
        const int rc = user(*listing);
        dialog.hide();
        return rc;
    }
};

// Looks the listing's widgets up by object name. A renamed widget gives nullptr, and the test then
// dereferences it.
QTableView *grid(services::frmSearchListing &d)
{
    return d.findChild<QTableView *>(QStringLiteral("grdListing"));
}
QLineEdit *box(services::frmSearchListing &d)
{
    return d.findChild<QLineEdit *>(QStringLiteral("txtSearch"));
}

// Text of column c in every result row, in the order the listing holds them.
QStringList column(services::frmSearchListing &d, int c)
{
    QStringList out;
    for (int r = 0; r < d.resultCount(); ++r) out << d.results().value(r, c).text();
    return out;
}

class Searches : public Hospital {
protected:
    void SetUp() override
    {
        Hospital::SetUp();
        // Adds the address table the code search reads, including a non-ASCII town name, which
        // must come back unchanged as the picked record.
        store.script(QStringLiteral(R"(
INSERT INTO BUILD_FILE..tbCoAddress (ZipCode, Town, Province) VALUES
  ('1008', 'SAMPALOC, MANILA', 'METRO MANILA'), ('1630', 'TAGUIG', 'METRO MANILA'), ('4000', 'SANTA ROSA', 'LAGUNA'),
  ('4027', 'BIÑAN', 'LAGUNA'), ('2000', 'SAN FERNANDO', 'PAMPANGA')
)"));
    }
};

TEST_F(Searches, AddressSearchStartsWithTheTextAndReturnsThePickedAddress)
{
    ListingHost host;
    // The host is handed to the component, so every listing it opens goes through
    // ListingHost::showModal instead of a real modal loop.
    services::CodeSearch codes(&host, nullptr);
    // Becomes the listing's window title, which the user function checks.
    codes.SearchTitle = QStringLiteral("Zebonne");
    codes.setConnection(conn());

    // Zip codes match from their start, towns and provinces anywhere; Enter on a row picks it.
    host.user = [](services::frmSearchListing &d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Zebonne"));
        EXPECT_EQ(box(d)->text(), QStringLiteral("4"));
        // "4" matches the zip codes 4000 and 4027 from their start; no town or province in the
        // table contains a "4". Down then Return picks the second row.
        EXPECT_EQ(column(d, 0), (QStringList{QStringLiteral("4000"), QStringLiteral("4027")}));
        EXPECT_TRUE(grid(d)->hasFocus());
        QTest::keyClick(grid(d), Qt::Key_Down);
        QTest::keyClick(grid(d), Qt::Key_Return);
        return d.result();
    };
    ASSERT_TRUE(codes.SearchListing(QStringLiteral("4"), 0));
    EXPECT_EQ(codes.AddressRecord.ResultCode, QStringLiteral("4027"));
    EXPECT_EQ(codes.AddressRecord.Town, QStringLiteral("BIÑAN"));
    EXPECT_EQ(codes.AddressRecord.Province, QStringLiteral("LAGUNA"));

    // Nothing found leaves the user typing; a new text with Enter searches again.
    host.user = [](services::frmSearchListing &d) {
        // "9999" matches nothing, so the listing opens empty with focus left in the text box.
        // There, "pamp" matches the province PAMPANGA regardless of letter case.
        EXPECT_EQ(d.resultCount(), 0);
        EXPECT_TRUE(box(d)->hasFocus());
        box(d)->clear();
        QTest::keyClicks(box(d), QStringLiteral("pamp"));
        QTest::keyClick(box(d), Qt::Key_Return);
        EXPECT_EQ(column(d, 0), QStringList{QStringLiteral("2000")});
        d.findChild<QPushButton *>(QStringLiteral("cmdSelect"))->click();
        return d.result();
    };
    ASSERT_TRUE(codes.SearchListing(QStringLiteral("9999"), 0));
    EXPECT_EQ(codes.AddressRecord.ResultCode, QStringLiteral("2000"));

    // Closing picks nothing; wildcards and apostrophes in the text are only text.
    host.user = [](services::frmSearchListing &d) {
        EXPECT_EQ(d.resultCount(), 0);
        // Each text is searched as typed characters. No address contains "%", "_", "[A-Z]" or a
        // quote, so every search must come back empty rather than match as a pattern or a
        // condition.
        for (const QString &t : {QStringLiteral("%"), QStringLiteral("_"), QStringLiteral("[A-Z]"), QStringLiteral("' OR ''='")}) {
            box(d)->setText(t);
            QTest::keyClick(box(d), Qt::Key_Return);
            EXPECT_EQ(d.resultCount(), 0) << t.toStdString();
        }
        d.findChild<QPushButton *>(QStringLiteral("cmdClose"))->click();
        return d.result();
    };
    // Closing returns false, and AddressRecord keeps the earlier pick, 2000. Three listings were
    // shown in all, one per SearchListing.
    EXPECT_FALSE(codes.SearchListing(QStringLiteral("%"), 0));
    EXPECT_EQ(codes.AddressRecord.ResultCode, QStringLiteral("2000"));
    EXPECT_EQ(host.shown, 3);
}

TEST_F(Searches, CompanySearchSetsTheChosenCodeAndName)
{
    ListingHost host;
    services::BillingService billing(&host, nullptr);
    billing.setConnection(conn());
    // The company search is a member of the billing component and opens its listings through the
    // same host.
    services::CompanySearch &search = billing.clsSearch;

    // An empty text lists every company, inactive ones too, by name; a double-click picks.
    host.user = [](services::frmSearchListing &d) {
        // Column 1 holds the names, sorted. O'NEIL TRADING has status 'I' and must still be
        // listed.
        EXPECT_EQ(column(d, 1), (QStringList{QStringLiteral("100% PINOY FOODS"), QStringLiteral("MAXICARE HEALTHCARE CORPORATION"),
                                             QStringLiteral("O'NEIL TRADING")}));
        QTableView *g = grid(d);
        // Row 2, column 1 is O'NEIL TRADING. The click selects that row, and the double-click on
        // the same spot picks it.
        const QRect cell = g->visualRect(g->model()->index(2, 1));
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, cell.center());
        return d.result();
    };
    ASSERT_TRUE(search.SearchCompany(QString()));
    EXPECT_EQ(search.CompanyCode, QStringLiteral("C0002"));
    EXPECT_EQ(search.CompanyName, QStringLiteral("O'NEIL TRADING"));

    // A typed code or part of a name narrows the list; "%" is a character of a name here.
    host.user = [](services::frmSearchListing &d) {
        // The opening text "0%" is matched as characters, so only "100% PINOY FOODS" contains it;
        // no code has a "%". "o'n" then finds O'NEIL by name regardless of case, and "h00" finds
        // H0001 by code.
        EXPECT_EQ(column(d, 0), QStringList{QStringLiteral("C0003")});
        box(d)->setText(QStringLiteral("o'n"));
        QTest::keyClick(box(d), Qt::Key_Return);
        EXPECT_EQ(column(d, 0), QStringList{QStringLiteral("C0002")});
        box(d)->setText(QStringLiteral("h00"));
        QTest::keyClick(box(d), Qt::Key_Return);
        EXPECT_EQ(column(d, 0), QStringList{QStringLiteral("H0001")});
        // The keypad Enter key also picks the selected row, like Return.
        QTest::keyClick(grid(d), Qt::Key_Enter);
        return d.result();
    };
    ASSERT_TRUE(search.SearchCompany(QStringLiteral("0%")));
    EXPECT_EQ(search.CompanyCode, QStringLiteral("H0001"));
    EXPECT_EQ(search.CompanyName, QStringLiteral("MAXICARE HEALTHCARE CORPORATION"));

    host.user = [](services::frmSearchListing &d) {
        // Rejected without a pick, so SearchCompany returns false and the code chosen before
        // stays.
        d.reject();
        return d.result();
    };
    EXPECT_FALSE(search.SearchCompany(QStringLiteral("MAXI")));
    EXPECT_EQ(search.CompanyCode, QStringLiteral("H0001"));
}

} // namespace

// ---- record versions, on both stores -------------------------------------------------------------

#include "services/RecordVersion.h"

namespace {

// Parameter false runs on the embedded store and true on PostgreSQL; each test gets its own store.
class RecordVersions : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override
    {
        if (GetParam()) {
            holder = std::make_unique<zebtest::TempStore>(zebtest::TempStore::OnPostgres{});
        } else {
            holder = std::make_unique<zebtest::TempStore>();
        }
        holder->provision();
        holder->conn().setClock([] { return kToday; });
        // Two employees, so a stamp can carry the name matching an employee ID, as in "BAUTISTA,
        // AMELIA" for E0002.
        holder->conn().execute(QStringLiteral("INSERT INTO BUILD_FILE..tbCoEmployee (EmployeeID, LastName, EmployeeName, DeptCode) VALUES "
                                              "('E0001', 'SANTIAGO', 'SANTIAGO, MARICEL', 'ZEB'), ('E0002', 'BAUTISTA', 'BAUTISTA, AMELIA', 'ZEB')"));
    }
    db::embedded::EmbeddedConnection &store() { return holder->conn(); }
    // Opens a separate connection to the holder's store, standing for one workstation; two of
    // these stand for two users on the same record. Each one gets the same fixed clock.
    std::shared_ptr<db::embedded::EmbeddedConnection> workstation()
    {
        auto c = std::make_shared<db::embedded::EmbeddedConnection>(holder->path());
        c->setClock([] { return kToday; });
        return c;
    }
    // A save through the claim, as a screen sends it: true when it went through.
    static bool save(db::Connection &c, services::RecordVersion &v, const QString &employee, bool commit = true)
    {
        try {
            c.beginTrans();
            v.claim(c, employee);
            if (!commit) {
                c.rollbackTrans();
                return false;
            }
            c.commitTrans();
            // Called only after a successful commit. The rolled-back save below shows that the
            // local stamp does not move without it.
            v.committed();
            return true;
        } catch (const services::RecordChanged &) {
            c.rollbackTrans();
            return false;
        }
    }
    std::unique_ptr<zebtest::TempStore> holder;
};

// Names the two instances of each test Embedded and Postgres.
INSTANTIATE_TEST_SUITE_P(Stores, RecordVersions, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool> &info) { return info.param ? "Postgres" : "Embedded"; });

TEST_P(RecordVersions, ASaveOverAnotherIsRefusedNamingItAndAnUndoneSaveChangesNothing)
{
    auto mine = workstation(), theirs = workstation();
    services::RecordVersion a, b;
    // "C2 " with a trailing space, "C2" and later "c2" are all expected to resolve to the same
    // stored record.
    a.load(*mine, QLatin1String(services::RecordVersion::SchemeClass), QStringLiteral("C2 "));
    b.load(*theirs, QLatin1String(services::RecordVersion::SchemeClass), QStringLiteral("C2"));
    // Nobody has saved C2 yet, so the loaded version is 0.
    EXPECT_EQ(a.stamp().version, 0);
    // A save undone leaves the version where it was, on the server and on the screen.
    EXPECT_FALSE(save(*theirs, b, QStringLiteral("E0002"), false));
    EXPECT_EQ(b.stamp().version, 0);
    ASSERT_TRUE(save(*theirs, b, QStringLiteral("E0002")));
    EXPECT_EQ(b.stamp().version, 1);
    EXPECT_EQ(b.stamp().employeeName, QStringLiteral("BAUTISTA, AMELIA"));
    // The first save of a record nobody saved yet is refused when someone made it meanwhile.
    mine->beginTrans();
    try {
        a.claim(*mine, QStringLiteral("E0001"));
        ADD_FAILURE() << "a save over another's went through";
    } catch (const services::RecordChanged &changed) {
        EXPECT_EQ(changed.by().version, 1);
        EXPECT_EQ(changed.by().employee, QStringLiteral("E0002"));
        EXPECT_EQ(changed.by().employeeName, QStringLiteral("BAUTISTA, AMELIA"));
        EXPECT_EQ(changed.by().when, kToday);
    }
    // The claim threw inside the open transaction, so it has to be rolled back here before the
    // connection is used again.
    mine->rollbackTrans();
    // Loaded afresh, it saves; then the other one is the one refused.
    a.load(*mine, QLatin1String(services::RecordVersion::SchemeClass), QStringLiteral("C2"));
    EXPECT_TRUE(save(*mine, a, QStringLiteral("E0001")));
    EXPECT_FALSE(save(*theirs, b, QStringLiteral("E0002")));
    // Read through the holder's own connection, a third one, to confirm that the stored version is
    // 2.
    EXPECT_EQ(
        store().open(QStringLiteral("SELECT Version FROM ZEB..tbZEBRecordVersion WHERE RecordKind = 'SCHEME' AND RecordKey = 'C2'")).field(0).toInt(),
        2);
    // The versions of a kind, read at once, hand each record its own.
    services::RecordVersions all;
    all.load(*theirs, QLatin1String(services::RecordVersion::SchemeClass));
    EXPECT_EQ(all.versionOf(QStringLiteral("c2")).stamp().version, 2);
    EXPECT_EQ(all.versionOf(QStringLiteral("C3")).stamp().version, 0);
}

} // namespace
