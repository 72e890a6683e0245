/*
 * Guards whole records against being saved over each other through server procedures in the ZEB
 * database. RecordVersion::load reads a record's stamp, and claim asks the server to claim the
 * record at that version inside the save's transaction, keeping the answer aside. committed adopts
 * that answer only after the commit. RecordVersions reads the stamps of a whole kind at once and
 * hands one out through versionOf. saveClaimed runs the claim, the caller's send and the commit in
 * that order, and turns a RecordChanged into the reload question.
 */
#include "services/RecordVersion.h"
#include "db/CallText.h"
#include "db/Connection.h"
#include "db/Transaction.h"
#include "ui/Messages.h"
#include <QCoreApplication>
#include <QSysInfo>

namespace services {

namespace {
RecordStamp stampOf(const db::Recordset &rs)
{
    RecordStamp s;
    s.version = rs.field("Version").toInt();
    s.employee = rs.field("EmployeeID").text().trimmed();
    s.employeeName = rs.field("EmployeeName").text().trimmed();
    // ChangedOn is read only when it is not null, so a stamp without a time keeps an invalid when,
    // and recordChangedText then leaves out who and when.
    if (!rs.field("ChangedOn").isNull()) s.when = rs.field("ChangedOn").toDateTime();
    s.workstation = rs.field("Workstation").text().trimmed();
    return s;
}
} // namespace

RecordChanged::RecordChanged(RecordStamp by) : std::runtime_error("the record was saved by someone else meanwhile"), m_by(std::move(by)) {}

void RecordVersion::load(db::Connection &conn, const QString &kind, const QString &key)
{
    m_kind = kind;
    m_key = key.trimmed();
    db::Recordset rs = conn.open(db::Call(QStringLiteral("ZEB..sp_ZEB_GetRecordVersion")).arg(m_kind).arg(m_key));
    // No row means nobody has saved the record through a screen yet, so the stamp is version 0.
    m_stamp = rs.eof() ? RecordStamp() : stampOf(rs);
}

void RecordVersion::claim(db::Connection &conn, const QString &employee)
{
    // A pending claim from an earlier failed save is dropped first, so after a throw below
    // committed cannot adopt a stale claim.
    m_pending = false;
    // A version never loaded or set claims nothing, and the save proceeds without a check.
    if (!loaded()) return;
    db::Recordset rs = conn.open(db::Call(QStringLiteral("ZEB..sp_ZEB_ClaimRecordVersion"))
                                     .arg(m_kind)
                                     .arg(m_key)
                                     .arg(QString::number(m_stamp.version))
                                     .arg(employee)
                                     .arg(QSysInfo::machineHostName().left(50)));
    // An empty answer from the procedure is treated as a change by an unnamed user.
    if (rs.eof()) throw RecordChanged(RecordStamp());
    const RecordStamp now = stampOf(rs);
    // Claimed other than 1 refuses the save; the stamp returned names who saved the record, for
    // the message.
    if (rs.field("Claimed").toInt() != 1) throw RecordChanged(now);
    m_claimed = now;
    m_pending = true;
}

void RecordVersion::committed()
{
    // Without a successful claim since the last load or set, this does nothing and the loaded
    // stamp stays.
    if (!m_pending) return;
    m_stamp = m_claimed;
    m_pending = false;
}

void RecordVersion::set(const QString &kind, const QString &key, const RecordStamp &stamp)
{
    m_kind = kind;
    m_key = key.trimmed();
    m_stamp = stamp;
    m_pending = false;
}

void RecordVersions::load(db::Connection &conn, const QString &kind)
{
    m_kind = kind;
    m_stamps.clear();
    // Keys are trimmed and upper-cased, so versionOf finds 'abc ' under 'ABC'.
    for (db::Recordset rs = conn.open(db::Call(QStringLiteral("ZEB..sp_ZEB_GetRecordVersions")).arg(kind)); !rs.eof(); rs.moveNext())
        m_stamps[rs.field("RecordKey").text().trimmed().toUpper()] = stampOf(rs);
}

RecordVersion RecordVersions::versionOf(const QString &key) const
{
    RecordVersion v;
    const auto it = m_stamps.find(key.trimmed().toUpper());
    // A key with no stamp gets version 0. The key is passed as given; set trims it but keeps its
    // case.
    v.set(m_kind, key, it == m_stamps.end() ? RecordStamp() : it->second);
    return v;
}

void RecordVersion::clear()
{
    m_kind.clear();
    m_key.clear();
    m_stamp = RecordStamp();
    m_pending = false;
}

QString recordChangedText(const RecordStamp &by)
{
    const QString who = by.employeeName.isEmpty() ? QCoreApplication::translate("RecordVersion", "another user") : by.employeeName;
    QString text =
        by.when.isValid()
            ? QCoreApplication::translate("RecordVersion", "This record has been modified while you were editing it: %1 saved it on %2 at %3.")
                  .arg(who, by.when.toString(QStringLiteral("MM/dd/yyyy")), by.when.toString(QStringLiteral("h:mm AP")))
            : QCoreApplication::translate("RecordVersion", "This record has been modified while you were editing it.");
    // The lines are joined with CR LF, with a blank line before the question.
    return text + QStringLiteral("\r\n") + QCoreApplication::translate("RecordVersion", "Your changes were not saved.") + QStringLiteral("\r\n\r\n")
           + QCoreApplication::translate("RecordVersion", "Load the saved record now? Your changes on the screen will be lost.");
}

bool offerReload(ui::Messages &messages, QWidget *parent, const RecordChanged &changed)
{
    return messages.show(parent, ui::Messages::Icon::Exclamation, ui::Messages::Buttons::YesNo,
                         QCoreApplication::translate("RecordVersion", "Message"), recordChangedText(changed.by()))
           == ui::Messages::Answer::Yes;
}

bool saveClaimed(db::Connection &conn, RecordVersion &version, const QString &employee, ui::Messages &messages, QWidget *parent,
                 const std::function<void()> &send, const std::function<void()> &reload)
{
    try {
        // When claim or send throws, tx goes out of scope before the catch body runs. committed is
        // reached only after commit returns, so a failed commit leaves the loaded stamp. Any
        // exception other than RecordChanged passes to the caller.
        db::Transaction tx(conn);
        version.claim(conn, employee);
        send();
        tx.commit();
        version.committed();
    } catch (const RecordChanged &changed) {
        // The transaction is undone before the user is asked: nobody waits on the box.
        if (offerReload(messages, parent, changed) && reload) reload();
        return false;
    }
    return true;
}

} // namespace services
