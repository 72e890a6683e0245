#pragma once
// Finds past assessment records by a search text and prints one again.
#include "context/AppContext.h"
#include "ui/Screen.h"

namespace ui {
class ResultModel;
}

namespace assessment {

class frmReprintARR : public ui::Screen {
    Q_OBJECT
public:
    explicit frmReprintARR(context::AppContext &ctx, QWidget *parent = nullptr);

private:
    void search();
    void choose(int row);
    void btnPrint_Click();

    context::AppContext &m_ctx;
    ui::ResultModel *m_model;
    // The chosen record.
    QString m_hospNum;
    QString m_idNum;
    QString m_userName;
    QString m_licence;
};

} // namespace assessment
