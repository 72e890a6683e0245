#pragma once
// Shared pieces of the tests: printers for Qt types, and a fresh embedded database per test.
#include "db/Connection.h"
#include "db/embedded/EmbeddedConnection.h"
#include "db/embedded/Provision.h"
#include "db/pg/PgSchema.h"
#include "db/pg/PgSession.h"
#include "PgCluster.h"
#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <ostream>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}
inline void PrintTo(const QDate &d, std::ostream *os)
{
    *os << d.toString(Qt::ISODate).toStdString();
}
inline void PrintTo(const QDateTime &d, std::ostream *os)
{
    *os << d.toString(Qt::ISODateWithMs).toStdString();
}
QT_END_NAMESPACE

namespace zebtest {

// The one "today" of every test: the store's GETDATE and the workstation clock both read it.
inline QDateTime testNow()
{
    return QDateTime(QDate(2026, 12, 13), QTime(9, 5, 0));
}

// A new store in a temporary folder, removed with the fixture. A store made from a template is
// a copy of a file built once per test program, so each test starts from the same data
// without paying for the schema, the procedures and the generated patients again.
class TempStore {
public:
    TempStore() : m_conn(std::make_shared<db::embedded::EmbeddedConnection>(path(), true)) { m_conn->setClock(testNow); }
    // A new database of its own on the test program's PostgreSQL cluster instead (its runtime
    // installed, no tables); throws when the cluster could not start, failing the test.
    struct OnPostgres {};
    explicit TempStore(OnPostgres) : m_address(freshPgDatabase())
    {
        m_conn = std::make_shared<db::embedded::EmbeddedConnection>(m_address, true);
        m_conn->setClock(testNow);
    }
    // A copy of the template `name`, built by `build` on a fresh store the first time.
    TempStore(const QString &name, const std::function<void(TempStore &)> &build)
    {
        QFile::copy(templateFile(name, build), path());
        m_conn = std::make_shared<db::embedded::EmbeddedConnection>(path(), false);
        m_conn->setClock(testNow);
    }
    // The store's file, or its PostgreSQL address.
    QString path() const { return m_address.isEmpty() ? m_dir.path() + QStringLiteral("/hospital.zdb") : m_address; }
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
    // A database copied from one made once with the runtime installed.
    static QString freshPgDatabase()
    {
        PgCluster &cluster = sharedPgCluster();
        if (!cluster.running()) throw db::DbError(10061, cluster.problem());
        static int made = 0;
        db::pg::PgSession admin(cluster.address());
        if (made == 0) {
            admin.run(QStringLiteral("CREATE DATABASE zebruntime"));
            db::pg::PgSession runtime(cluster.address(QStringLiteral("postgres"), QStringLiteral("zebruntime")));
            db::pg::installRuntime(runtime, db::embedded::serverDirectory());
        }
        const QString name = QStringLiteral("zebtest%1").arg(++made);
        admin.run(QStringLiteral("CREATE DATABASE %1 TEMPLATE zebruntime").arg(name));
        return cluster.address(QStringLiteral("postgres"), name);
    }

    static QString templateFile(const QString &name, const std::function<void(TempStore &)> &build)
    {
        static QTemporaryDir folder;
        static std::map<QString, QString> built;
        auto it = built.find(name);
        if (it != built.end()) return it->second;
        QString file;
        {
            TempStore fresh;
            build(fresh);
            fresh.m_conn->close(); // the copy must hold everything: no journal left beside it
            file = folder.path() + QLatin1Char('/') + name + QStringLiteral(".zdb");
            QFile::copy(fresh.path(), file);
        }
        built[name] = file;
        return file;
    }

    QTemporaryDir m_dir;
    QString m_address;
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
#include <optional>

namespace zebtest {

// Plays the user at the message boxes. A test says which messages it expects, in order, and
// how each is answered; any other message fails the test, and so does an expected message that
// never came (checked when the object goes, at the end of the test).
//
//     messages.expect(QStringLiteral("Message"), QStringLiteral("Saved."));
//     messages.expect(Icon::Question, QString(), QStringLiteral("Is that valid?"), Answer::Yes);
class ScriptedMessages : public ui::Messages {
public:
    struct Shown {
        Icon icon;
        Buttons buttons;
        QString title;
        QString text;
    };
    struct Expected {
        std::optional<Icon> icon;
        QString title;
        QString text;
        bool prefixOnly = false;
        Answer answer = Answer::Ok;
        QString input; // the typed answer of an input box
        std::function<void()> whileShown;
    };

    ~ScriptedMessages() override { verify(); }

    // Everything shown, in order, for a test that wants to look at it afterwards.
    std::vector<Shown> shown;

    void expect(const QString &title, const QString &text, Answer answer = Answer::Ok)
    {
        m_expected.push_back({std::nullopt, title, text, false, answer, {}, {}});
    }
    void expect(Icon icon, const QString &title, const QString &text, Answer answer = Answer::Ok)
    {
        m_expected.push_back({icon, title, text, false, answer, {}, {}});
    }
    // A message whose text begins with `start` (texts that quote a generated name or date).
    void expectStartingWith(const QString &title, const QString &start, Answer answer = Answer::Ok)
    {
        m_expected.push_back({std::nullopt, title, start, true, answer, {}, {}});
    }
    // An input box answered with the text (or cancelled with Answer::Cancel).
    void expectInput(const QString &title, const QString &prompt, const QString &typed, Answer answer = Answer::Ok)
    {
        m_expected.push_back({std::nullopt, title, prompt, false, answer, typed, {}});
    }

    // Runs while the message expected last is up (to see what the screen holds meanwhile).
    void whileShown(std::function<void()> check) { m_expected.back().whileShown = std::move(check); }

    // Gives the message expected last the icon it must show.
    void expectIcon(Icon icon) { m_expected.back().icon = icon; }

    // Fails the test for every expected message that was not shown, and forgets them.
    void verify()
    {
        for (const Expected &e : m_expected) ADD_FAILURE() << "expected message not shown: " << e.title.toStdString() << ": " << e.text.toStdString();
        m_expected.clear();
    }
    bool pending() const { return !m_expected.empty(); }

    Answer show(QWidget *, Icon icon, Buttons buttons, const QString &title, const QString &text) override
    {
        shown.push_back(Shown{icon, buttons, title, text});
        const Expected *e = take(title, text);
        if (!e) return buttons == Buttons::Ok ? Answer::Ok : Answer::Cancel;
        if (e->icon) {
            EXPECT_EQ(int(*e->icon), int(icon)) << "icon of " << text.toStdString();
        }
        if (e->whileShown) e->whileShown();
        const Answer a = e->answer;
        m_expected.pop_front();
        return a;
    }
    bool input(QWidget *, const QString &title, const QString &prompt, QString &text) override
    {
        shown.push_back(Shown{Icon::Question, Buttons::OkCancel, title, prompt});
        const Expected *e = take(title, prompt);
        if (!e) return false;
        const bool ok = e->answer != Answer::Cancel;
        if (ok) text = e->input;
        m_expected.pop_front();
        return ok;
    }

private:
    const Expected *take(const QString &title, const QString &text)
    {
        if (m_expected.empty()) {
            ADD_FAILURE() << "unexpected message: " << title.toStdString() << ": " << text.toStdString();
            return nullptr;
        }
        const Expected &e = m_expected.front();
        EXPECT_EQ(title, e.title) << "title of the message \"" << text.toStdString() << "\"";
        if (e.prefixOnly) EXPECT_TRUE(text.startsWith(e.text)) << text.toStdString() << "\n  does not start with\n" << e.text.toStdString();
        else EXPECT_EQ(text, e.text);
        return &e;
    }

    std::deque<Expected> m_expected;
};

} // namespace zebtest
