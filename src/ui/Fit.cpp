/*
 * Caps the box's typed length at the column's text length whenever the connection reports one
 * above zero.
 */
#include "ui/Fit.h"
#include <QLineEdit>

namespace ui {

void fitToColumn(QLineEdit *box, db::Connection &conn, const QString &table, const QString &column)
{
    const int length = conn.textLength(table, column);
    if (length > 0) box->setMaxLength(length);
}

} // namespace ui
