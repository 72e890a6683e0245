#pragma once
// The assessment tool's form for a patient's age: "A" child or adolescent, "B" adult, "C" elderly.
// The main window's command chooses it before the tool opens.
#include <QString>

namespace db {
class Connection;
}

namespace services {

// Numeric and, as a whole number, 19 to 58 is "B", 59 and over "C"; anything else "A".
QString assessmentModeForAge(const QString &ageText);
// Asks the server for the patient's age (given back in ageText) and gives the form.
QString AssessmentMode(db::Connection &conn, const QString &hospNum, QString *ageText = nullptr);

} // namespace services
