#pragma once
// The hospital's patient search component: admissions, out-patient visits and the patient
// master record, read from the hospital's database.
#include "db/Connection.h"
#include <QDate>
#include <QDateTime>
#include <QString>

namespace services {

struct PersonName {
    QString HospitalNumber, LastName, FirstName, MiddleName;
};

struct AccountInfo {
    QString AccountNumber, Company;
};

struct AdmissionRecord {
    QDateTime AdmissionDate;
    struct {
        QString RoomID;
    } Room;
    struct {
        QString ChiefComplaint, AdmittingDiagnosis, Procedures, AdmittingImpression;
    } History;
    QString Remarks, ReferringDoctor;
    bool NewAdmission = false;
    QString Age;
    AccountInfo Account;
    QDateTime DischargeDate;
    QDateTime BillingDate; // invalid (zero) when unset
    PersonName Patient;
};

struct AddressInfo {
    QString HouseStreet, Barangay, Town, Province, Zipcode;
};

class PatientMasterRecord {
public:
    explicit PatientMasterRecord(db::ConnectionPtr conn = nullptr) : m_conn(std::move(conn)) {}
    void setConnection(db::ConnectionPtr conn) { m_conn = std::move(conn); }
    // True when the patient was found; the members below are then filled.
    bool LoadPatient(const QString &hospitalNumber);

    QString HospitalNumber, LastName, FirstName, MiddleName, Sex, CivilStatus, Age;
    struct {
        QString Description;
    } Religion;
    QString Occupation;
    QDateTime BirthDate;
    QString BirthPlace;
    AddressInfo Address;
    QString TelNumber, Employer, EmployerAddress, patientstatus, SSSGSIS;

private:
    db::ConnectionPtr m_conn;
};

class OutPatientVisit {
public:
    void setConnection(db::ConnectionPtr conn) { m_conn = std::move(conn); }
    // True when the visit (out-patient or emergency) was found.
    bool OpenOutPatient(const QString &admissionNumber);

    QDateTime AdmissionDate;
    AccountInfo Account;
    QDateTime DischargeDate, BillingDate;

private:
    db::ConnectionPtr m_conn;
};

class PatientSearch {
public:
    // True when the component could reach the database through the connection string.
    bool InitConnection(const QString &connectionString, QString &serverName);
    void setConnection(db::ConnectionPtr conn);

    // True when the in-patient admission exists; Admission then describes it.
    bool ValidateAdmission(const QString &admissionNumber);
    bool OpenAdmission(const QString &admissionNumber, const QString &hospitalNumber);

    AdmissionRecord Admission;
    PatientMasterRecord PatientMaster;
    struct {
        OutPatientVisit clsoutpatient;
    } PatientClass;

private:
    db::ConnectionPtr m_conn;
};

// The patient component: only its connection and two objects are used.
class PatientService {
public:
    // Shares a connection already open; OpenConnection then uses it when it is the one named
    // instead of opening another.
    void setConnection(db::ConnectionPtr conn) { m_conn = std::move(conn); }
    // Throws db::DbError when the database cannot be reached.
    void OpenConnection(const QString &connectionString);
    AdmissionRecord clsAdmission;
    PatientMasterRecord clsPatientMaster;

private:
    db::ConnectionPtr m_conn;
};

// Created at start-up for the hospital's key handling; nothing of it is called.
class KeyFilter {};

} // namespace services
