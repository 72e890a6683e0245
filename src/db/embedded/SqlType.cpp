/*
 * Maps type names to Base values and back, and works out the resulting type when two types meet.
 * parse and fromDeclared read a name and its parenthesised arguments, with -2 meaning an argument
 * that was not given. name prints the canonical spelling, which for aliases differs from the
 * input, and code and fromCode pack a type into one 64-bit integer and unpack it. higher and
 * arithmeticResult rank bases by precedence and merge lengths, precision and scale.
 */
#include "db/embedded/SqlType.h"

namespace db::embedded {

namespace {
struct Named {
    const char *name;
    Base base;
};
// Several spellings share a base, so a name does not survive parsing: sysname reads as nvarchar,
// datetime2 and date as datetime, uniqueidentifier as varchar, and ntext as text. Lookup ignores
// case and stops at the first match.
const Named kNames[] = {
    {"bit", Base::Bit},
    {"tinyint", Base::TinyInt},
    {"smallint", Base::SmallInt},
    {"int", Base::Int},
    {"integer", Base::Int},
    {"bigint", Base::BigInt},
    {"money", Base::Money},
    {"smallmoney", Base::SmallMoney},
    {"decimal", Base::Decimal},
    {"numeric", Base::Decimal},
    {"dec", Base::Decimal},
    {"real", Base::Real},
    {"float", Base::Float},
    {"double", Base::Float},
    {"char", Base::Char},
    {"character", Base::Char},
    {"varchar", Base::VarChar},
    {"nchar", Base::NChar},
    {"nvarchar", Base::NVarChar},
    {"text", Base::Text},
    {"ntext", Base::Text},
    {"sysname", Base::NVarChar},
    {"smalldatetime", Base::SmallDateTime},
    {"datetime", Base::DateTime},
    {"datetime2", Base::DateTime},
    {"date", Base::DateTime},
    {"uniqueidentifier", Base::VarChar},
};
// The spelling used by name and affinityDecl. Unknown prints as sql_variant; "?" comes only from a
// value outside the enumeration, such as a base byte read by fromCode.
const char *baseName(Base b)
{
    switch (b) {
    case Base::Unknown: return "sql_variant";
    case Base::Bit: return "bit";
    case Base::TinyInt: return "tinyint";
    case Base::SmallInt: return "smallint";
    case Base::Int: return "int";
    case Base::BigInt: return "bigint";
    case Base::Money: return "money";
    case Base::SmallMoney: return "smallmoney";
    case Base::Decimal: return "numeric";
    case Base::Real: return "real";
    case Base::Float: return "float";
    case Base::Char: return "char";
    case Base::VarChar: return "varchar";
    case Base::NChar: return "nchar";
    case Base::NVarChar: return "nvarchar";
    case Base::Text: return "text";
    case Base::SmallDateTime: return "smalldatetime";
    case Base::DateTime: return "datetime";
    }
    return "?";
}
} // namespace

// An unknown name gives the all-default type, and bases other than text and decimal ignore both
// arguments. Text always gets -1; the other text types keep a, so -1 for max passes through.
// Decimal defaults to precision 18 and scale 0: parse("numeric") is numeric(18,0), and
// parse("decimal", 9) is numeric(9,0).
SqlType SqlType::parse(const QString &name, int a, int b)
{
    SqlType t;
    for (const Named &n : kNames) {
        if (name.compare(QLatin1String(n.name), Qt::CaseInsensitive) == 0) {
            t.base = n.base;
            break;
        }
    }
    if (!t.isKnown()) return t;
    if (t.isText()) {
        if (t.base == Base::Text) t.length = -1;
        else t.length = a == -2 ? 0 : a; // 0: not given; the context decides (1 in a declaration, 30 in CAST)
    } else if (t.base == Base::Decimal) {
        t.precision = a == -2 ? 18 : a;
        t.scale = b == -2 ? 0 : b;
    }
    return t;
}

// The arguments are whatever lies between the first '(' and the first ')', split at commas. "max"
// reads as -1, and anything else goes through toInt, so a non-number gives 0. Examples:
// "NUMERIC(9, 4)" gives precision 9 and scale 4, and "varchar(max)" gives length -1.
SqlType SqlType::fromDeclared(const QString &declared)
{
    QString d = declared.trimmed();
    if (d.compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0) return of(Base::Int);
    const int open = d.indexOf(QLatin1Char('('));
    if (open < 0) return parse(d);
    const QString base = d.left(open).trimmed();
    const QString args = d.mid(open + 1, d.indexOf(QLatin1Char(')')) - open - 1);
    const QStringList parts = args.split(QLatin1Char(','));
    auto num = [](const QString &s) {
        const QString t = s.trimmed();
        return t.compare(QLatin1String("max"), Qt::CaseInsensitive) == 0 ? -1 : t.toInt();
    };
    return parse(base, num(parts.value(0)), parts.size() > 1 ? num(parts.value(1)) : -2);
}

// A length of 0 (not given) prints as (1), so parse("varchar").name() is varchar(1). A length of
// -1 prints as (max), and text gets no suffix.
QString SqlType::name() const
{
    QString n = QString::fromLatin1(baseName(base));
    if (isText() && base != Base::Text) n += length < 0 ? QStringLiteral("(max)") : QStringLiteral("(%1)").arg(length > 0 ? length : 1);
    else if (base == Base::Decimal) n += QStringLiteral("(%1,%2)").arg(precision).arg(scale);
    return n;
}

db::Type SqlType::valueType() const
{
    switch (base) {
    case Base::Unknown: return db::Type::Null;
    case Base::Bit: return db::Type::Bool;
    case Base::TinyInt:
    case Base::SmallInt:
    case Base::Int:
    case Base::BigInt: return db::Type::Integer;
    case Base::Money:
    case Base::SmallMoney: return db::Type::Currency;
    case Base::Decimal:
    case Base::Real:
    case Base::Float: return db::Type::Double;
    case Base::SmallDateTime:
    case Base::DateTime: return db::Type::DateTime;
    default: return db::Type::Text;
    }
}

// Only the base name is returned; length, precision and scale are not part of it.
const char *SqlType::affinityDecl() const
{
    return baseName(base);
}

// Bits 0 to 7 hold the base, bits 8 to 31 the length plus one (so -1 for max packs as 0), bits 32
// to 39 the precision and bits 40 to 47 the scale. Example: varchar(50), base 12, packs as 12 | 51
// << 8 = 13068. fromCode undoes each field with the same shifts and masks.
std::int64_t SqlType::code() const
{
    return std::int64_t(base) | (std::int64_t(length + 1) & 0xFFFFFF) << 8 | std::int64_t(precision) << 32 | std::int64_t(scale) << 40;
}

SqlType SqlType::fromCode(std::int64_t code)
{
    SqlType t;
    t.base = Base(code & 0xFF);
    t.length = int((code >> 8) & 0xFFFFFF) - 1;
    t.precision = int((code >> 32) & 0xFF);
    t.scale = int((code >> 40) & 0xFF);
    return t;
}

// Every date and numeric base outranks every text base, and Unknown ranks lowest.
int precedence(Base b)
{
    switch (b) {
    case Base::DateTime: return 30;
    case Base::SmallDateTime: return 29;
    case Base::Float: return 28;
    case Base::Real: return 27;
    case Base::Decimal: return 26;
    case Base::Money: return 25;
    case Base::SmallMoney: return 24;
    case Base::BigInt: return 23;
    case Base::Int: return 22;
    case Base::SmallInt: return 21;
    case Base::TinyInt: return 20;
    case Base::Bit: return 19;
    case Base::Text: return 12;
    case Base::NVarChar: return 11;
    case Base::NChar: return 10;
    case Base::VarChar: return 9;
    case Base::Char: return 8;
    case Base::Unknown: return 0;
    }
    return 0;
}

// An unknown side yields the other. With the same base, text takes the longer length, and -1 (max)
// wins; decimal keeps the larger scale plus the larger count of integer digits, capped at
// precision 38. Example: numeric(10,2) and numeric(5,4) give scale 4 and precision max(8,1)+4 =
// 12. With different bases, the whole type of higher precedence wins.
SqlType higher(const SqlType &a, const SqlType &b)
{
    if (!a.isKnown()) return b;
    if (!b.isKnown()) return a;
    if (a.base == b.base) {
        SqlType r = a;
        if (a.isText()) r.length = (a.length < 0 || b.length < 0) ? -1 : std::max(a.length, b.length);
        if (a.base == Base::Decimal) {
            r.scale = std::max(a.scale, b.scale);
            r.precision = std::min(38, std::max(a.precision - a.scale, b.precision - b.scale) + r.scale);
        }
        return r;
    }
    return precedence(a.base) >= precedence(b.base) ? a : b;
}

// Bit, tinyint and smallint results widen to int, and smallmoney widens to money. A decimal result
// always has precision 38 and takes the larger scale of its decimal operands, counting others as
// 0: numeric(10,2) + int gives numeric(38,2).
SqlType arithmeticResult(const SqlType &a, const SqlType &b)
{
    SqlType r = higher(a, b);
    if (r.base == Base::Bit || r.base == Base::TinyInt || r.base == Base::SmallInt) r = SqlType::of(Base::Int);
    if (r.base == Base::SmallMoney) r = SqlType::of(Base::Money);
    if (r.base == Base::Decimal)
        r = SqlType::of(Base::Decimal, 0, 38, std::max(a.base == Base::Decimal ? a.scale : 0, b.base == Base::Decimal ? b.scale : 0));
    return r;
}

} // namespace db::embedded
