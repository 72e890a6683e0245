#pragma once
// Gives the selected patient a new case number (ZEB number).
#include "context/AppContext.h"
#include "ui/Screen.h"

namespace assessment {

class frmEditZEBNumber : public ui::Screen {
    Q_OBJECT
public:
    explicit frmEditZEBNumber(context::AppContext &ctx, QWidget *parent = nullptr);
    void load();

private:
    void cmdUpdate_Click();

    context::AppContext &m_ctx;
};

} // namespace assessment
