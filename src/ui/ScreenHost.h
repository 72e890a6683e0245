#pragma once
// Screens open their child screens through here: modally on screen, or, in tests, through a
// handler that plays the user's part.
#include <QDialog>

namespace ui {

class ScreenHost {
public:
    virtual ~ScreenHost() = default;
    virtual int showModal(QDialog &dialog) = 0;
};

class DialogHost : public ScreenHost {
public:
    int showModal(QDialog &dialog) override { return dialog.exec(); }
};

} // namespace ui
