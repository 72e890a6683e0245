#pragma once
// The selected patient: what the finder's properties hold. It outlives the finder itself, as
// other screens read it after the finder was closed and reopened.
#include <QString>

namespace context {

struct FinderState {
    QString HospNum, IDNUM, PatientName, RoomID, ZEBID, Billdate;
    int optPatientType = 0; // 0 In Patient, 1 Out Patient, 2 All Patients, 3 ER Patients
    // "0" in-patients, "1" out-patients, "2" all, "3" emergency room, "5" the office's own
    // patients; reads "2" (and keeps it) while still empty.
    QString PatientType()
    {
        if (m_patientType.isEmpty()) m_patientType = QStringLiteral("2");
        return m_patientType;
    }
    void setPatientType(const QString &t) { m_patientType = t; }
    // Closing the finder forgets the row but keeps the type and the billing date.
    void clearOnClose()
    {
        HospNum.clear();
        IDNUM.clear();
        PatientName.clear();
        RoomID.clear();
        ZEBID.clear();
    }

private:
    QString m_patientType;
};

} // namespace context
