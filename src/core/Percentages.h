#pragma once
// The office's percentage rule: a percentage as the user types or steps it ("50%", "50"), the
// text shown for it, and the rate it stands for (0.5). The discount screens use the same rule.
#include <QString>

namespace core {

class clsPercentages {
public:
    // The rate worked out by the last ShowPercent.
    double decPercent = 0;

    // mode "Up" or "Down" steps the percentage by one point, "None" takes it as it is; the
    // display text is returned and the rate kept in decPercent. Any other mode returns an empty
    // text and leaves decPercent alone.
    //
    // Three rules differ from the office's old routine, whose results were wrong money:
    // - the number is read whole, with or without its "%" ("50" is 50%, not 5%; "12.5%" is 12.5%);
    // - a step never leaves 0% to 100% (no negative discount, none above the charge);
    // - an empty or unreadable text steps up to "1" and down to "0", without a sign.
    QString ShowPercent(const QString &mode, const QString &strPercent);

    // The number of a percentage text ("50%", " 50 ", "12.5"); false when it has none.
    static bool readPercent(const QString &text, double *number);
};

} // namespace core
