#pragma once
// The adult assessment notes panel of the assessment tool (form "B"): a person-in-environment
// assessment with a severity, a duration and a coping index per problem area, check marks for
// roles and problems, "others" texts, and the assessment findings and recommended interventions.
// The panel stores its lists and texts itself, one row per admission; the two long texts are
// read and written through the tool.
#include <QString>
#include <QWidget>
#include <array>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;

namespace context {
struct AppContext;
}

namespace assessment_tool {

class ctlATOtherAdult : public QWidget {
    Q_OBJECT
public:
    explicit ctlATOtherAdult(context::AppContext &ctx, QWidget *parent = nullptr);

    static constexpr int kChoices = 78;
    static constexpr int kMarks = 37;
    static constexpr int kTexts = 12;

    // The admission the panel saves for (the tool's varHospnum and varIDNum).
    QString varHospnum;
    QString varIDNum;

    void AT_Set_AdultData(const QString &hospNum, const QString &idNum);
    void AT_Let_strAssesment(const QString &hospNum, const QString &idNum);
    QString AT_Set_strAssesment() const;
    QString AT_Set_strRec() const;
    void cmdSave_Click();

    // The stored forms of the choices and the marks: a bar before each value.
    QString CmbValues() const;
    QString ChkValues() const;

    QList<QWidget *> dataControls() const;
    void showPage(int page);

    std::array<QComboBox *, kChoices> cmbATA{};
    std::array<QCheckBox *, kMarks> chkATA{};
    std::array<QLineEdit *, kTexts + 1> txtATOtherAdultSpec{}; // 1 to 12
    QPlainTextEdit *txtATAdultAssesment;
    QPlainTextEdit *txtATADultRec;
    QPushButton *cmdSave;
    QStackedWidget *tabATAdult;

private:
    QWidget *buildHealth();
    QWidget *buildSocialFunctioning();
    QWidget *buildSafety();
    QWidget *buildEnvironment();
    QWidget *buildFindings();
    QComboBox *choice(int position, const QStringList &list);
    QCheckBox *mark(int position, const QString &caption);
    QLineEdit *otherText(int n, const QString &label);

    context::AppContext &m_ctx;
};

} // namespace assessment_tool
