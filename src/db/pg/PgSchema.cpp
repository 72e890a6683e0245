/*
 * Translates the server dialect's table and index definitions into PostgreSQL statements and
 * installs the runtime library. schemaStatements reads each database's script from
 * serverDir/schema, and tableStatements parses it batch by batch. For each statement,
 * createTableStatements or createIndexStatement produces the CREATE TABLE, COMMENT and CREATE
 * INDEX texts, with pgName for every identifier and pgType for every column. Text columns in any
 * key are indexed on zeb.tsql_key in the "C" collation through keyColumns. Anything without a
 * mapping throws DbError 50000 through unsupported. installRuntime compares a SHA-1 digest of
 * runtime.sql with schema zeb's comment and runs the script only when they differ.
 */
#include "db/pg/PgSchema.h"
#include "db/DbError.h"
#include "db/embedded/Catalog.h"
#include "db/embedded/Parser.h"
#include "db/embedded/Provision.h"
#include "db/pg/PgSession.h"
#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

namespace db::pg {

using embedded::Base;
using embedded::EK;
using embedded::Expr;
using embedded::SK;
using embedded::SqlType;
using embedded::Stmt;

// Lower-cases the name and doubles any double quote inside it, so My"Tab becomes "my""tab". The
// same input always gives the same text, which is what lets PgCopy's COPY targets match the tables
// made here.
QString pgName(const QString &name)
{
    QString n = name.toLower();
    n.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + n + QLatin1Char('"');
}

QString pgType(const SqlType &t)
{
    switch (t.base) {
    case Base::Bit:
    case Base::TinyInt:
    case Base::SmallInt: return QStringLiteral("smallint");
    case Base::Int: return QStringLiteral("integer");
    case Base::BigInt: return QStringLiteral("bigint");
    case Base::Money: return QStringLiteral("numeric(19,4)");
    case Base::SmallMoney: return QStringLiteral("numeric(10,4)");
    // A Decimal without a positive precision gets 18, so a scale of 2 gives numeric(18,2).
    case Base::Decimal: return QStringLiteral("numeric(%1,%2)").arg(t.precision > 0 ? t.precision : 18).arg(t.scale);
    case Base::Real: return QStringLiteral("real");
    case Base::Float: return QStringLiteral("double precision");
    case Base::Char:
    // A Char with no positive length becomes char(1).
    case Base::NChar: return QStringLiteral("char(%1)").arg(t.length > 0 ? t.length : 1);
    case Base::VarChar:
    // A VarChar or NVarChar without a positive length has no limit and becomes text.
    case Base::NVarChar: return t.length > 0 ? QStringLiteral("varchar(%1)").arg(t.length) : QStringLiteral("text");
    case Base::Text: return QStringLiteral("text");
    case Base::SmallDateTime: return QStringLiteral("timestamp(0)");
    case Base::DateTime: return QStringLiteral("timestamp(3)");
    // Unknown falls out to the empty result, which createTableStatements turns into an
    // unsupported-type error.
    case Base::Unknown: break;
    }
    return QString();
}

namespace {

// Marked noreturn so that functions like defaultOf and filterOf can end in it without a return
// value.
[[noreturn]] void unsupported(const QString &database, const QString &table, const QString &what)
{
    throw DbError(50000, QStringLiteral("%1..%2: %3 has no PostgreSQL form here.").arg(database, table, what));
}

// Builds a SQL string literal by doubling single quotes, so it's becomes 'it''s'.
QString quoted(const QString &text)
{
    QString t = text;
    t.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + t + QLatin1Char('\'');
}

// A column's default: a constant or the moment of the insert.
QString defaultOf(const Expr &e, const SqlType &type, const QString &database, const QString &table)
{
    // Only literals, a negated numeric literal, and GETDATE or CURRENT_TIMESTAMP with no arguments
    // are accepted. Every other form breaks out of the switch to the throw at the end.
    switch (e.kind) {
    case EK::Null: return QStringLiteral("NULL");
    case EK::Integer:
    case EK::Decimal:
    // The literal's text is used as written, which PostgreSQL reads as the same number.
    case EK::Float: return e.text;
    case EK::String: return quoted(e.text);
    case EK::Unary:
        // Only a minus over an Integer or Decimal literal passes, so -1.5 gives "-1.5". A minus
        // over a Float, or over any expression, is rejected.
        if (e.op == QLatin1String("-") && e.args.size() == 1 && (e.args[0]->kind == EK::Integer || e.args[0]->kind == EK::Decimal))
            return QLatin1Char('-') + e.args[0]->text;
        break;
    case EK::Func: {
        // Only the last part of a qualified name is compared, upper-cased, so getdate and GetDate
        // both match.
        const QString f = e.parts.isEmpty() ? QString() : e.parts.last().toUpper();
        if ((f == QLatin1String("GETDATE") || f == QLatin1String("CURRENT_TIMESTAMP")) && e.args.empty())
            // The runtime's clock, the one GETDATE() reads in a command.
            return type.base == Base::SmallDateTime ? QStringLiteral("zeb.tsql_getdate()::timestamp(0)") : QStringLiteral("zeb.tsql_getdate()");
        break;
    }
    default: break;
    }
    // Reached by every case that breaks out of the switch.
    unsupported(database, table, QStringLiteral("a default that is not a constant"));
}

// A filtered index's condition: columns tested for NULL, joined by AND.
QString filterOf(const Expr &e, const QString &database, const QString &table)
{
    // Accepts only IS NULL or IS NOT NULL on one column, and AND of such tests, recursively. A IS
    // NULL AND b IS NOT NULL gives "a" IS NULL AND "b" IS NOT NULL. OR or any comparison throws.
    if (e.kind == EK::IsNull && e.args.size() == 1 && e.args[0]->kind == EK::Column)
        return pgName(e.args[0]->parts.last()) + (e.negated ? QStringLiteral(" IS NOT NULL") : QStringLiteral(" IS NULL"));
    if (e.kind == EK::Binary && e.op.compare(QLatin1String("AND"), Qt::CaseInsensitive) == 0 && e.args.size() == 2)
        return filterOf(*e.args[0], database, table) + QStringLiteral(" AND ") + filterOf(*e.args[1], database, table);
    unsupported(database, table, QStringLiteral("an index filter other than IS [NOT] NULL"));
}

bool onlyNotNull(const Expr &e)
{
    // True only when every test joined by AND is IS NOT NULL. A single IS NULL, or any other form,
    // makes it false, so that filter is kept.
    if (e.kind == EK::IsNull) return e.negated;
    if (e.kind == EK::Binary && e.op.compare(QLatin1String("AND"), Qt::CaseInsensitive) == 0 && e.args.size() == 2)
        return onlyNotNull(*e.args[0]) && onlyNotNull(*e.args[1]);
    return false;
}

// The columns in declared order with their types. typeOf matches names without regard to case,
// returns the first match, and returns a default SqlType when the column is absent.
struct TableShape {
    QString name;
    std::vector<std::pair<QString, SqlType>> columns;
    SqlType typeOf(const QString &column) const
    {
        for (const auto &c : columns)
            if (c.first.compare(column, Qt::CaseInsensitive) == 0) return c.second;
        return SqlType();
    }
};

// An index's columns: texts by their comparison key.
QString keyColumns(const TableShape &t, const QStringList &columns, const QString &database)
{
    // Text columns become key expressions and others plain names. HospNum varchar and Seq int give
    // (zeb.tsql_key("hospnum") COLLATE "C"), "seq". A column the table lacks, which typeOf reports
    // as an unknown type, throws.
    QStringList parts;
    for (const QString &c : columns) {
        const SqlType type = t.typeOf(c);
        if (!type.isKnown()) unsupported(database, t.name, QStringLiteral("the index column %1, which the table lacks,").arg(c));
        // The key orders as the server's texts do only in the "C" collation: the index is
        // built in it, and the compiler compares keys in it.
        parts << (type.isText() ? QStringLiteral("(zeb.tsql_key(%1) COLLATE \"C\")").arg(pgName(c)) : pgName(c));
    }
    return parts.join(QStringLiteral(", "));
}

bool anyText(const TableShape &t, const QStringList &columns)
{
    for (const QString &c : columns)
        if (t.typeOf(c).isText()) return true;
    return false;
}

} // namespace

namespace {
// Keeps just the name and column types of a CREATE TABLE, for resolving index columns later.
TableShape shapeOf(const Stmt &s)
{
    TableShape shape;
    shape.name = s.table.name;
    for (const auto &c : s.columnDefs) shape.columns.emplace_back(c.name, c.type);
    return shape;
}
} // namespace

// Returns the CREATE TABLE and its COMMENT statements, and appends the key indexes to indexes.
// indexes must be non-null whenever the table has a primary key with a text column or any unique
// set, because it is written without a check.
QStringList createTableStatements(const QString &database, const Stmt &s, QStringList *indexes)
{
    const QString schema = pgName(database);
    const QString table = schema + QLatin1Char('.') + pgName(s.table.name);
    const TableShape shape = shapeOf(s);
    QStringList out;
    QStringList lines;
    // Table-level keys come first, followed by column-level ones in column order.
    QStringList primary = s.primaryKey;
    std::vector<QStringList> uniques = s.uniques;
    for (const auto &c : s.columnDefs) {
        const QString type = pgType(c.type);
        if (type.isEmpty()) unsupported(database, s.table.name, QStringLiteral("the type of %1").arg(c.name));
        QString line = QStringLiteral("    %1 %2").arg(pgName(c.name), type);
        if (c.identity) line += QStringLiteral(" GENERATED BY DEFAULT AS IDENTITY");
        // Identity and primary-key columns are made NOT NULL even when not declared so.
        if (c.notNull || c.primaryKey || c.identity) line += QStringLiteral(" NOT NULL");
        if (c.defaultValue) line += QStringLiteral(" DEFAULT ") + defaultOf(*c.defaultValue, c.type, database, s.table.name);
        lines << line;
        if (c.primaryKey) primary << c.name;
        if (c.unique) uniques.push_back({c.name});
    }
    const QString base = s.table.name.toLower();
    if (!primary.isEmpty()) {
        QStringList cols;
        for (const QString &c : primary) cols << pgName(c);
        // The constraint is named <table>_pkey. The extra unique index is named <table>_ci_pkey,
        // which also ends in _pkey, so errorFromState reports a violation of either as a primary
        // key violation.
        lines << QStringLiteral("    CONSTRAINT %1 PRIMARY KEY (%2)").arg(pgName(base + QStringLiteral("_pkey")), cols.join(QStringLiteral(", ")));
        // The key of texts is unique the server's way, too.
        if (anyText(shape, primary))
            *indexes << QStringLiteral("CREATE UNIQUE INDEX %1 ON %2 (%3)")
                            .arg(pgName(base + QStringLiteral("_ci_pkey")), table, keyColumns(shape, primary, database));
    }
    // Unique indexes are numbered from 1 in list order: table-level sets first, then column-level
    // ones, giving <table>_unique1, <table>_unique2 and so on.
    int u = 0;
    for (const QStringList &cols : uniques)
        *indexes << QStringLiteral("CREATE UNIQUE INDEX %1 ON %2 (%3)")
                        .arg(pgName(base + QStringLiteral("_unique%1").arg(++u)), table, keyColumns(shape, cols, database));
    // Only the table and comments go into out. Indexes are collected separately so the caller can
    // build them after the data.
    out << QStringLiteral("CREATE TABLE %1 (\n%2\n)").arg(table, lines.join(QStringLiteral(",\n")));
    // The names as created and the server's types, which the lower-case names and the nearest
    // PostgreSQL types lose (bit, money, nvarchar): the client reads them back.
    out << QStringLiteral("COMMENT ON TABLE %1 IS %2").arg(table, quoted(s.table.name));
    // Each column's comment is its original name, a space, then the declared type's name.
    for (const auto &c : s.columnDefs)
        out << QStringLiteral("COMMENT ON COLUMN %1.%2 IS %3").arg(table, pgName(c.name), quoted(c.name + QLatin1Char(' ') + c.type.name()));
    return out;
}

// The index is named <table>_<index> in lower case, so IX_Name on Patient becomes
// "patient_ix_name".
QString createIndexStatement(const QString &database, const Stmt &s, const std::vector<std::pair<QString, SqlType>> &columns)
{
    TableShape shape;
    shape.name = s.table.name;
    shape.columns = columns;
    const QString table = pgName(database) + QLatin1Char('.') + pgName(s.table.name);
    QString sql = QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
                      .arg(s.unique ? QStringLiteral("UNIQUE ") : QString(), pgName(s.table.name.toLower() + QLatin1Char('_') + s.indexName.toLower()),
                           table, keyColumns(shape, s.columns, database));
    // An index filtered on its columns not being NULL is made whole: the text key is not strict,
    // so a search would have to say "IS NOT NULL" for PostgreSQL to use the filtered one, and a
    // unique index lets NULLs be many on PostgreSQL anyway.
    if (s.where && !onlyNotNull(*s.where)) sql += QStringLiteral(" WHERE ") + filterOf(*s.where, database, s.table.name);
    // A filter made only of IS NOT NULL tests has already been dropped, so such an index covers
    // every row.
    return sql;
}

// Statements are produced in the order schema, tables, indexes. Shapes are kept for every CREATE
// TABLE, wanted or not, so that a later CREATE INDEX can find its columns. An index whose table
// comes later in the script, or never comes, throws. When a table name repeats, the last shape
// wins.
QStringList tableStatements(const QString &database, const QString &script, const std::function<bool(const QString &)> &wanted)
{
    QStringList tables, indexes;
    std::vector<TableShape> shapes;
    for (const QString &text : embedded::scriptBatches(script)) {
        const embedded::Batch batch = embedded::parseBatch(text);
        for (const auto &sp : batch.statements) {
            const Stmt &s = *sp;
            if (s.kind == SK::CreateTable) {
                if (!wanted || wanted(s.table.name)) tables += createTableStatements(database, s, &indexes);
                shapes.push_back(shapeOf(s));
            } else if (s.kind == SK::CreateIndex) {
                const TableShape *shape = nullptr;
                for (const auto &t : shapes)
                    if (t.name.compare(s.table.name, Qt::CaseInsensitive) == 0) shape = &t;
                if (!shape) unsupported(database, s.table.name, QStringLiteral("an index on a table the script does not make"));
                if (!wanted || wanted(s.table.name)) indexes << createIndexStatement(database, s, shape->columns);
            } else if (s.kind != SK::Noop) {
                unsupported(database, s.table.name, QStringLiteral("a statement other than CREATE TABLE or CREATE INDEX"));
            }
        }
    }
    // IF NOT EXISTS lets the same statements run against a schema that is already there.
    return QStringList{QStringLiteral("CREATE SCHEMA IF NOT EXISTS %1").arg(pgName(database))} + tables + indexes;
}

// Databases follow Catalog::databases' order, and a database without a script file is skipped
// silently. A file that exists but cannot be opened throws.
QStringList schemaStatements(const QString &serverDir)
{
    QStringList out;
    for (const QString &db : embedded::Catalog::databases()) {
        QFile f(serverDir + QStringLiteral("/schema/") + db + QStringLiteral(".sql"));
        if (!f.exists()) continue;
        if (!f.open(QIODevice::ReadOnly)) throw DbError(50000, QStringLiteral("Cannot read %1").arg(f.fileName()));
        // No wanted filter, so every table in every script is included.
        out += tableStatements(db, QString::fromUtf8(f.readAll()));
    }
    return out;
}

void installRuntime(PgSession &session, const QString &serverDir)
{
    QFile runtime(serverDir + QStringLiteral("/postgresql/runtime.sql"));
    if (!runtime.open(QIODevice::ReadOnly)) throw DbError(50000, QStringLiteral("Cannot read %1").arg(runtime.fileName()));
    const QByteArray text = runtime.readAll();
    // The digest covers the raw bytes, so any change in the file, even whitespace, makes the
    // install run again.
    const QString version = QStringLiteral("runtime ") + QString::fromLatin1(QCryptographicHash::hash(text, QCryptographicHash::Sha1).toHex());
    const PgResult made = session.exec(QStringLiteral("SELECT obj_description(oid, 'pg_namespace') FROM pg_namespace WHERE nspname = 'zeb'"));
    // The install is skipped only when schema zeb exists, its comment is not NULL, and the comment
    // equals this digest.
    if (made.rows.size() == 1 && made.rows[0][0] && *made.rows[0][0] == version) return;
    // One script, one transaction (unless the caller's): all of it or none.
    session.run(QString::fromUtf8(text) + QStringLiteral("\n;\nCOMMENT ON SCHEMA zeb IS '") + version + QStringLiteral("'"));
}

} // namespace db::pg
