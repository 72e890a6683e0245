#pragma once
// The server's data types as the embedded store sees them: what a column or expression holds,
// and how a value of one type becomes another.
#include "db/Value.h"
#include <QString>
#include <cstdint>

namespace db::embedded {

enum class Base : std::uint8_t {
    Unknown,
    Bit,
    TinyInt,
    SmallInt,
    Int,
    BigInt,
    Money,
    SmallMoney,
    Decimal,
    Real,
    Float,
    Char,
    VarChar,
    NChar,
    NVarChar,
    Text,
    SmallDateTime,
    DateTime
};

struct SqlType {
    Base base = Base::Unknown;
    int length = 0;    // characters for text types; -1 for max/text; 0 when not given
    int precision = 0; // decimal
    int scale = 0;     // decimal

    static SqlType of(Base b, int len = 0, int p = 0, int s = 0) { return SqlType{b, len, p, s}; }
    // "varchar(50)", "NUMERIC(9,4)", "int", "datetime"...; Unknown when the name is not a type.
    static SqlType parse(const QString &name, int a = -2, int b = -2);
    static SqlType fromDeclared(const QString &declared); // the declared type text kept by the store

    bool isKnown() const { return base != Base::Unknown; }
    bool isText() const { return base >= Base::Char && base <= Base::Text; }
    bool isDate() const { return base == Base::DateTime || base == Base::SmallDateTime; }
    bool isInteger() const { return base >= Base::Bit && base <= Base::BigInt; }
    bool isMoney() const { return base == Base::Money || base == Base::SmallMoney; }
    bool isNumeric() const { return base >= Base::Bit && base <= Base::Float; }
    bool isApproximate() const { return base == Base::Real || base == Base::Float; }

    QString name() const;       // "varchar(50)"
    db::Type valueType() const; // how a client sees it
    const char *affinityDecl() const;

    std::int64_t code() const; // packed form passed to the store's conversion functions
    static SqlType fromCode(std::int64_t code);

    bool operator==(const SqlType &o) const = default;
};

// Data type precedence: the higher type wins when two meet in an expression.
int precedence(Base b);
SqlType higher(const SqlType &a, const SqlType &b);
// Result type of + - * / % on two numeric operands.
SqlType arithmeticResult(const SqlType &a, const SqlType &b);

} // namespace db::embedded
