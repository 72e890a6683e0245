/*
 * Builds the office's labels, buttons and boxes, and the style-sheet strings, from the shared
 * colours.
 */
#include "ui/Style.h"
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>

namespace ui::style {

namespace {
const QColor kBand{0x2f, 0x4f, 0x6f};
}

QLabel *headingBand(const QString &text, QWidget *parent, int size)
{
    auto *band = new QLabel(text, parent);
    band->setObjectName(QStringLiteral("lblHeading"));
    QFont f = band->font();
    f.setBold(true);
    // A main heading is 1.4 times the default font and a sub-heading 1.15 times, so a 10 pt font
    // becomes 14 pt or 11.5 pt.
    f.setPointSizeF(f.pointSizeF() * (size > 0 ? 1.4 : 1.15));
    band->setFont(f);
    // A label paints its palette's Window colour only while autoFillBackground is on.
    band->setAutoFillBackground(true);
    QPalette p = band->palette();
    p.setColor(QPalette::Window, kBand);
    p.setColor(QPalette::WindowText, Qt::white);
    band->setPalette(p);
    band->setMargin(4);
    return band;
}

QLabel *heading(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    QFont f = label->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.2);
    label->setFont(f);
    return label;
}

QLabel *labelFor(const QString &text, QWidget *input)
{
    // Made without a parent; the caller owns it until it is added to a layout or widget.
    auto *label = new QLabel(text);
    label->setBuddy(input);
    return label;
}

QPushButton *namedButton(const QString &text, const char *objectName, QWidget *parent)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(objectName));
    // Set at creation, so the button is not an accidental default even before a screen's showEvent
    // runs.
    b->setAutoDefault(false);
    return b;
}

QLineEdit *namedBox(const QString &objectName, QWidget *parent, bool readOnly)
{
    auto *b = new QLineEdit(parent);
    b->setObjectName(objectName);
    b->setReadOnly(readOnly);
    return b;
}

QString attentionSheet()
{
    // QColor::name() gives the #rrggbb form that a style sheet accepts.
    return QStringLiteral("background-color: %1").arg(kAttention.name());
}

QString bigCodeSheet()
{
    return QStringLiteral("font-size: 28pt; font-weight: bold; color: %1").arg(kLink.name());
}

QString errorSheet()
{
    return QStringLiteral("color: #b00020");
}

} // namespace ui::style
