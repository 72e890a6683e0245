#pragma once
// Every message box of the office's screens goes through here, with its exact title and text,
// so that tests can see what was shown and answer it.
#include <QString>
class QWidget;

namespace ui {

class Messages {
public:
    enum class Icon { None, Information, Exclamation, Critical, Question };
    // YesNoDefaultNo: a question whose Yes throws work away; Enter or Esc answers No.
    enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel, YesNoDefaultNo };
    enum class Answer { Ok, Cancel, Yes, No, Retry };

    virtual ~Messages() = default;
    virtual Answer show(QWidget *parent, Icon icon, Buttons buttons, const QString &title, const QString &text) = 0;
    // An input box: the typed text, or nothing when cancelled.
    virtual bool input(QWidget *parent, const QString &title, const QString &prompt, QString &text) = 0;

    void info(QWidget *parent, const QString &title, const QString &text) { show(parent, Icon::Information, Buttons::Ok, title, text); }
    void exclamation(QWidget *parent, const QString &title, const QString &text) { show(parent, Icon::Exclamation, Buttons::Ok, title, text); }
    void critical(QWidget *parent, const QString &title, const QString &text) { show(parent, Icon::Critical, Buttons::Ok, title, text); }
    bool askYesNo(QWidget *parent, const QString &title, const QString &text)
    {
        return show(parent, Icon::Question, Buttons::YesNo, title, text) == Answer::Yes;
    }
    // Yes only when the user chooses it: a keypress without thought keeps the work.
    bool askYesDefaultNo(QWidget *parent, Icon icon, const QString &title, const QString &text)
    {
        return show(parent, icon, Buttons::YesNoDefaultNo, title, text) == Answer::Yes;
    }
};

// The real boxes on screen.
class DialogMessages : public Messages {
public:
    Answer show(QWidget *parent, Icon icon, Buttons buttons, const QString &title, const QString &text) override;
    bool input(QWidget *parent, const QString &title, const QString &prompt, QString &text) override;
};

} // namespace ui
