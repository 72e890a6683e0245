/*
 * Turns a typed or stepped percentage into its display text and keeps the rate it stands for in
 * decPercent. readPercent strips an optional trailing "%" and parses the number; ShowPercent picks
 * the step by mode. Every readable case goes through one lambda, which writes both results.
 */
#include "core/Percentages.h"
#include "core/Format.h"
#include "core/Numeric.h"
#include <algorithm>

namespace core {

bool clsPercentages::readPercent(const QString &text, double *number)
{
    QString t = text.trimmed();
    if (t.endsWith(QLatin1Char('%'))) t.chop(1);
    t = t.trimmed();
    const std::optional<double> n = core::parseNumber(t);
    // An empty text is refused here, whatever parseNumber made of it.
    if (t.isEmpty() || !n) return false;
    *number = *n;
    return true;
}

QString clsPercentages::ShowPercent(const QString &mode, const QString &strPercent)
{
    double number = 0;
    const bool readable = readPercent(strPercent, &number);
    // The only place a readable percentage is shown, so the text and the rate always agree: 49.5
    // gives "49.5%" and 0.495.
    auto shown = [this](double percent) {
        decPercent = percent / 100;
        return core::formatShortest(percent) + QLatin1Char('%');
    };
    if (mode == QLatin1String("Up")) {
        if (!readable) {
            decPercent = 0.01;
            return QStringLiteral("1");
        }
        return shown(std::clamp(number + 1, 0.0, 100.0));
    }
    if (mode == QLatin1String("Down")) {
        if (!readable) {
            decPercent = 0;
            return QStringLiteral("0");
        }
        return shown(std::clamp(number - 1, 0.0, 100.0));
    }
    if (mode == QLatin1String("None")) return shown(readable ? number : 0);
    return QString();
}

} // namespace core
