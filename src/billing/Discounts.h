#pragma once
// The arithmetic of the discount screen, apart from the screen: the discount fractions of a
// classification, the discount a department gets from them, and the spreading of one amount
// over the departments in proportion to weights. Amounts are fixed point (four decimals).
#include "core/Currency.h"
#include "db/Connection.h"
#include <QString>
#include <vector>

namespace billing {

// The office's discount lines on the bill.
inline constexpr const char *kDiscountCode = "QF";

// The discount fractions (0 to 1) of a classification, for the kind of patient.
struct Fractions {
    double procedures = 0;
    double supplies = 0;
    double medicines = 0;
    double room = 0;
};

// The discount of a department's actual charges under the office's own special arrangement,
// by its revenue code: room, supplies, medicines or procedures at their fraction, professional
// fees ("MD") in full, any other code none.
core::Currency assessmentDiscount(const QString &revenueCode, core::Currency charges, const Fractions &f);

// `total`, rounded to the centavo, spread over the weights in proportion, each share in whole
// centavos and the centavos left over given to the shares that lost most, so that the shares add
// up to the total exactly and a bill printed from them adds up too. A weight below 0 (a credit
// line) counts 0, and no share is more than its weight: a total beyond the weights' sum is
// spread as that sum. Empty when no weight is above 0 (there is nothing to be in proportion to).
std::vector<core::Currency> spreadInProportion(core::Currency total, const std::vector<core::Currency> &weights);

// What a computation of an admission's discount stored.
struct ComputedDiscount {
    db::Recordset rows;              // the departments with their charges, Medicare and discounts
    bool hospitalBillIsZero = false; // a counterpart arrangement met a bill of 0: no discount to give
    // A counterpart above the hospital bill gives no discount (it would be below 0): nothing
    // was stored, and the kept discount stays. Both amounts, to say so.
    bool counterpartAboveBill = false;
    core::Currency counterpart;
    core::Currency hospitalBill;
};

// Computes the admission's discount per department on the billing side's scratch table and
// keeps it as the admission's discount lines, as one transaction (the scratch table is every
// workstation's: another computation waits for this one). With deleteKept the discount kept
// before goes with the new computation, or stays when it fails.
ComputedDiscount computeDiscount(db::Connection &conn, const QString &admission, bool deleteKept);

} // namespace billing
