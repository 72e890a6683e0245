#pragma once
// The household's income per member, as the worker weighs it against the scheme's per-capita
// guidelines: the family's total monthly income divided by the members named on the family
// grid plus the patient, who counts once even when listed among them.
#include <QString>
#include <vector>

namespace core {

struct FamilyMember {
    QString name, relationship;
};

// A member counts when named; one whose relationship reads "PATIENT" or "SELF", or whose name is
// the patient's ("LAST, FIRST", blanks and letter case aside), is the patient.
double incomePerMember(double total, const std::vector<FamilyMember> &members, const QString &patientName);

} // namespace core
