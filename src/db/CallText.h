#pragma once
// The office's procedure calls, written as the screens send them: the procedure's two-dot name,
// then its arguments as quoted texts ("ZEB..sp_ZEB_GetEmployees 'SAN'"). Every value is quoted
// here, once, so typed text can never change what the call does.
//
//     db::Call(QStringLiteral("ZEB..sp_ZEB_GetExistsZEBNumber")).arg(number).arg(hospNum)
//         == "ZEB..sp_ZEB_GetExistsZEBNumber '26-0001','000123'"
//
// The office's calls differ in their spacing (no blank before the first quote, a blank after
// some commas); that spacing is part of the text the server's logs and the tests compare, so
// the builder takes it as given rather than normalising it.
#include <QString>
#include <initializer_list>

namespace db {

class Call {
public:
    // `lead` stands between the name and the first argument; `separator` between arguments,
    // unless an argument names its own.
    explicit Call(const QString &procedure, const QString &lead = QStringLiteral(" "), const QString &separator = QStringLiteral(","));

    // A quoted text argument.
    Call &arg(const QString &value);
    Call &arg(const QString &value, const QString &separatorBefore);
    // A number written as it is (procedures that take an integer flag).
    Call &number(long long value, const QString &separatorBefore);

    // A long call as a list of named values; the names say what each position is.
    struct Named {
        const char *name;
        QString value;
    };
    Call &args(std::initializer_list<Named> values);

    const QString &text() const { return m_text; }
    operator QString() const { return m_text; } // NOLINT: a call is its text

private:
    void separate(const QString &separator);

    QString m_text;
    QString m_lead;
    QString m_separator;
    bool m_first = true;
};

} // namespace db
