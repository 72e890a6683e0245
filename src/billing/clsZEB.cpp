/*
 * ComputeNC and HospitalBill both go through monitored, which for the finder's patient type 1
 * reads one column of the first row that the server's counterpart procedure returns for the
 * hospital number. ShowPercent hands the percentage step to a core::clsPercentages rule.
 */
#include "billing/clsZEB.h"
#include "context/AppContext.h"
#include "core/Percentages.h"
#include "db/Quote.h"
#include "ui/Messages.h"

namespace billing {

core::Currency clsZEB::monitored(const QString &hospitalNumber, const char *column)
{
    switch (m_ctx.finder.optPatientType) {
    case 1: {
        db::Recordset rs = m_ctx.session.connection().open(QStringLiteral("ZEB..sp_ZEB_ComputeNC ") + db::quoted(hospitalNumber));
        // An empty result gives 0 rather than an error, and only the first row is read.
        return rs.eof() ? core::Currency() : rs.field(QLatin1String(column)).toCurrency();
    }
    case 0: m_ctx.ui.messages->show(nullptr, ui::Messages::Icon::None, ui::Messages::Buttons::Ok, QString(), QStringLiteral("No Computations yet")); return {};
    default: return {};
    }
}

core::Currency clsZEB::ComputeNC(const QString &hospitalNumber)
{
    return monitored(hospitalNumber, "Discount");
}

core::Currency clsZEB::HospitalBill(const QString &hospitalNumber)
{
    return monitored(hospitalNumber, "Amount");
}

QString clsZEB::ShowPercent(const QString &mode, const QString &percent)
{
    // decPercent is copied into the fresh rule and copied back after, so the rate carries from one
    // call to the next.
    core::clsPercentages rule;
    rule.decPercent = decPercent;
    const QString shown = rule.ShowPercent(mode, percent);
    decPercent = rule.decPercent;
    return shown;
}

} // namespace billing
