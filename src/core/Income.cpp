/*
 * Counts a household as the patient plus every named family row that is not the patient, then
 * divides the total income by that count.
 */
#include "core/Income.h"

namespace core {

double incomePerMember(double total, const std::vector<FamilyMember> &members, const QString &patientName)
{
    const QString patient = patientName.simplified().toUpper();
    int household = 1; // the patient
    for (const FamilyMember &m : members) {
        const QString name = m.name.simplified().toUpper();
        const QString relation = m.relationship.simplified().toUpper();
        if (name.isEmpty()) continue;
        const bool isPatient = relation == QLatin1String("PATIENT") || relation == QLatin1String("SELF") || (!patient.isEmpty() && name == patient);
        if (!isPatient) ++household;
    }
    // household is at least 1, so a grid with no named rows returns the total itself.
    return total / household;
}

} // namespace core
