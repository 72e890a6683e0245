#include "generator/HospitalGenerator.h"
#include "db/DbError.h"
#include "db/embedded/Convert.h"
#include "db/embedded/Engine.h"
#include <array>
#include <cstdio>
#include <sqlite3.h>
#include <string>
#include <vector>

namespace generator {

namespace {

using db::embedded::isoFromMsecs;
using db::embedded::kMsPerDay;
using db::embedded::msecsFromCivil;

// A small, fast generator with a fixed sequence for a given seed (splitmix64).
class Random {
public:
    // The state is the only member; each next() first adds a fixed constant to it, so the seed
    // alone fixes the whole sequence.
    explicit Random(std::uint64_t seed) : m_s(seed) {}
    std::uint64_t next()
    {
        // The two multiply-and-shift rounds mix the advanced state; changing any constant changes
        // every generated row for a given seed.
        std::uint64_t z = (m_s += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    // below(n) is next() modulo n, so it falls in 0..n-1 and n must be positive. between is
    // inclusive: between(1, 14) is 1 + below(14), that is, 1 to 14.
    int below(int n) { return int(next() % std::uint64_t(n)); }
    int between(int lo, int hi) { return lo + below(hi - lo + 1); }
    // chance(48) is true for 48 of the 100 values that below(100) can take.
    bool chance(int percent) { return below(100) < percent; }
    template <typename T, std::size_t N>
    const T &pick(const std::array<T, N> &a)
    {
        // Each pick uses exactly one draw, uniformly over all N entries.
        return a[std::size_t(below(int(N)))];
    }

private:
    std::uint64_t m_s;
};

// The entries are string literals, so they outlive every statement they are bound to with
// SQLITE_STATIC; the last names are also used as middle names.
const std::array<const char *, 64> kLast = {
    "DELA CRUZ", "SANTOS", "REYES",   "GARCIA",  "MENDOZA",   "TORRES",    "TOMAS",    "ANDRADA",    "CASTILLO", "FLORES",    "VILLANUEVA",
    "RAMOS",     "CASTRO", "RIVERA",  "AQUINO",  "NAVARRO",   "SALAZAR",   "MERCADO",  "AGUILAR",    "BAUTISTA", "DE LEON",   "PASCUAL",
    "GONZALES",  "LOPEZ",  "MARQUEZ", "SORIANO", "VALDEZ",    "DOMINGO",   "SANTIAGO", "CRUZ",       "PEÑA",     "MUÑOZ",     "NIÑO",
    "O'BRIEN",   "DIZON",  "MANALO",  "SAMSON",  "CORPUZ",    "LACSON",    "MACARAEG", "DIMAGIBA",   "ESPIRITU", "FERNANDEZ", "GUEVARRA",
    "HERNANDEZ", "IBARRA", "JIMENEZ", "LIWANAG", "MAGSAYSAY", "NATIVIDAD", "OCAMPO",   "PANGANIBAN", "QUIZON",   "ROXAS",     "SISON",
    "TAN",       "UY",     "VELASCO", "YAP",     "ZAMORA",    "ABAD",      "BALTAZAR", "CABRERA",    "DAVID"};
const std::array<const char *, 40> kMale = {"JUAN",      "JOSE",     "PEDRO",    "ANTONIO",      "RAMON",    "EDUARDO",  "RICARDO",  "MIGUEL",
                                            "ANDRES",    "CARLOS",   "DANILO",   "ERNESTO",      "FERNANDO", "GABRIEL",  "HERMINIO", "ISIDRO",
                                            "JERICHO",   "KENNETH",  "LEONARDO", "MARK ANTHONY", "NOEL",     "OSCAR",    "PAOLO",    "QUIRINO",
                                            "ROMMEL",    "SANTIAGO", "TEODORO",  "ULYSSES",      "VICENTE",  "WILFREDO", "ANGELO",   "BENJIE",
                                            "CHRISTIAN", "DENNIS",   "EMMANUEL", "FRANCIS",      "GERALD",   "HAROLD",   "IVAN",     "JOMAR"};
const std::array<const char *, 40> kFemale = {"MARIA",    "ANA",      "ROSARIO",  "LUZ",        "TERESA",    "ELENA",    "CORAZON",   "GLORIA",
                                              "JOSEFINA", "LOURDES",  "AMELIA",   "BEATRIZ",    "CARMELITA", "DOLORES",  "ESPERANZA", "FE",
                                              "GRACE",    "HAYDEE",   "IMELDA",   "JOCELYN",    "KRISTINE",  "LIZA",     "MARICEL",   "NENITA",
                                              "OFELIA",   "PRECIOSA", "REMEDIOS", "SHIRLEY",    "TRINIDAD",  "VIRGINIA", "ANGELICA",  "BERNADETTE",
                                              "CHERRY",   "DIVINA",   "EDNA",     "FLORDELIZA", "GINA",      "HAZEL",    "IRENE",     "JENNIFER"};
struct Place {
    const char *barangay, *town, *province, *zip;
};
const std::array<Place, 16> kPlaces = {{{"Brgy. 105, Tondo", "Manila", "Metro Manila", "1012"},
                                        {"Brgy. 412, Sampaloc", "Manila", "Metro Manila", "1008"},
                                        {"Brgy. 701, Malate", "Manila", "Metro Manila", "1004"},
                                        {"Commonwealth", "Quezon City", "Metro Manila", "1121"},
                                        {"Bagong Silangan", "Quezon City", "Metro Manila", "1119"},
                                        {"Bagong Barrio", "Caloocan", "Metro Manila", "1400"},
                                        {"Rosario", "Pasig", "Metro Manila", "1609"},
                                        {"Concepcion Uno", "Marikina", "Metro Manila", "1807"},
                                        {"Pio del Pilar", "Makati", "Metro Manila", "1230"},
                                        {"Western Bicutan", "Taguig", "Metro Manila", "1630"},
                                        {"Malinta", "Valenzuela", "Metro Manila", "1440"},
                                        {"San Roque", "Antipolo", "Rizal", "1870"},
                                        {"Molino III", "Bacoor", "Cavite", "4102"},
                                        {"San Antonio", "San Pedro", "Laguna", "4023"},
                                        {"Malhacan", "Meycauayan", "Bulacan", "3020"},
                                        {"Tangos", "Navotas", "Metro Manila", "1485"}}};
const std::array<const char *, 12> kStreets = {"Rizal St.",    "Mabini St.", "Bonifacio Ave.", "Luna St.",       "Del Pilar St.", "Aguinaldo St.",
                                               "Quezon Blvd.", "Burgos St.", "Jacinto St.",    "Magsaysay Ave.", "Osmeña St.",    "Roxas Blvd."};
const std::array<const char *, 12> kOccupations = {"Vendor",    "Tricycle Driver", "Housewife",      "Construction Worker",
                                                   "Student",   "Farmer",          "Security Guard", "Sales Clerk",
                                                   "Fisherman", "Unemployed",      "Laundrywoman",   "Retired"};
const std::array<const char *, 6> kCodes = {"A", "B", "C1", "C2", "C3", "D"};

// The lines a bill is made of: revenue code, item, description, lowest and highest price.
struct Charge {
    const char *revenue, *item, *description;
    int low, high;
};
// Entry 0 is the ward line that each in-patient bill starts with. The revenue codes PH and RA
// change the quantity rule below, and low and high are whole units that are turned into cents when
// a price is drawn.
const std::array<Charge, 30> kCharges = {{{"RA", "RM-WARD", "Ward accommodation", 450, 900},
                                          {"XS", "XS-001", "Syringe 3cc", 8, 15},
                                          {"CU", "CU-010", "Urinary catheter", 120, 250},
                                          {"UU", "UU-002", "Underpad", 25, 40},
                                          {"RU", "RU-004", "IV set", 90, 160},
                                          {"CS", "CS-021", "Sterile gloves", 18, 30},
                                          {"KS", "KS-003", "Delivery kit", 850, 1500},
                                          {"OS", "OS-007", "Suture silk 2-0", 140, 260},
                                          {"RN", "RN-101", "Nursing care", 150, 300},
                                          {"PH", "PH-220", "Paracetamol 500 mg tab", 2, 6},
                                          {"RM", "RM-015", "Cefuroxime 750 mg vial", 180, 380},
                                          {"XD", "XD-003", "Dextrose 5% 1 L", 95, 150},
                                          {"CN", "CN-009", "Omeprazole 40 mg vial", 160, 320},
                                          {"UM", "UM-004", "Insulin 100 IU/mL", 450, 800},
                                          {"LB", "LB-CBC", "Complete blood count", 180, 300},
                                          {"PA", "PA-012", "Tracheostomy care", 300, 600},
                                          {"NU", "NU-003", "Thyroid scan", 2500, 4500},
                                          {"NE", "NE-001", "EEG", 1800, 3000},
                                          {"XR", "XR-CXR", "Chest x-ray PA", 300, 500},
                                          {"CT", "CT-HEAD", "CT scan, head, plain", 3500, 6000},
                                          {"UL", "UL-001", "Extracorporeal shockwave lithotripsy", 15000, 30000},
                                          {"HS", "HS-ECG", "12-lead ECG", 250, 450},
                                          {"PT", "PT-010", "Physical therapy session", 400, 700},
                                          {"DI", "DI-001", "Hemodialysis session", 2500, 4000},
                                          {"OR", "OR-MIN", "Operating room, minor", 2500, 5000},
                                          {"MD", "MD-ATT", "Attending physician's fee", 1500, 6000},
                                          {"LB", "LB-UA", "Urinalysis", 80, 150},
                                          {"PH", "PH-310", "Amoxicillin 500 mg cap", 5, 12},
                                          {"LB", "LB-FBS", "Fasting blood sugar", 120, 200},
                                          {"US", "US-WAB", "Ultrasound, whole abdomen", 1500, 2800}}};

// Wraps one prepared INSERT that runs once per row: bind every parameter, then call run(), which
// steps and resets. A reset keeps the previous bindings, so each column must be bound to a value
// or to null for every row, or it repeats the last row's value. SQLITE_PREPARE_PERSISTENT suits a
// statement reused for every row, and a failed prepare throws DbError 50000 with SQLite's message.
class Inserter {
public:
    Inserter(sqlite3 *db, const char *sql) : m_db(db)
    {
        if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &m_st, nullptr) != SQLITE_OK)
            throw db::DbError(50000, QStringLiteral("Generator: %1").arg(QString::fromUtf8(sqlite3_errmsg(db))));
    }
    ~Inserter() { sqlite3_finalize(m_st); }
    Inserter &text(int i, const std::string &s)
    {
        // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because the strings passed
        // here are often temporaries that are gone before run().
        sqlite3_bind_text(m_st, i, s.data(), int(s.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Inserter &text(int i, const char *s)
    {
        // SQLITE_STATIC keeps only the pointer, so s must stay valid until run(); the callers pass
        // literals and the constant tables.
        sqlite3_bind_text(m_st, i, s, -1, SQLITE_STATIC);
        return *this;
    }
    Inserter &null(int i)
    {
        sqlite3_bind_null(m_st, i);
        return *this;
    }
    Inserter &integer(int i, long long v)
    {
        sqlite3_bind_int64(m_st, i, v);
        return *this;
    }
    Inserter &real(int i, double v)
    {
        sqlite3_bind_double(m_st, i, v);
        return *this;
    }
    void run()
    {
        // Any result other than SQLITE_DONE throws with the connection's message; the reset lets
        // the same statement take the next row.
        if (sqlite3_step(m_st) != SQLITE_DONE) throw db::DbError(50000, QStringLiteral("Generator: %1").arg(QString::fromUtf8(sqlite3_errmsg(m_db))));
        sqlite3_reset(m_st);
    }

private:
    sqlite3 *m_db;
    sqlite3_stmt *m_st = nullptr;
};

// One value of a pragma, as text ("" when it has none).
std::string pragmaValue(sqlite3 *h, const char *name)
{
    std::string out;
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(h, (std::string("PRAGMA ") + name).c_str(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW
        && sqlite3_column_text(st, 0))
        out = reinterpret_cast<const char *>(sqlite3_column_text(st, 0));
    sqlite3_finalize(st);
    return out;
}

void execOrThrow(sqlite3 *h, const std::string &sql)
{
    char *err = nullptr;
    if (sqlite3_exec(h, sql.c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
        // Uses exec's own message and falls back to the connection's; sqlite3_free accepts the
        // null pointer when there is no message.
        const QString msg = QString::fromUtf8(err ? err : sqlite3_errmsg(h));
        sqlite3_free(err);
        throw db::DbError(50000, QStringLiteral("Generator: %1").arg(msg));
    }
}

// The secondary indexes of the tables the generator fills (name, definition), as the schema
// files made them.
std::vector<std::pair<std::string, std::string>> secondaryIndexes(sqlite3 *h)
{
    std::vector<std::pair<std::string, std::string>> out;
    sqlite3_stmt *st = nullptr;
    // The condition sql IS NOT NULL leaves out the indexes SQLite makes itself for primary keys
    // and unique constraints, which cannot be dropped. Each table name, database prefix included,
    // is a single identifier.
    sqlite3_prepare_v2(h,
                       "SELECT name, sql FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL AND tbl_name IN "
                       "('PATIENT_DATA.tbMaster', 'PATIENT_DATA.tbPatient2', 'PATIENT_DATA.tbOutPatient', 'PATIENT_DATA.tbERMaster', "
                       "'BILLING.tbBillDailyBill', 'BILLING.tbBillOPDailyOut') ORDER BY tbl_name, name",
                       -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW)
        out.emplace_back(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)), reinterpret_cast<const char *>(sqlite3_column_text(st, 1)));
    sqlite3_finalize(st);
    return out;
}

std::string quoted(const std::string &name)
{
    std::string q = "\"";
    // Doubles each embedded double quote, so the name a"b becomes "a""b".
    for (char c : name) q += c == '"' ? std::string("\"\"") : std::string(1, c);
    return q + "\"";
}

std::string iso(std::int64_t ms)
{
    return isoFromMsecs(ms);
}

// Formats one long long the printf way into at most 31 characters: "%06lld" with 42 gives 000042.
std::string fmt(const char *f, long long v)
{
    char b[32];
    std::snprintf(b, sizeof b, f, v);
    return b;
}

} // namespace

Counts generate(db::embedded::EmbeddedConnection &conn, const Options &o, const std::function<void(long long)> &progress)
{
    sqlite3 *h = conn.engine().handle();
    Random rnd(o.seed);
    Counts counts;
    // Midnight of o.today in the store's milliseconds; every date below is an offset from it.
    const std::int64_t today = msecsFromCivil(o.today.year(), o.today.month(), o.today.day());
    // Hospital numbers are zero-padded to at least six digits, and to more when the patient count
    // is longer: 1500000 patients give the format %07lld.
    const int width = std::max(6, int(std::to_string(o.patients).size()));
    const std::string hospFormat = "%0" + std::to_string(width) + "lld";

    // Rooms come from the hospital's room list when it has one.
    std::vector<std::string> rooms;
    {
        sqlite3_stmt *st = nullptr;
        if (sqlite3_prepare_v2(h, "SELECT RoomID FROM \"BUILD_FILE.tbCoRoom\" WHERE Status = 'A' ORDER BY RoomID", -1, &st, nullptr) == SQLITE_OK)
            while (sqlite3_step(st) == SQLITE_ROW) rooms.emplace_back(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
        sqlite3_finalize(st);
        // Without an active room list, the 20 rooms W1-1 to W4-5 are made, so rooms is never empty
        // when a visit draws from it.
        for (int w = 1; rooms.empty() && w <= 4; ++w)
            for (int r = 1; r <= 5; ++r) rooms.push_back("W" + std::to_string(w) + "-" + std::to_string(r));
    }
    // A new file is filled in one go: no journal (a failure leaves a file to delete, not to
    // repair). Rows go in in key order, so the tables' pages fill up one after another; the
    // other indexes are dropped first and built again at the end from sorted rows, which
    // leaves them compact too (kept up row by row they would be scattered and two-thirds full,
    // and a hospital of millions would need a compaction pass over the whole file).
    // The store's memory-mapped reads are switched off meanwhile: every page written or
    // indexed would otherwise stay mapped, and counted as the process's memory, to the end.
    const std::string settingsBefore =
        "PRAGMA journal_mode = " + pragmaValue(h, "journal_mode") + "; PRAGMA synchronous = " + pragmaValue(h, "synchronous")
        + "; PRAGMA cache_size = " + pragmaValue(h, "cache_size") + "; PRAGMA mmap_size = " + pragmaValue(h, "mmap_size");
    // restore replays the saved values as one multi-statement exec. Its result is ignored, since
    // it also runs while an exception is on its way.
    auto restore = [&] { sqlite3_exec(h, settingsBefore.c_str(), nullptr, nullptr, nullptr); };
    // A negative cache_size is in KiB, so -65536 asks for 64 MiB of page cache.
    sqlite3_exec(h, "PRAGMA mmap_size = 0; PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF; PRAGMA cache_size = -65536", nullptr, nullptr,
                 nullptr);
    char *err = nullptr;
    // IMMEDIATE takes the write lock before anything is dropped or inserted. If the lock cannot be
    // had, the settings are restored and DbError 1222 is thrown.
    if (sqlite3_exec(h, "BEGIN IMMEDIATE", nullptr, nullptr, &err) != SQLITE_OK) {
        const QString msg = QString::fromUtf8(err ? err : "");
        sqlite3_free(err);
        restore();
        throw db::DbError(1222, QStringLiteral("Generator: the database is busy: %1").arg(msg));
    }
    try {
        const auto indexes = secondaryIndexes(h);
        // The definitions are read before the drops, so the same CREATE INDEX statements can run
        // again after the inserts.
        for (const auto &ix : indexes) execOrThrow(h, "DROP INDEX " + quoted(ix.first));
        Inserter master(h, "INSERT INTO \"PATIENT_DATA.tbMaster\" (HospNum, LastName, FirstName, MiddleName, Sex, CivilStatus, BirthDate, "
                           "BirthPlace, Occupation, HouseStreet, Barangay, ZipCode, Town, Province, TelNum, ZEBNum, ZEBClassification, "
                           "ZEBDiscountValidity, ZEBDiscountExpiry, UserID, DateCreated) VALUES "
                           "(?1,?2,?3,?4,?5,?6,?7,?8,?9,?10,?11,?12,?13,?14,?15,?16,?17,?18,?19,?20,?21)");
        Inserter inpatient(h, "INSERT INTO \"PATIENT_DATA.tbPatient2\" (IdNum, HospNum, AdmDate, DcrDate, BillingDate, RoomID, PatientClass, "
                              "DoctorID, Age, NewAdmission, UserID) VALUES (?1,?2,?3,?4,?5,?6,?7,?8,?9,?10,?11)");
        Inserter outpatient(h, "INSERT INTO \"PATIENT_DATA.tbOutPatient\" (IdNum, HospNum, AdmDate, DcrDate, BillingDate, PatientType, "
                               "DoctorID, Clinic, IsER, Age, UserID) VALUES (?1,?2,?3,?4,?5,?6,?7,?8,?9,?10,?11)");
        Inserter er(h, "INSERT INTO \"PATIENT_DATA.tbERMaster\" (IdNum, HospNum, AdmDate, DcrDate, BillingDate, PatientClassification, "
                       "DoctorID, Disposition, Age, UserID) VALUES (?1,?2,?3,?4,?5,?6,?7,?8,?9,?10)");
        Inserter inLine(h, "INSERT INTO \"BILLING.tbBillDailyBill\" (IdNum, HospNum, TransDate, RevenueID, ItemID, Description, Quantity, "
                           "Amount, RoomID, UserID) VALUES (?1,?2,?3,?4,?5,?6,?7,?8,?9,?10)");
        Inserter outLine(h, "INSERT INTO \"BILLING.tbBillOPDailyOut\" (IdNum, HospNum, TransDate, RevenueID, ItemID, Description, Quantity, "
                            "Amount, RoomID, UserID) VALUES (?1,?2,?3,?4,?5,?6,?7,?8,?9,?10)");
        long long inpatientNo = 0, visitNo = 0;
        // The order of the rnd calls below defines the data: adding, removing or reordering one
        // shifts every later value for the same seed.
        for (long long p = 1; p <= o.patients; ++p) {
            const std::string hosp = fmt(hospFormat.c_str(), p);
            const bool male = rnd.chance(48);
            // Ages: many children and elderly, as in a public hospital.
            const int band = rnd.below(100);
            // band splits 100 values into 0-21 for ages 0 to 17 (22%), 22-71 for ages 18 to 58
            // (50%) and 72-99 for ages 59 to 95 (28%).
            const int age = band < 22 ? rnd.between(0, 17) : band < 72 ? rnd.between(18, 58) : rnd.between(59, 95);
            // The birth date goes back age years of 365 days plus 0 to 364 more days from today.
            const std::int64_t birth = today - (std::int64_t(age) * 365 + rnd.between(0, 364)) * kMsPerDay;
            const Place &place = rnd.pick(kPlaces);
            // Under 18 always gets 8. Ages 18 to 24 get 1 in 80% of draws. Older patients get 2 in
            // 60%, and otherwise 1 or 3 evenly, so the branches take different numbers of draws.
            const char *civil = age < 18 ? "8" : age < 25 ? (rnd.chance(80) ? "1" : "2") : (rnd.chance(60) ? "2" : rnd.chance(50) ? "1" : "3");
            // The occupation draws from the table only for ages 18 to 64, so only those rows use a
            // draw there; the same last-name table gives the middle name.
            master.text(1, hosp)
                .text(2, rnd.pick(kLast))
                .text(3, male ? rnd.pick(kMale) : rnd.pick(kFemale))
                .text(4, rnd.pick(kLast))
                .text(5, male ? "M" : "F")
                .text(6, civil)
                .text(7, iso(birth))
                .text(8, place.town)
                .text(9, age < 18   ? "Student"
                         : age > 64 ? "Retired"
                                    : rnd.pick(kOccupations))
                .text(10, std::to_string(rnd.between(1, 999)) + " " + rnd.pick(kStreets))
                .text(11, place.barangay)
                .text(12, place.zip)
                .text(13, place.town)
                .text(14, place.province)
                .text(15, "09" + std::to_string(rnd.between(100000000, 999999999)));
            // Columns 16 to 19 are bound in both branches because a reset statement keeps the
            // previous row's values; the number built from the start year and the hospital number
            // goes in column 16.
            if (o.classify && rnd.chance(40)) {
                const std::int64_t from = today - std::int64_t(rnd.between(0, 700)) * kMsPerDay;
                // Classifications run to the end of the year they start in; older ones have lapsed.
                int y, m, d, hh, mi, ss, ms;
                db::embedded::civilFromMsecs(from, y, m, d, hh, mi, ss, ms);
                // until is 23:59 on the last day of the start year; with starts up to 700 days
                // back, some years have already ended.
                const std::int64_t until = msecsFromCivil(y, 12, 31, 23, 59);
                master.text(16, "ZEB-" + std::to_string(y) + "-" + hosp).text(17, rnd.pick(kCodes)).text(18, iso(from)).text(19, iso(until));
            } else {
                master.null(16).null(17).null(18).null(19);
            }
            // DateCreated falls up to o.years × 365 days before today and is drawn apart from the
            // visits.
            master.text(20, "SYSTEM").text(21, iso(today - std::int64_t(rnd.between(0, o.years * 365)) * kMsPerDay));
            master.run();
            ++counts.patients;

            // About one and a half visits each.
            const int visits = rnd.chance(55) ? 1 : rnd.chance(70) ? 2 : 3;
            // One visit 55% of the time; otherwise two in 70% and three in 30% of the rest, which
            // gives 0.55 + 0.45 × 2.3, about 1.59 visits on average.
            for (int v = 0; v < visits; ++v) {
                const int kind = rnd.below(100); // in-patient, out-patient, emergency
                int back = 0;                    // today
                // With visitsToday, 8% of visits are today (back 0). Otherwise o.recentPercent of
                // them fall 1 to o.recentDays days back and the rest anywhere within o.years × 365
                // days. Today's visits start 0 to 6 hours after midnight and older ones 6 to 22,
                // always on the whole hour.
                if (!o.visitsToday || !rnd.chance(8))
                    back = rnd.chance(o.recentPercent) ? rnd.between(1, o.recentDays) : rnd.between(1, o.years * 365);
                // Today's visits come early in the day, before the office opens its screens.
                const std::int64_t adm =
                    today - std::int64_t(back) * kMsPerDay + std::int64_t(back == 0 ? rnd.between(0, 6) : rnd.between(6, 22)) * 3600000;
                const bool service = rnd.chance(65);
                std::string id;
                bool inpatientVisit = false;
                int days = 0;
                // A room is drawn for every visit, out-patient and emergency ones included; only
                // in-patient rows and RA bill lines use it.
                const std::string &room = rooms[std::size_t(rnd.below(int(rooms.size())))];
                // kind 0-49 is an in-patient stay, 50-84 an out-patient visit and 85-99 an
                // emergency visit.
                if (kind < 50) {
                    // In-patient ids count from 20000001. Out-patient and emergency ids share one
                    // counter from 30000001 and end in B, which the demo cases use to tell them
                    // apart.
                    id = std::to_string(20000000 + ++inpatientNo);
                    days = rnd.between(1, 14);
                    const std::int64_t dcr = adm + std::int64_t(days) * kMsPerDay;
                    // A stay that would end after today stays open, with null discharge and
                    // billing dates; these rows are the current admissions.
                    const bool discharged = dcr <= today;
                    inpatient.text(1, id).text(2, hosp).text(3, iso(adm));
                    if (discharged) inpatient.text(4, iso(dcr)).text(5, iso(dcr));
                    else inpatient.null(4).null(5);
                    // NewAdmission is 1 only when this in-patient stay is the patient's first
                    // generated visit.
                    inpatient.text(6, room)
                        .text(7, service ? "S" : "P")
                        .text(8, "D" + std::to_string(rnd.between(1, 40)))
                        .integer(9, age)
                        .integer(10, v == 0 ? 1 : 0)
                        .text(11, "SYSTEM")
                        .run();
                    ++counts.inpatients;
                    inpatientVisit = true;
                } else if (kind < 85) {
                    id = std::to_string(30000000 + ++visitNo) + "B";
                    // Out-patient visits close three hours after admission. days stays 0, so their
                    // RA lines have quantity 1 and all their lines fall on the admission day.
                    outpatient.text(1, id)
                        .text(2, hosp)
                        .text(3, iso(adm))
                        .text(4, iso(adm + 3 * 3600000))
                        .text(5, iso(adm + 3 * 3600000))
                        .text(6, service ? "S" : "P")
                        .text(7, "D" + std::to_string(rnd.between(1, 40)))
                        .text(8, "OPD")
                        .integer(9, 0)
                        .integer(10, age)
                        .text(11, "SYSTEM")
                        .run();
                    ++counts.outpatients;
                } else {
                    id = std::to_string(30000000 + ++visitNo) + "B";
                    er.text(1, id).text(2, hosp).text(3, iso(adm));
                    // Today's emergency patients are still in the emergency room.
                    if (back == 0) er.null(4).null(5);
                    else er.text(4, iso(adm + 8 * 3600000)).text(5, iso(adm + 8 * 3600000));
                    // The disposition is AD in 30% of draws and HO in 95% of the rest (66.5%
                    // overall); the remainder gets AB.
                    er.text(6, service ? "S" : "P")
                        .text(7, "D" + std::to_string(rnd.between(1, 40)))
                        .text(8, rnd.chance(30)   ? "AD"
                                 : rnd.chance(95) ? "HO"
                                                  : "AB")
                        .integer(9, age)
                        .text(10, "SYSTEM")
                        .run();
                    ++counts.er;
                }
                // Recent bills are itemised; older ones are kept as one line per department.
                const bool recent = today - adm <= std::int64_t(o.recentDays) * kMsPerDay;
                // recent compares the admission time, hours included, with o.recentDays whole
                // days; recent bills get 20 to 60 lines and older ones 3 to 6.
                const int lines = recent ? rnd.between(20, 60) : rnd.between(3, 6);
                // In-patient lines go to tbBillDailyBill; out-patient and emergency lines go to
                // tbBillOPDailyOut.
                Inserter &line = inpatientVisit ? inLine : outLine;
                for (int k = 0; k < lines; ++k) {
                    // An in-patient bill starts with the ward line; every other line is drawn from
                    // the whole table, the ward line included.
                    const Charge &c = (k == 0 && inpatientVisit) ? kCharges[0] : rnd.pick(kCharges);
                    // The quantity is 1 to 20 for PH lines, the length of stay (at least 1) for RA
                    // lines, and 1 otherwise.
                    const int qty = c.revenue[0] == 'P' && c.revenue[1] == 'H' ? rnd.between(1, 20)
                                                                               : (c.revenue[0] == 'R' && c.revenue[1] == 'A' ? std::max(1, days) : 1);
                    // Prices are drawn in cents: paracetamol draws between(200, 600), so 450 gives
                    // 4.50, and an old summarised line triples it to 13.50. The amount is price ×
                    // quantity rounded half away from zero to two places, so 10 tablets at 4.50
                    // give 45.00.
                    const double price = double(rnd.between(c.low * 100, c.high * 100)) / 100.0 * (recent ? 1.0 : 3.0);
                    // Lines are spread over the stay: with 3 days, k % 4 puts them on days 0, 1,
                    // 2, 3, 0... after admission.
                    line.text(1, id)
                        .text(2, hosp)
                        .text(3, iso(adm + std::int64_t(k % std::max(1, days + 1)) * kMsPerDay))
                        .text(4, c.revenue)
                        .text(5, c.item)
                        .real(7, qty)
                        .real(8, db::embedded::roundHalfAway(price * qty, 2));
                    // Summarised lines of old bills keep the department only.
                    if (recent) line.text(6, c.description);
                    else line.null(6);
                    // Only RA lines carry the visit's room; every other line gets null, because
                    // the statement would otherwise keep the last value.
                    if (c.revenue[0] == 'R' && c.revenue[1] == 'A') line.text(9, room);
                    else line.null(9);
                    // UserID is left null on every generated bill line.
                    line.null(10).run();
                    ++counts.billLines;
                }
            }
            // Progress is reported every 10000 patients, and once more with the total after the
            // commit.
            if (progress && p % 10000 == 0) progress(p);
        }
        // The indexes are built from the full tables after the last insert and before the COMMIT
        // that ends the transaction.
        for (const auto &ix : indexes) execOrThrow(h, ix.second);
        execOrThrow(h, "COMMIT");
    } catch (...) {
        sqlite3_exec(h, "ROLLBACK", nullptr, nullptr, nullptr);
        restore();
        throw;
    }
    restore();
    if (progress) progress(o.patients);
    return counts;
}

} // namespace generator
