#pragma once
// The office's coded list items: a description, a run of blanks wide enough to push the code
// out of sight, then the code; read back from the item's last characters. Code lists passed
// between screens and to the server are the codes, each followed by "|".
#include <QString>
#include <QStringList>
#include <QStyledItemDelegate>

namespace ui {

// Services and activities keep codes of at most 10 characters.
inline constexpr int kServiceCodeWidth = 10;

inline QString codedItemText(const QString &description, const QString &code, int blanks)
{
    return description + QString(blanks, QLatin1Char(' ')) + code;
}

inline QString codeOfItem(const QString &itemText, int width = kServiceCodeWidth)
{
    return itemText.right(width).trimmed();
}

// The codes of a "|"-terminated list, trimmed. The text after the last "|" is never a code:
// a list whose last code lacks its "|" loses that code.
inline QStringList codesOfList(const QString &list)
{
    QStringList pieces = list.split(QLatin1Char('|'));
    pieces.removeLast();
    for (QString &p : pieces) p = p.trimmed();
    return pieces;
}

inline QString listOfCodes(const QStringList &codes)
{
    QString list;
    for (const QString &c : codes) list += c + QLatin1Char('|');
    return list;
}

// Shows a coded item's description only; the code behind the blanks stays out of sight even
// when the list is wide. Install it on every list that holds coded items.
class DescriptionOnly : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;
};

} // namespace ui
