#pragma once
// Shared pieces of the tests: printers for Qt types, and a fresh embedded database per test.
#include "db/Connection.h"
#include "db/embedded/EmbeddedConnection.h"
#include "db/embedded/Provision.h"
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QDate &d, std::ostream *os) { *os << d.toString(Qt::ISODate).toStdString(); }
inline void PrintTo(const QDateTime &d, std::ostream *os) { *os << d.toString(Qt::ISODateWithMs).toStdString(); }
QT_END_NAMESPACE

namespace zebtest {

// A new, empty store in a temporary folder, removed with the fixture.
class TempStore {
public:
    TempStore() : m_conn(std::make_shared<db::embedded::EmbeddedConnection>(path(), true)) {}
    QString path() const { return m_dir.path() + QStringLiteral("/hospital.zdb"); }
    db::embedded::EmbeddedConnection &conn() { return *m_conn; }
    std::shared_ptr<db::embedded::EmbeddedConnection> shared() { return m_conn; }
    // Runs a script of batches separated by lines "GO"; fails the test on an error.
    void script(const QString &text);
    // The real schema and procedures, and with withReference the demo's reference lists.
    void provision(bool withReference = false)
    {
        const QString server = db::embedded::serverDirectory();
        db::embedded::createSchema(*m_conn, server);
        db::embedded::loadProcedures(*m_conn, server);
        if (withReference) db::embedded::runScriptFile(*m_conn, server + QStringLiteral("/demo/10_reference.sql"), QStringLiteral("ZEB"));
    }

private:
    QTemporaryDir m_dir;
    std::shared_ptr<db::embedded::EmbeddedConnection> m_conn;
};

inline void TempStore::script(const QString &text)
{
    QString batch;
    auto flush = [&] {
        if (!batch.trimmed().isEmpty()) {
            try {
                m_conn->execute(batch);
            } catch (const db::DbError &e) {
                ADD_FAILURE() << "script batch failed: " << e.description().toStdString() << "\n" << batch.toStdString();
            }
        }
        batch.clear();
    };
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        if (line.trimmed().compare(QLatin1String("GO"), Qt::CaseInsensitive) == 0) flush();
        else batch += line + QLatin1Char('\n');
    }
    flush();
}

} // namespace zebtest

#include "ui/Messages.h"
#include <deque>

namespace zebtest {

// Records every message a screen shows and answers with what the test queued; a message the
// test did not expect fails it.
class ScriptedMessages : public ui::Messages {
public:
    struct Shown {
        Icon icon;
        Buttons buttons;
        QString title;
        QString text;
    };
    std::vector<Shown> shown;
    std::deque<Answer> answers;
    std::deque<QString> inputs; // answers of input boxes; an empty deque cancels them
    bool allowUnexpected = false;

    Answer show(QWidget *, Icon icon, Buttons buttons, const QString &title, const QString &text) override
    {
        shown.push_back(Shown{icon, buttons, title, text});
        if (answers.empty()) {
            if (!allowUnexpected && buttons != Buttons::Ok)
                ADD_FAILURE() << "unexpected question: " << title.toStdString() << ": " << text.toStdString();
            return buttons == Buttons::Ok ? Answer::Ok : Answer::Cancel;
        }
        const Answer a = answers.front();
        answers.pop_front();
        return a;
    }
    bool input(QWidget *, const QString &title, const QString &prompt, QString &text) override
    {
        shown.push_back(Shown{Icon::Question, Buttons::OkCancel, title, prompt});
        if (inputs.empty()) return false;
        text = inputs.front();
        inputs.pop_front();
        return true;
    }
};

} // namespace zebtest
