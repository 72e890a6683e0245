/*
 * Reads admissions, out-patient and emergency visits and the patient master from the hospital's
 * database through one shared connection. PatientSearch::InitConnection or
 * PatientService::OpenConnection gets that connection through reach, which reuses an open one or
 * opens another, and proves it by reading the patient master. PatientSearch::setConnection then
 * hands the same connection to the master record and the out-patient visit. Each lookup clears its
 * result members, runs one query (one per table for visits) and fills the members from the first
 * row through the text and dateTime helpers. It returns false when no row comes back.
 */
#include "services/PatientSearch.h"
#include "db/Quote.h"

namespace services {

namespace {

// Every lookup goes through this, so a lookup made before a connection was set, or after it
// closed, throws DbError (ConnectionClosed) to its caller instead of querying.
db::Connection &connected(const db::ConnectionPtr &conn)
{
    if (!conn || !conn->isOpen())
        throw db::DbError(db::err::ConnectionClosed, QStringLiteral("The patient component is not connected to the hospital's database."));
    return *conn;
}

// Every text value is trimmed, so a field holding only spaces reads as empty; the emptiness tests
// in accountOf and in OpenAdmission's age fallback rely on that.
QString text(const db::Recordset &rs, const QString &name)
{
    return rs.field(name).text().trimmed();
}

QDateTime dateTime(const db::Recordset &rs, const QString &name)
{
    return rs.field(name).toDateTime(); // invalid (the zero date) when the server has none
}

// The account a visit is charged to: the company named on the admission, or, when none is
// named, the patient's own account, whose code is the hospital number. Billing names the
// patient's own account after the patient, so the office sees the same name on both screens.
AccountInfo accountOf(const db::Recordset &rs)
{
    AccountInfo a;
    a.AccountNumber = text(rs, QStringLiteral("AccountNum"));
    const QString hospNum = text(rs, QStringLiteral("HospNum"));
    // A blank AccountNum falls back to the hospital number: AccountNum '' with HospNum 'H123'
    // gives account 'H123'.
    if (a.AccountNumber.isEmpty()) a.AccountNumber = hospNum;
    a.Company = text(rs, QStringLiteral("Company"));
    // The patient's name goes into Company only when no company row joined and the account is the
    // patient's own, compared ignoring case, so 'h123' matches 'H123'. A company account whose
    // company row is missing keeps an empty Company.
    if (a.Company.isEmpty() && a.AccountNumber.compare(hospNum, Qt::CaseInsensitive) == 0) {
        const QString last = text(rs, QStringLiteral("LastName"));
        const QString first = text(rs, QStringLiteral("FirstName"));
        // With one name part the comma still shows: last name 'CRUZ' with no first name gives
        // 'CRUZ, '. With neither name, Company stays empty.
        if (!last.isEmpty() || !first.isEmpty()) a.Company = last + QStringLiteral(", ") + first;
    }
    return a;
}

// Reaching the hospital's database means reading its patient master, not only opening a file.
void probe(db::Connection &conn)
{
    // The row read is never looked at, so an empty master still counts as reached; only a failing
    // query makes reach fail.
    conn.open(QStringLiteral("SELECT TOP 1 HospNum FROM PATIENT_DATA..tbMaster"));
}

// Uses the connection already given when it is the one named, else opens the named one.
db::ConnectionPtr reach(const db::ConnectionPtr &given, const QString &connectionString)
{
    // The given connection is reused when it is open and either the string passed is blank or it
    // matches the connection's own exactly. An open connection to a different string is left as it
    // is, and a new one is opened.
    if (given && given->isOpen() && (connectionString.trimmed().isEmpty() || given->connectionString() == connectionString)) {
        probe(*given);
        return given;
    }
    // A new connection is probed before it is returned, so no caller receives one that cannot read
    // the patient master.
    db::ConnectionPtr conn = db::openConnection(connectionString);
    probe(*conn);
    return conn;
}

// All joins are LEFT JOINs, so an admission lacking a master, history or company row still returns
// its row, with those columns empty.
QString admissionQuery(const QString &admissionNumber, const QString &hospitalNumber)
{
    QString sql = QStringLiteral("SELECT a.IdNum, a.HospNum, a.AdmDate, a.DcrDate, a.BillingDate, a.RoomID, a.ReferringDoctor, a.Remarks, "
                                 "a.NewAdmission, a.Age, PATIENT_DATA.dbo.Compute_Age(m.BirthDate, a.AdmDate) AS AgeAtAdmission, "
                                 "a.AccountNum, c.Company, m.LastName, m.FirstName, m.MiddleName, "
                                 "h.ChiefComplaint, h.AdmittingDiagnosis, h.Procedures, h.AdmittingImpression "
                                 "FROM PATIENT_DATA..tbPatient2 a "
                                 "LEFT JOIN PATIENT_DATA..tbMaster m ON m.HospNum = a.HospNum "
                                 "LEFT JOIN PATIENT_DATA..tbPatientHistory h ON h.IdNum = a.IdNum "
                                 "LEFT JOIN BILLING..tbCompany c ON c.CompanyID = a.AccountNum "
                                 "WHERE a.IdNum = '%1'")
                      .arg(db::escaped(admissionNumber.trimmed()));
    // A blank hospital number matches on the admission number alone. A given one must also match,
    // so an admission under another patient returns no row.
    if (!hospitalNumber.trimmed().isEmpty()) sql += QStringLiteral(" AND a.HospNum = '%1'").arg(db::escaped(hospitalNumber.trimmed()));
    return sql;
}

} // namespace

// ---- the patient master ----------------------------------------------------------------------

bool PatientMasterRecord::LoadPatient(const QString &hospitalNumber)
{
    *this = PatientMasterRecord(m_conn);
    // The server works out Age from the birth date to today. A religion ID with no match gives an
    // empty Religion through ISNULL.
    const db::Recordset rs = connected(m_conn).open(
        QStringLiteral("SELECT m.HospNum, m.LastName, m.FirstName, m.MiddleName, m.Sex, m.CivilStatus, m.BirthDate, m.BirthPlace, "
                       "ISNULL(r.Description, '') AS Religion, m.Occupation, m.HouseStreet, m.Barangay, m.Town, m.Province, m.ZipCode, "
                       "m.TelNum, m.Employer, m.EmployerAddress, m.PatientStatus, m.SSSGSIS, "
                       "PATIENT_DATA.dbo.Compute_Age(m.BirthDate, GETDATE()) AS Age "
                       "FROM PATIENT_DATA..tbMaster m "
                       "LEFT JOIN BUILD_FILE..tbCoReligion r ON r.ReligionID = m.ReligionID "
                       "WHERE m.HospNum = '%1'")
            .arg(db::escaped(hospitalNumber.trimmed())));
    // With no row the record stays as reset above: empty, with its connection kept.
    if (rs.eof()) return false;

    HospitalNumber = text(rs, QStringLiteral("HospNum"));
    LastName = text(rs, QStringLiteral("LastName"));
    FirstName = text(rs, QStringLiteral("FirstName"));
    MiddleName = text(rs, QStringLiteral("MiddleName"));
    // Sex is upper-cased, so a lower-case stored value compares like an upper-case one.
    Sex = text(rs, QStringLiteral("Sex")).toUpper();
    CivilStatus = text(rs, QStringLiteral("CivilStatus"));
    Age = text(rs, QStringLiteral("Age"));
    Religion.Description = text(rs, QStringLiteral("Religion"));
    Occupation = text(rs, QStringLiteral("Occupation"));
    BirthDate = dateTime(rs, QStringLiteral("BirthDate"));
    BirthPlace = text(rs, QStringLiteral("BirthPlace"));
    Address.HouseStreet = text(rs, QStringLiteral("HouseStreet"));
    Address.Barangay = text(rs, QStringLiteral("Barangay"));
    Address.Town = text(rs, QStringLiteral("Town"));
    Address.Province = text(rs, QStringLiteral("Province"));
    Address.Zipcode = text(rs, QStringLiteral("ZipCode"));
    TelNumber = text(rs, QStringLiteral("TelNum"));
    Employer = text(rs, QStringLiteral("Employer"));
    EmployerAddress = text(rs, QStringLiteral("EmployerAddress"));
    patientstatus = text(rs, QStringLiteral("PatientStatus"));
    SSSGSIS = text(rs, QStringLiteral("SSSGSIS"));
    return true;
}

// ---- out-patient and emergency visits --------------------------------------------------------

bool OutPatientVisit::OpenOutPatient(const QString &admissionNumber)
{
    // The results are cleared first, so a visit that is not found leaves no dates or account from
    // the previous lookup.
    AdmissionDate = DischargeDate = BillingDate = QDateTime();
    Account = AccountInfo();
    db::Connection &conn = connected(m_conn);
    const QString number = db::escaped(admissionNumber.trimmed());
    // An emergency visit that never went through the out-patient desk is only in the ER master.
    const QString tables[] = {QStringLiteral("PATIENT_DATA..tbOutPatient"), QStringLiteral("PATIENT_DATA..tbERMaster")};
    // The out-patient table is tried first and the first table with a row wins, so a visit present
    // in both is read from tbOutPatient.
    for (const QString &table : tables) {
        const db::Recordset rs = conn.open(
            QStringLiteral("SELECT v.IdNum, v.HospNum, v.AdmDate, v.DcrDate, v.BillingDate, v.AccountNum, c.Company, m.LastName, m.FirstName "
                           "FROM %1 v "
                           "LEFT JOIN PATIENT_DATA..tbMaster m ON m.HospNum = v.HospNum "
                           "LEFT JOIN BILLING..tbCompany c ON c.CompanyID = v.AccountNum "
                           "WHERE v.IdNum = '%2'")
                .arg(table, number));
        if (rs.eof()) continue;
        AdmissionDate = dateTime(rs, QStringLiteral("AdmDate"));
        DischargeDate = dateTime(rs, QStringLiteral("DcrDate"));
        BillingDate = dateTime(rs, QStringLiteral("BillingDate"));
        Account = accountOf(rs);
        return true;
    }
    return false;
}

// ---- the patient search component ------------------------------------------------------------

bool PatientSearch::InitConnection(const QString &connectionString, QString &serverName)
{
    Q_UNUSED(serverName); // the embedded server and the hospital's server need no name of their own here
    try {
        // A DbError from opening or probing becomes false, and setConnection is not reached, so
        // the earlier connection stays in place.
        setConnection(reach(m_conn, connectionString));
        return true;
    } catch (const db::DbError &) {
        return false;
    }
}

void PatientSearch::setConnection(db::ConnectionPtr conn)
{
    // The component, its master record and its out-patient visit share one connection. It is
    // copied twice and moved into the last, so the parameter is spent only after the copies.
    m_conn = conn;
    PatientMaster.setConnection(conn);
    PatientClass.clsoutpatient.setConnection(std::move(conn));
}

bool PatientSearch::ValidateAdmission(const QString &admissionNumber)
{
    // Validation is an admission lookup with no hospital number, so a successful one also fills
    // Admission.
    return OpenAdmission(admissionNumber, QString());
}

bool PatientSearch::OpenAdmission(const QString &admissionNumber, const QString &hospitalNumber)
{
    // Admission is cleared first and assigned whole only after every field is read. A lookup that
    // finds nothing leaves it empty rather than holding part of an earlier admission.
    Admission = AdmissionRecord();
    const db::Recordset rs = connected(m_conn).open(admissionQuery(admissionNumber, hospitalNumber));
    if (rs.eof()) return false;

    AdmissionRecord a;
    a.AdmissionDate = dateTime(rs, QStringLiteral("AdmDate"));
    a.Room.RoomID = text(rs, QStringLiteral("RoomID"));
    a.History.ChiefComplaint = text(rs, QStringLiteral("ChiefComplaint"));
    a.History.AdmittingDiagnosis = text(rs, QStringLiteral("AdmittingDiagnosis"));
    a.History.Procedures = text(rs, QStringLiteral("Procedures"));
    a.History.AdmittingImpression = text(rs, QStringLiteral("AdmittingImpression"));
    a.Remarks = text(rs, QStringLiteral("Remarks"));
    a.ReferringDoctor = text(rs, QStringLiteral("ReferringDoctor"));
    a.NewAdmission = rs.field(QStringLiteral("NewAdmission")).toBool();
    // Admitting records the age on the admission; older admissions lack it, and then the age
    // on the day of admission is worked out from the birth date.
    a.Age = text(rs, QStringLiteral("Age"));
    if (a.Age.isEmpty()) a.Age = text(rs, QStringLiteral("AgeAtAdmission"));
    a.Account = accountOf(rs);
    a.DischargeDate = dateTime(rs, QStringLiteral("DcrDate"));
    a.BillingDate = dateTime(rs, QStringLiteral("BillingDate"));
    a.Patient.HospitalNumber = text(rs, QStringLiteral("HospNum"));
    a.Patient.LastName = text(rs, QStringLiteral("LastName"));
    a.Patient.FirstName = text(rs, QStringLiteral("FirstName"));
    a.Patient.MiddleName = text(rs, QStringLiteral("MiddleName"));
    Admission = a;
    return true;
}

// ---- the patient component -------------------------------------------------------------------

void PatientService::OpenConnection(const QString &connectionString)
{
    // Unlike InitConnection, this does not catch a failure: the DbError reaches the caller and
    // m_conn keeps its earlier value. Only the master record receives the connection; clsAdmission
    // is a plain record.
    m_conn = reach(m_conn, connectionString);
    clsPatientMaster.setConnection(m_conn);
}

} // namespace services
