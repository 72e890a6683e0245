#pragma once
// A record a screen loads and saves whole, kept from being saved over a colleague's save.
//
// The screen loads the record's version before the record itself, and claims it as the first
// step of its save's transaction: when another workstation saved the record since, the claim
// throws RecordChanged (naming who and when), the transaction is undone, and the screen offers
// to load the record again. Otherwise the version goes up with the save.
//
//     m_version.load(conn, RecordVersion::Patient, HospNum);   // before the record
//     ...
//     db::Transaction tx(conn);
//     m_version.claim(conn, ctx.session.gEmployeeCode);       // first step of the save
//     ...
//     tx.commit();
//     m_version.committed();                                   // the screen now holds the new version
//
// saveClaimed() below does all of it.
#include <QDateTime>
#include <QString>
#include <functional>
#include <map>
#include <stdexcept>

namespace db {
class Connection;
}
namespace ui {
class Messages;
}
class QWidget;

namespace services {

// Who saved a record last, and its number.
struct RecordStamp {
    int version = 0;
    QString employee;     // the employee code
    QString employeeName; // as the employee list has it (the code when unknown)
    QDateTime when;       // the server's time
    QString workstation;
};

// Thrown by a claim when someone else saved the record since the screen loaded it.
class RecordChanged : public std::runtime_error {
public:
    explicit RecordChanged(RecordStamp by);
    const RecordStamp &by() const { return m_by; }

private:
    RecordStamp m_by;
};

class RecordVersion {
public:
    // The kinds of record: the screens that write the same rows share a kind.
    static constexpr const char *Patient = "PATIENT";       // intake sheet, assessment tool (by hospital number)
    static constexpr const char *Assessment = "ASSESSMENT"; // assessment and referral record (by admission)
    static constexpr const char *SchemeClass = "SCHEME";    // a class of the classification scheme (by its key)
    static constexpr const char *OpsRate = "OPSRATE";       // a procedure rate (by procedure)
    static constexpr const char *ExamRate = "EXAMRATE";     // an exam's discount settings (by department)
    static constexpr const char *Partition = "PARTITION";   // an admission's account partition
    static constexpr const char *HmoBreakdown = "HMO";      // an admission's HMO breakdown

    // Reads the record's version; call it before reading the record itself.
    void load(db::Connection &conn, const QString &kind, const QString &key);
    // In the save's transaction, before its first command; throws RecordChanged.
    void claim(db::Connection &conn, const QString &employee);
    // After the save's commit: the screen holds the version it saved (an undone save leaves
    // it at the one it loaded).
    void committed();
    // Takes the record at a version read with the others of its kind (RecordVersions).
    void set(const QString &kind, const QString &key, const RecordStamp &stamp);
    // Forgets the record (a screen that moves to another record loads again).
    void clear();

    bool loaded() const { return !m_kind.isEmpty(); }
    const RecordStamp &stamp() const { return m_stamp; }
    const QString &kind() const { return m_kind; }
    const QString &key() const { return m_key; }

private:
    QString m_kind;
    QString m_key;
    RecordStamp m_stamp;
    RecordStamp m_claimed;
    bool m_pending = false;
};

// The versions of every record of a kind, for a screen that lists them and edits one: loaded
// before the list, then handed to the record chosen (RecordVersion::set through versionOf).
class RecordVersions {
public:
    void load(db::Connection &conn, const QString &kind);
    // The record's version as loaded (0 for a record nobody saved through a screen yet).
    RecordVersion versionOf(const QString &key) const;

private:
    QString m_kind;
    std::map<QString, RecordStamp> m_stamps; // by key in capitals
};

// Tells the user that the save was refused because of `changed`, and asks whether to load the
// saved record now. True when the user wants it loaded.
bool offerReload(ui::Messages &messages, QWidget *parent, const RecordChanged &changed);

// The words of the refusal (for screens and tests).
QString recordChangedText(const RecordStamp &by);

// Sends a save as one transaction whose first step claims the record. False when someone else
// saved the record meanwhile: nothing of the save is left, the user was told, and `reload` ran
// when they chose to load the record again. A failing command throws (and nothing is left).
bool saveClaimed(db::Connection &conn, RecordVersion &version, const QString &employee, ui::Messages &messages, QWidget *parent,
                 const std::function<void()> &send, const std::function<void()> &reload);

} // namespace services
