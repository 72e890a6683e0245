/*
 * Turns a patient's age into the assessment form's letter, either from age text or by asking the
 * server to compute the age from the patient's birth date.
 */
#include "services/AssessmentMode.h"
#include "core/Numeric.h"
#include "db/Connection.h"
#include "db/Quote.h"
#include "db/Recordset.h"
#include <cmath>

namespace services {

QString assessmentModeForAge(const QString &ageText)
{
    const std::optional<double> age = core::parseNumber(ageText);
    if (!age) return QStringLiteral("A");
    // Rounding comes before the comparisons, so 18.6 becomes 19 and gives "B", and 58.5 becomes 59
    // and gives "C".
    const double whole = std::round(*age);
    if (whole < 19) return QStringLiteral("A");
    return whole >= 59 ? QStringLiteral("C") : QStringLiteral("B");
}

QString AssessmentMode(db::Connection &conn, const QString &hospNum, QString *ageText)
{
    db::Recordset rs =
        conn.open(QStringLiteral("select PATIENT_DATA.dbo.Compute_Age(BirthDate, getdate()) Age ") + QStringLiteral(" from PATIENT_DATA..tbmaster ")
                  + QStringLiteral(" where HospNum = '") + db::escaped(hospNum) + QLatin1Char('\''));
    // When no patient matches, the age stays empty, and ageText is given that same empty text.
    const QString age = rs.eof() ? QString() : rs.field("Age").text();
    if (ageText) *ageText = age;
    return assessmentModeForAge(age);
}

} // namespace services
