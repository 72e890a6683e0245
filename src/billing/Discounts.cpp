#include "billing/Discounts.h"
#include "core/Numeric.h"
#include "db/Connection.h"
#include "db/Quote.h"
#include "db/Transaction.h"
#include "services/BillingService.h"
#include <QStringList>
#include <algorithm>
#include <cstdlib>
#include <numeric>

namespace billing {

core::Currency assessmentDiscount(const QString &revenueCode, core::Currency charges, const Fractions &f)
{
    static const QStringList supplies = {QStringLiteral("XS"), QStringLiteral("CU"), QStringLiteral("UU"), QStringLiteral("RU"),
                                         QStringLiteral("CS"), QStringLiteral("KS"), QStringLiteral("OS")};
    static const QStringList medicines = {QStringLiteral("RN"), QStringLiteral("PH"), QStringLiteral("RM"),
                                          QStringLiteral("XD"), QStringLiteral("CN"), QStringLiteral("UM")};
    static const QStringList procedures = {QStringLiteral("LB"), QStringLiteral("PA"), QStringLiteral("NU"), QStringLiteral("NE"),
                                           QStringLiteral("XR"), QStringLiteral("CT"), QStringLiteral("UL"), QStringLiteral("HS"),
                                           QStringLiteral("PT"), QStringLiteral("DI"), QStringLiteral("OR")};
    const QString code = revenueCode.trimmed();
    if (code == QLatin1String("RA")) return charges * f.room;
    if (supplies.contains(code)) return charges * f.supplies;
    if (medicines.contains(code)) return charges * f.medicines;
    if (procedures.contains(code)) return charges * f.procedures;
    if (code == QLatin1String("MD")) return charges;
    return core::Currency();
}

std::vector<core::Currency> spreadInProportion(core::Currency total, const std::vector<core::Currency> &weights)
{
    constexpr std::int64_t kCentavo = 100; // in the currency's units of 0.0001
    std::vector<std::int64_t> w;
    w.reserve(weights.size());
    __int128 sum = 0;
    for (const core::Currency &x : weights) {
        w.push_back(x.raw() > 0 ? x.raw() : 0);
        sum += w.back();
    }
    if (sum == 0) return {};
    // The total in centavos (half away from zero), and no more than the weights can take.
    std::int64_t cents = (total.raw() >= 0 ? total.raw() + kCentavo / 2 : total.raw() - kCentavo / 2) / kCentavo;
    std::int64_t room = 0; // whole centavos the lines can take
    for (std::int64_t x : w) room += x / kCentavo;
    if (cents > room) cents = room;
    if (cents < -room) cents = -room;
    // Each share truncated toward zero in centavos, then the centavos left over go one by one
    // to the shares that lost most (largest remainder), so nothing is made or lost.
    const std::size_t n = weights.size();
    std::vector<std::int64_t> share(n);
    std::vector<__int128> remainder(n);
    std::int64_t given = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const __int128 exact = __int128(cents) * w[i];
        share[i] = std::int64_t(exact / sum);
        remainder[i] = exact % sum;
        given += share[i];
    }
    std::int64_t left = cents - given;
    const std::int64_t step = left >= 0 ? 1 : -1;
    std::vector<std::size_t> order(n);
    std::iota(order.begin(), order.end(), 0);
    // Ties go to the earlier row, so the same bill always spreads the same way.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const __int128 ra = remainder[a] < 0 ? -remainder[a] : remainder[a];
        const __int128 rb = remainder[b] < 0 ? -remainder[b] : remainder[b];
        return ra > rb;
    });
    // A centavo goes only where the line has room for it (a weight of 0 takes none); the lines
    // together have room for the whole total.
    while (left != 0) {
        bool placed = false;
        for (std::size_t k = 0; k < n && left != 0; ++k) {
            const std::size_t i = order[k];
            if (std::abs(share[i] + step) * kCentavo > w[i]) continue;
            share[i] += step;
            left -= step;
            placed = true;
        }
        if (!placed) break;
    }
    std::vector<core::Currency> out;
    out.reserve(n);
    for (std::int64_t s : share) out.push_back(core::Currency::fromRaw(s * kCentavo));
    return out;
}

ComputedDiscount computeDiscount(db::Connection &conn, const QString &adm, bool deleteKept)
{
    ComputedDiscount out;
    const bool numeric = core::isNumeric(adm);
    const QString opd = services::GetOPDIdNum(conn, adm);
    const QString code = db::quoted(QLatin1String(kDiscountCode));

    db::Transaction work(conn);
    // The old discount goes with the new computation or not at all.
    if (deleteKept)
        conn.execute(QStringLiteral("Billing..sp_Billing_Delete_Existing_ComputedDiscount_All ") + db::quoted(adm) + QLatin1Char(',')
                     + db::quoted(adm) + QLatin1Char(',') + code);
    QString charges = QStringLiteral("Billing..sp_Billing_Get_ActualCharges_ForDiscount ") + db::quoted(adm) + QLatin1Char(',');
    if (numeric && !opd.isEmpty()) charges += db::quoted(opd) + QStringLiteral(",4,1");
    else if (numeric) charges += QStringLiteral("'',3,1");
    else charges += QStringLiteral("'',7,1");
    conn.execute(charges);

    // Medicare's share spread over the departments in proportion to its items.
    db::Recordset medicare = conn.open(QStringLiteral("Billing..sp_Billing_GetTotalMedicare_Others ") + db::quoted(adm));
    if (!medicare.eof()) {
        const core::Currency total = medicare.field("Amount").toCurrency();
        db::Recordset items = conn.open(QStringLiteral("Billing..sp_Billing_Get_MedicareItems_Others ") + db::quoted(adm));
        std::vector<core::Currency> weights;
        std::vector<QString> codes;
        for (; !items.eof(); items.moveNext()) {
            weights.push_back(items.field("Amount").toCurrency());
            codes.push_back(items.field("RevenueID").text());
        }
        const std::vector<core::Currency> shares = spreadInProportion(total, weights);
        for (std::size_t i = 0; i < shares.size(); ++i)
            conn.execute(QStringLiteral("Billing..sp_Billing_Update_DummyDiscountTable ") + db::quoted(shares[i].toPlainText()) + QLatin1Char(',')
                         + db::quoted(codes[i]));
    }

    // A negotiated counterpart recorded by billing turns into the departments' discounts: the
    // professional fees in full, the rest of the hospital bill beyond the counterpart spread
    // over the other departments by their charges.
    int loadMode = 1;
    db::Recordset arrangement = conn.open(QStringLiteral("Billing..sp_Billing_Get_ZEB_SpecialArrangementRemarks ") + db::quoted(adm));
    if (!arrangement.eof() && arrangement.field("IsSpecial").toBool() && arrangement.field("NC").toCurrency() != core::Currency()) {
        const core::Currency nc = arrangement.field("NC").toCurrency();
        db::Recordset nonProfessional = conn.open(QStringLiteral("Select isnull(sum(ActualCharges),0) as ActualCharges From "
                                                                 "Billing..tbDummyDiscountTable Where RevenueID <> 'MD'"));
        const core::Currency nonProfessionalTotal = nonProfessional.eof() ? core::Currency() : nonProfessional.field("ActualCharges").toCurrency();
        QString billCall =
            QStringLiteral("Billing..sp_Billing_Get_SeniorCitizenCharges_PerDepartment ") + db::quoted(adm) + QLatin1Char(',') + db::quoted(opd);
        if (numeric && !opd.isEmpty()) billCall += QStringLiteral(", 7");
        else if (numeric) billCall += QStringLiteral(", 6");
        else billCall += QStringLiteral(", 10");
        db::Recordset bill = conn.open(billCall);
        const core::Currency hospitalBill = bill.eof() ? core::Currency() : bill.field("Actual Charges").toCurrency();
        if (hospitalBill == core::Currency()) {
            work.commit();
            out.hospitalBillIsZero = true;
            return out;
        }
        if (nc > hospitalBill) {
            // Undone with the transaction: the kept discount stays as it was.
            out.counterpartAboveBill = true;
            out.counterpart = nc;
            out.hospitalBill = hospitalBill;
            return out;
        }
        db::Recordset departments = conn.open(QStringLiteral("Select * From Billing..tbDummyDiscountTable"));
        std::vector<QString> codes;
        std::vector<core::Currency> amounts, weights;
        for (; !departments.eof(); departments.moveNext()) {
            codes.push_back(departments.field("RevenueID").text());
            amounts.push_back(departments.field("ActualCharges").toCurrency());
            weights.push_back(codes.back().trimmed() == QLatin1String("MD") ? core::Currency() : amounts.back());
        }
        // Spread to the centavo's hundredth so that the shares add up to the bill less the
        // counterpart exactly; nothing to spread over when no department but "MD" has charges.
        const std::vector<core::Currency> shares =
            nonProfessionalTotal == core::Currency() ? std::vector<core::Currency>() : spreadInProportion(hospitalBill - nc, weights);
        for (std::size_t i = 0; i < codes.size(); ++i) {
            const core::Currency discount = codes[i].trimmed() == QLatin1String("MD") ? amounts[i] : (shares.empty() ? core::Currency() : shares[i]);
            conn.execute(QStringLiteral("Billing..sp_Billing_Update_Discount_DummyDiscountTable ") + db::quoted(discount.toPlainText())
                         + QLatin1Char(',') + db::quoted(codes[i]));
        }
        loadMode = 2;
    }

    out.rows = conn.open(QStringLiteral("BILLING..sp_Billing_Load_DummyDiscountTable ") + code + QLatin1Char(',')
                         + db::quoted(QString::number(loadMode)) + QStringLiteral(",1"));
    work.commit();
    return out;
}

} // namespace billing
