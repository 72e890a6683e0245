#include "billing/Discounts.h"
#include <QStringList>
#include <algorithm>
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
    __int128 sum = 0;
    for (const core::Currency &w : weights) sum += w.raw();
    if (sum == 0) return {};
    // Each share truncated toward zero in units of 0.0001, then the units left over go one by
    // one to the shares that lost most (largest remainder), so nothing is made or lost.
    const std::size_t n = weights.size();
    std::vector<std::int64_t> share(n);
    std::vector<__int128> remainder(n);
    std::int64_t given = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const __int128 exact = __int128(total.raw()) * weights[i].raw();
        share[i] = std::int64_t(exact / sum);
        remainder[i] = exact % sum;
        given += share[i];
    }
    std::int64_t left = total.raw() - given;
    const std::int64_t step = left >= 0 ? 1 : -1;
    std::vector<std::size_t> order(n);
    std::iota(order.begin(), order.end(), 0);
    // Ties go to the earlier row, so the same bill always spreads the same way.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const __int128 ra = remainder[a] < 0 ? -remainder[a] : remainder[a];
        const __int128 rb = remainder[b] < 0 ? -remainder[b] : remainder[b];
        return ra > rb;
    });
    for (std::size_t k = 0; left != 0 && n > 0; k = (k + 1) % n) {
        share[order[k]] += step;
        left -= step;
    }
    std::vector<core::Currency> out;
    out.reserve(n);
    for (std::int64_t s : share) out.push_back(core::Currency::fromRaw(s));
    return out;
}

} // namespace billing
