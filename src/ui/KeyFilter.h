#pragma once
// Small pieces of the grids' cell editors, shared by the screens that lay an editor over a cell.
#include <QEvent>
#include <QKeyEvent>
#include <QObject>
#include <QValidator>
#include <functional>

namespace ui {

// Keys a box handles itself before the box sees them: the handler says whether it took the key.
class KeyFilter : public QObject {
public:
    KeyFilter(QObject *parent, std::function<bool(int)> handle) : QObject(parent), m_handle(std::move(handle)) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress) return m_handle(static_cast<QKeyEvent *>(event)->key());
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<bool(int)> m_handle;
};

inline bool isEnterKey(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// The grid editors type in capitals.
class UpperCase : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString &input, int &) const override
    {
        input = input.toUpper();
        return Acceptable;
    }
};

} // namespace ui
