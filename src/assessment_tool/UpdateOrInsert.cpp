/*
 * Builds, as text, one SQL batch that sets a single column on the row keyed by hospital and
 * admission number, updating the row when it exists and inserting it otherwise.
 */
#include "assessment_tool/UpdateOrInsert.h"
#include "db/Quote.h"

namespace assessment_tool {

QString UpdateOrInsert(const QString &table, const QString &insertTable, const QString &hospNum, const QString &idNum, const QString &column,
                       const QString &value)
{
    // Each value is escaped once and reused, so the key is the same in the test, the update and
    // the insert; the table and column names are pasted as given, unescaped.
    const QString h = db::escaped(hospNum);
    const QString a = db::escaped(idNum);
    const QString v = db::escaped(value);
    const QString nl = QStringLiteral("\r\n");
    // Only the insert uses insertTable, so both names must refer to the same table. The insert
    // lists Hospnum, IdNum and the column in the order of the three values, and the lines are
    // joined with CRLF.
    return QStringLiteral("if exists(select 1 from ") + table + QStringLiteral(" where HospNum = '") + h + QStringLiteral("' and IdNum = '") + a
           + QStringLiteral("') ") + nl + QStringLiteral("   begin ") + nl + QStringLiteral("      Update ") + table + QStringLiteral(" ") + nl
           + QStringLiteral("      Set ") + column + QStringLiteral(" = '") + v + QStringLiteral("' ") + nl
           + QStringLiteral("      Where HospNum = '") + h + QStringLiteral("' and IdNum = '") + a + QStringLiteral("' ") + nl
           + QStringLiteral("   end ") + nl + QStringLiteral("Else ") + nl + QStringLiteral("   begin ") + nl + QStringLiteral("      Insert ")
           + insertTable + QStringLiteral(" (") + nl + QStringLiteral("                                   Hospnum,  ") + nl
           + QStringLiteral("                                   IdNum,  ") + nl + QStringLiteral("                                   ") + column
           + QStringLiteral(")  ") + nl + QStringLiteral("       values ('") + h + QStringLiteral("', ") + nl + QStringLiteral("               '") + a
           + QStringLiteral("', ") + nl + QStringLiteral("               '") + v + QStringLiteral("'    ) ") + nl + QStringLiteral("     End ");
}

} // namespace assessment_tool
