/*
 * Shows the office's message and input boxes with real Qt dialogs. show turns the Icon and Buttons
 * choices into a QMessageBox's icon and standard buttons, runs the box modally, and turns the
 * pressed button back into an Answer. input wraps QInputDialog::getText.
 */
#include "ui/Messages.h"
#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>

namespace ui {

Messages::Answer DialogMessages::show(QWidget *parent, Icon icon, Buttons buttons, const QString &title, const QString &text)
{
    QMessageBox box(parent);
    // A box without a title shows the application's title.
    box.setWindowTitle(title.isEmpty() ? QApplication::applicationName() : title);
    box.setText(text);
    switch (icon) {
    case Icon::None: box.setIcon(QMessageBox::NoIcon); break;
    case Icon::Information: box.setIcon(QMessageBox::Information); break;
    case Icon::Exclamation: box.setIcon(QMessageBox::Warning); break;
    case Icon::Critical: box.setIcon(QMessageBox::Critical); break;
    case Icon::Question: box.setIcon(QMessageBox::Question); break;
    }
    switch (buttons) {
    case Buttons::Ok: box.setStandardButtons(QMessageBox::Ok); break;
    case Buttons::OkCancel: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    case Buttons::YesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    case Buttons::YesNoCancel: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel); break;
    case Buttons::RetryCancel: box.setStandardButtons(QMessageBox::Retry | QMessageBox::Cancel); break;
    // Default and escape are both No, so Enter and Esc each answer No; only a deliberate Yes
    // returns Yes.
    case Buttons::YesNoDefaultNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::No);
        box.setEscapeButton(QMessageBox::No);
        break;
    }
    switch (box.exec()) {
    case QMessageBox::Cancel: return Answer::Cancel;
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    case QMessageBox::Retry: return Answer::Retry;
    // exec returns the pressed standard button. Ok, and any button not listed above, come back as
    // Ok.
    default: return Answer::Ok;
    }
}

bool DialogMessages::input(QWidget *parent, const QString &title, const QString &prompt, QString &text)
{
    bool ok = false;
    // text is both the box's starting value and its result. A cancel leaves it unchanged and
    // returns false. An empty title falls back to the application name, as in show.
    const QString t = QInputDialog::getText(parent, title.isEmpty() ? QApplication::applicationName() : title, prompt, QLineEdit::Normal, text, &ok);
    if (ok) text = t;
    return ok;
}

} // namespace ui
