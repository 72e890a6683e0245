#pragma once
// Frees a case number that no longer carries a classification. Opened after the supervisor's
// authorisation; the number typed is not readable on screen.
#include "context/AppContext.h"
#include "ui/Screen.h"

namespace assessment {

class frmDeleteZEBNum : public ui::Screen {
    Q_OBJECT
public:
    explicit frmDeleteZEBNum(context::AppContext &ctx, QWidget *parent = nullptr);

private:
    void cmdDelete_Click();

    context::AppContext &m_ctx;
};

} // namespace assessment
