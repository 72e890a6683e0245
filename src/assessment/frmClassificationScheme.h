#pragma once
// The classification scheme editor: the office's means classes with their income guidelines
// and the discount rates each gives out-patients and in-patients.
#include "context/AppContext.h"
#include "core/Percentages.h"
#include "services/RecordVersion.h"
#include "ui/Screen.h"
#include <functional>
#include <vector>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableView;

namespace ui {
class ResultModel;
}

namespace assessment {

class frmClassificationScheme : public ui::Screen {
    Q_OBJECT
public:
    explicit frmClassificationScheme(context::AppContext &ctx, QWidget *parent = nullptr);

    // Prepares the grid and loads the scheme.
    void load();
    // The row key that Save and Delete act on.
    QString currentType() const { return m_type; }

    // A type not yet in use: "A" and one more than the highest number among the types.
    static QString nextType(const QStringList &typesInUse);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Rate {
        QLineEdit *percent;
        QLineEdit *rate;
    };
    void chooseRow(int row);
    void fltNew_Click();
    void fltEdit_Click();
    void fltSave_Click();
    void fltDelete_Click();
    // The class's save or delete as one unit, the class claimed first; false when not saved.
    bool saveClass(const std::function<void()> &send);
    void fltCancel_Click();
    void percentEntered(int index);
    void step(int index, const QString &mode);
    void enableEntries(bool on);
    void clearEntries();
    void buttons(bool newOn, bool editOn, bool saveOn, int deleteOn); // deleteOn -1: unchanged

    context::AppContext &m_ctx;
    services::RecordVersions m_versions;
    services::RecordVersion m_version;
    core::clsPercentages m_percentages;
    ui::ResultModel *m_model;
    QString m_type;
    QTableView *GridClassification;
    QLineEdit *txtCode;
    QLineEdit *txtClassification;
    QLineEdit *txtIncome;
    QPlainTextEdit *txtDependents;
    QLineEdit *txtProfFee;
    std::vector<Rate> m_rates; // in the Enter order: O procedures, O medicines, I room, I procedures, I medicines
    QPushButton *fltNew;
    QPushButton *fltEdit;
    QPushButton *fltSave;
    QPushButton *fltDelete;
    QPushButton *fltCancel;
    QPushButton *fltClose;
};

} // namespace assessment
