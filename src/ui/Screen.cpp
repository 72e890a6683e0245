/*
 * Gives the modal screens their shared behaviour. The help button is removed, and push buttons
 * lose auto-default each time the screen is shown. Closing asks through Messages while m_dirty is
 * set, user-only signals set m_dirty, and resizeWithin keeps the screen's size and position within
 * the display.
 */
#include "ui/Screen.h"
#include "ui/Messages.h"
#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTextEdit>

namespace ui {

Screen::Screen(Messages *messages, QWidget *parent) : QDialog(parent), m_messages(messages)
{
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
}

void noAccidentalDefaults(QWidget *root)
{
    // Buttons already made default keep it. Every other one loses auto-default, so focusing it
    // does not let Enter press it.
    for (QPushButton *b : root->findChildren<QPushButton *>())
        if (!b->isDefault()) b->setAutoDefault(false);
}

void Screen::showEvent(QShowEvent *event)
{
    // Runs on every show, so buttons added after construction are covered too.
    noAccidentalDefaults(this);
    QDialog::showEvent(event);
}

void Screen::reject()
{
    // Without a Messages object, the screen closes without asking.
    if (m_dirty && m_messages
        && !m_messages->askYesDefaultNo(this, Messages::Icon::Question, tr("Message"),
                                        tr("Your changes have not been saved. Close the screen anyway?")))
        return;
    m_dirty = false;
    QDialog::reject();
}

void Screen::watchForChanges()
{
    // Only what the user does counts: the signals below are not sent by the screen's own fills.
    auto dirty = [this] { m_dirty = true; };
    // textEdited, unlike textChanged, is not sent by setText. Only inputs present when this runs
    // are watched.
    for (QLineEdit *e : findChildren<QLineEdit *>()) connect(e, &QLineEdit::textEdited, this, dirty);
    for (QPlainTextEdit *e : findChildren<QPlainTextEdit *>()) {
        connect(e, &QPlainTextEdit::modificationChanged, this, [this](bool changed) {
            if (changed) m_dirty = true;
        });
    }
    // clicked, unlike toggled, is not sent by setChecked. Only checkable buttons count, so plain
    // push buttons never mark the screen.
    for (QAbstractButton *b : findChildren<QAbstractButton *>())
        if (b->isCheckable()) connect(b, &QAbstractButton::clicked, this, dirty);
    for (QComboBox *c : findChildren<QComboBox *>()) connect(c, &QComboBox::activated, this, dirty);
    for (QListWidget *l : findChildren<QListWidget *>()) connect(l, &QListWidget::itemClicked, this, dirty);
}

} // namespace ui

namespace ui {

void Screen::resizeWithin(QSize preferred)
{
    const QScreen *display = screen();
    // Keeps 16 by 48 pixels of the available area free: a preferred 1400x900 on a 1280x720 area
    // becomes 1264x672.
    if (display) preferred = preferred.boundedTo(display->availableGeometry().size() - QSize(16, 48));
    resize(preferred);
    if (!display || !isVisible()) return;
    const QRect area = display->availableGeometry();
    QRect frame = frameGeometry();
    // Right and bottom are pulled in first and left and top last, so a frame wider or taller than
    // the area keeps its top-left corner on the display.
    if (frame.right() > area.right()) frame.moveRight(area.right());
    if (frame.bottom() > area.bottom()) frame.moveBottom(area.bottom());
    if (frame.left() < area.left()) frame.moveLeft(area.left());
    if (frame.top() < area.top()) frame.moveTop(area.top());
    move(frame.topLeft());
}

} // namespace ui
