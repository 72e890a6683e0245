#pragma once
#include <functional>
// The assessment tool's monthly expenditures panel: the household's light, fuel and water
// sources and its other expenditures, each ticked with an estimated monthly cost, and the total.
// The panel saves itself through one procedure; the tool loads the stored amounts into its
// public values and asks it to show them.
#include <QString>
#include <QWidget>
#include <array>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace context {
struct AppContext;
}

namespace assessment_tool {

class ctlATExpenses : public QWidget {
    Q_OBJECT
public:
    explicit ctlATExpenses(context::AppContext &ctx, QWidget *parent = nullptr);

    // The hospital number the panel saves for (the tool sets it on Edit).
    QString strATHospnum;
    std::array<double, 4> dblATLight{};
    std::array<double, 4> dblATFuel{};
    std::array<double, 5> dblATWater{};
    std::array<double, 10> dblATOThersExpenses{};
    QString strATHealthInsurance;
    QString strATOThersSpecExpenses;
    QString strATTotalExpense;
    // The tool's flag: while it saves everything, the panel's save shows no message.
    // How the panel's own Save is sent: as one unit of the tool's (the record claimed first);
    // false when it was not saved. Unset, the panel sends its command as it is.
    std::function<bool(const std::function<void()> &)> saveUnit;

    void Set_AssesmentTool_Expenses();
    void AT_Main_Save();
    void cmdATExpenses_Click(int index);
    void ComputeExpenseTotal();

    // Every data control, for the tool's Edit.
    QList<QWidget *> dataControls() const;

    static constexpr int kAmounts = 23;

private:
    struct Item {
        QCheckBox *chk = nullptr;
        QLineEdit *txt = nullptr;
        bool movesOn = false; // unticking passes the focus on (fuel, water, other expenditures)
    };
    QWidget *group(const QString &title, const QStringList &captions, const char *chkName, const char *txtName, bool movesOn);
    void chk_Click(int item);
    void txt_Change(int item);
    void SaveMonthlyExpenses();
    double amount(int item) const;
    static QString plain(double value);

    context::AppContext &m_ctx;
    std::array<Item, kAmounts> m_items;
    int m_built = 0;

public:
    QPlainTextEdit *txtATOThersSpecExpenses;
    QLineEdit *txtATHealthInsurance;
    QLineEdit *txtATTotalExpense;
    QPushButton *cmdATExpenses0;
    QPushButton *cmdATExpenses1;
    QPushButton *cmdATExpenses2;
    QCheckBox *chk(int item) const { return m_items[std::size_t(item)].chk; }
    QLineEdit *txt(int item) const { return m_items[std::size_t(item)].txt; }
};

} // namespace assessment_tool
