/*
 * Shows a coded item's text only up to its first run of five blanks, so the list draws the
 * description and not the code.
 */
#include "ui/CodedList.h"

namespace ui {

void DescriptionOnly::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    const qsizetype run = option->text.indexOf(QStringLiteral("     "));
    if (run >= 0) option->text = option->text.left(run);
}

} // namespace ui
