#pragma once
// The counterpart calculator: a line's negotiated counterpart (its discount) and what is left
// to pay, the totals, and the percentage rule of the classification scheme. Amounts are fixed
// point (four decimals), as the server keeps money.
#include "core/Currency.h"
#include <QString>
#include <QVariant>

namespace context {
struct AppContext;
}

namespace billing {

class clsZEB {
public:
    explicit clsZEB(context::AppContext &ctx) : m_ctx(ctx) {}

    // The rate worked out by the last ShowPercent.
    double decPercent = 0;

    // The counterpart last recorded for an out-patient selected in the finder; for an
    // in-patient "No Computations yet" is shown and 0 returned; 0 for any other selection.
    core::Currency ComputeNC(const QString &hospitalNumber);
    // As ComputeNC, the hospital bill that counterpart was worked out on.
    core::Currency HospitalBill(const QString &hospitalNumber);
    core::Currency PayAmount(core::Currency amount, core::Currency nc) const { return amount - nc; }
    core::Currency NegotiatedCounterpart(core::Currency amount, double fraction) const { return amount * fraction; }
    core::Currency Bill(core::Currency amount, core::Currency nc) const { return amount - nc; }
    QVariant GetPercent(double amount) const { return amount * 100; }
    core::Currency TotalHospitalBill(core::Currency a, core::Currency b, core::Currency c, core::Currency d, core::Currency e, core::Currency f) const
    {
        return a + b + c + d + e + f;
    }
    // The classification scheme's rule: "Up" and "Down" step a percentage text by one point,
    // "None" takes it as it is; the text shown is returned and the rate kept in decPercent.
    QString ShowPercent(const QString &mode, const QString &percent);

private:
    core::Currency monitored(const QString &hospitalNumber, const char *column);
    context::AppContext &m_ctx;
};

} // namespace billing
