/*
 * Builds the adult part of the assessment tool's other information: five menu links beside a stack
 * of pages holding problem tables of drop-down lists, check-box groups, "others" text boxes and
 * two notes boxes. Every list, check box and "others" box is also stored at a fixed position in
 * cmbATA, chkATA or txtATOtherAdultSpec. Those positions, not the layout, decide how values are
 * saved and loaded. Saving writes the texts and, as pipe-separated strings, the list indices and
 * ticks into one row per hospital and admission number. Loading reads them back by position.
 */
#include "assessment_tool/ctlATOtherAdult.h"
#include "assessment_tool/UpdateOrInsert.h"
#include "context/AppContext.h"
#include "db/Quote.h"
#include "ui/Guard.h"
#include "ui/Style.h"
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace assessment_tool {

namespace {

QStringList severity(bool sectionA = false)
{
    // A saved choice is its index, so the order of these captions must stay. The sectionA flag,
    // passed only by the health page, changes nothing but the capitalisation of the fifth caption.
    return {QObject::tr("1. No Problem"),
            QObject::tr("2. Low"),
            QObject::tr("3. Moderate"),
            QObject::tr("4. High"),
            sectionA ? QObject::tr("5. very High") : QObject::tr("5. Very High"),
            QObject::tr("6. Catastrophic")};
}

QStringList duration()
{
    // Duration, coping and interaction are stored as indices too, so reordering or inserting
    // captions changes the meaning of saved rows.
    return {QObject::tr("1. less than two weeks"),   QObject::tr("2. two weeks - one month"), QObject::tr("3. one month - six months"),
            QObject::tr("4. six months - one year"), QObject::tr("5. one year - five years"), QObject::tr("6. Five years and more")};
}

QStringList coping()
{
    return {QObject::tr("1. Outstanding"),         QObject::tr("2. Above Average"), QObject::tr("3. Adequate"),
            QObject::tr("4. Somewhat Inadequate"), QObject::tr("5. Inadequate"),    QObject::tr("6. No Coping Skills")};
}

QStringList interaction()
{
    // The only list with nine items, used as the first column of the social functioning table.
    return {QObject::tr("1. Power"),      QObject::tr("2. Ambivalence"), QObject::tr("3. Reponsibility"),
            QObject::tr("4. Dependency"), QObject::tr("5. Isolation"),   QObject::tr("6. Victimization"),
            QObject::tr("7. Loss"),       QObject::tr("8. Anger"),       QObject::tr("9. Mixed")};
}

QWidget *scrolled(QWidget *page)
{
    // Lets a long page scroll inside the stack while resizing with the area's width.
    auto *area = new QScrollArea;
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidget(page);
    return area;
}

} // namespace

ctlATOtherAdult::ctlATOtherAdult(context::AppContext &ctx, QWidget *parent) : QWidget(parent), m_ctx(ctx)
{
    setObjectName(QStringLiteral("ctlATOtherInfoPartAdult2"));
    auto *row = new QHBoxLayout(this);
    auto *menuColumn = new QWidget;
    menuColumn->setMaximumWidth(250);
    auto *menu = new QVBoxLayout(menuColumn);
    menu->setContentsMargins(0, 0, 0, 0);
    menu->addWidget(ui::style::headingBand(tr("MENU")));
    // The link order must match the order in which the pages are added below, since a link shows
    // the page at its own index.
    const QStringList links = {tr("A. Health and Mental Health"), tr("B. Assesment of Social Functioning"), tr("C. Safety"),
                               tr("D. Problems in the Environment Part 1"), tr("E. Assesment Findings/ Recommended Interventions")};
    tabATAdult = new QStackedWidget;
    tabATAdult->setObjectName(QStringLiteral("tabATAdult"));
    for (int i = 0; i < links.size(); ++i) {
        // A link the keyboard reaches with Tab and follows with Enter; long captions wrap.
        auto *link = new QLabel(QStringLiteral("<a href=\"%1\">%2</a>").arg(i).arg(links[i].toHtmlEscaped()));
        link->setObjectName(QStringLiteral("lnkATAdult%1").arg(i));
        link->setWordWrap(true);
        link->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
        // Strong focus plus keyboard link interaction makes each link reachable with Tab and
        // followed with Enter.
        link->setFocusPolicy(Qt::StrongFocus);
        link->setAccessibleName(links[i]);
        connect(link, &QLabel::linkActivated, this, [this, i] { showPage(i); });
        menu->addWidget(link);
    }
    cmdSave = new QPushButton(tr("Save"));
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    menu->addWidget(cmdSave);
    menu->addStretch();
    row->addWidget(menuColumn);
    row->addWidget(tabATAdult, 1);
    // Pages are added in link order. The findings page is added without a scroll area, since its
    // two notes boxes stretch to fill it.
    tabATAdult->addWidget(scrolled(buildHealth()));
    tabATAdult->addWidget(scrolled(buildSocialFunctioning()));
    tabATAdult->addWidget(scrolled(buildSafety()));
    tabATAdult->addWidget(scrolled(buildEnvironment()));
    tabATAdult->addWidget(buildFindings());
    // Opens on the health page.
    showPage(0);
    ui::on(cmdSave, &QPushButton::clicked, this, m_ctx.ui.messages, [this] { cmdSave_Click(); });
}

void ctlATOtherAdult::showPage(int page)
{
    tabATAdult->setCurrentIndex(page);
}

QComboBox *ctlATOtherAdult::choice(int position, const QStringList &list)
{
    // Creates a list with no item selected (index -1) and stores it at its position in cmbATA,
    // which also appears in its object name. A list left unselected saves as -1.
    auto *c = new QComboBox;
    c->setObjectName(QStringLiteral("cmbATA%1").arg(position));
    c->addItems(list);
    c->setCurrentIndex(-1);
    c->setMinimumContentsLength(10);
    c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cmbATA[std::size_t(position)] = c;
    return c;
}

QCheckBox *ctlATOtherAdult::mark(int position, const QString &caption)
{
    // Stores the box at its position in chkATA; ChkValues and the loader walk that array by
    // position.
    auto *c = new QCheckBox(caption);
    c->setObjectName(QStringLiteral("chkATA%1").arg(position));
    chkATA[std::size_t(position)] = c;
    return c;
}

QLineEdit *ctlATOtherAdult::otherText(int n, const QString &label)
{
    // Text boxes are numbered from 1, matching the save and load loops that run from 1 to kTexts.
    // Text n is column OtherText n of the panel's row.
    auto *e = new QLineEdit;
    e->setObjectName(QStringLiteral("txtATOtherAdultSpec%1").arg(n));
    e->setMaxLength(1000);
    e->setAccessibleName(label);
    txtATOtherAdultSpec[std::size_t(n)] = e;
    return e;
}

// A table of problem rows, each with its lists; the row's own label names its lists.
static QGroupBox *problemTable(const QString &title, const QStringList &headings, const QStringList &rows, int first,
                               const std::function<QComboBox *(int, int)> &make, int perRow)
{
    // Headings fill row 0 from column 1, and headings[k] names list k, so there must be at least
    // perRow headings. A row's lists take consecutive positions, first + r*perRow + k. For
    // example, on the social page (first 21, four lists), the third row's coping list is 21 + 2*4
    // + 3 = 32.
    auto *box = new QGroupBox(title);
    auto *g = new QGridLayout(box);
    for (int h = 0; h < headings.size(); ++h) g->addWidget(new QLabel(QStringLiteral("<b>%1</b>").arg(headings[h])), 0, h + 1);
    for (int r = 0; r < rows.size(); ++r) {
        auto *label = new QLabel(rows[r]);
        label->setWordWrap(true);
        g->addWidget(label, r + 1, 0);
        for (int k = 0; k < perRow; ++k) {
            QComboBox *c = make(first + r * perRow + k, k);
            c->setAccessibleName(rows[r] + QLatin1Char(' ') + headings[k]);
            g->addWidget(c, r + 1, k + 1);
        }
    }
    // The label column gets three parts of the width to each list's two.
    g->setColumnStretch(0, 3);
    for (int k = 1; k <= perRow; ++k) g->setColumnStretch(k, 2);
    return box;
}

QWidget *ctlATOtherAdult::buildHealth()
{
    auto *page = new QWidget;
    auto *v = new QVBoxLayout(page);
    const QStringList rows = {tr("Absence of adequate health services"),
                              tr("Inaccessibility of health services"),
                              tr("Absence of support services needed to use health services"),
                              tr("Absence of adequate mental health services"),
                              tr("Inaccessibility of mental health services"),
                              tr("Absence of support services needed to use mental health services"),
                              tr("Others specify:")};
    // Health lists take positions 0–20: seven rows of severity, duration and coping.
    v->addWidget(problemTable(
        tr("Health and Mental Health"), {tr("Severity"), tr("Duration"), tr("Coping")}, rows, 0,
        [this](int p, int k) { return choice(p, k == 0   ? severity(true)
                                                : k == 1 ? duration()
                                                         : coping()); }, 3));
    // otherText creates text 1 while the label is built, so the next line can add that same box
    // from the array.
    v->addWidget(ui::style::labelFor(tr("Others specify:"), otherText(1, tr("Health: Others specify"))));
    v->addWidget(txtATOtherAdultSpec[1]);
    v->addStretch();
    return page;
}

QWidget *ctlATOtherAdult::buildSocialFunctioning()
{
    auto *page = new QWidget;
    auto *v = new QVBoxLayout(page);
    const QStringList rows = {tr("1. Familial Role"), tr("2. Other Interpersonal Role"), tr("3. Occupational Role"),
                              tr("4. Special Life Situation Role"), tr("5. Discrimination")};
    // Positions 21–40: five rows of interaction, severity, duration and coping.
    v->addWidget(problemTable(
        tr("Assesment of Social Functioning"), {tr("Social Interaction Problem"), tr("Severity"), tr("Duration"), tr("Coping")}, rows, 21,
        [this](int p, int k) {
            return choice(p, k == 0 ? interaction() : k == 1 ? severity() : k == 2 ? duration() : coping());
        },
        4));
    struct Role {
        QString title;
        int from;
        QStringList captions;
        int text;
        QString textLabel;
    };
    // Each role's check boxes take positions counting up from its from value: marks 0–4, 5–9,
    // 10–12 and 13–23. Its text box is texts 2–5.
    const Role roles[] = {
        {tr("1. Familial Role"), 0, {tr("Parent"), tr("Sibling"), tr("Relative"), tr("Spouse"), tr("Significant Others")}, 2, tr("Other")},
        {tr("2. Other Interpersonal Role"), 5, {tr("Lover"), tr("Co-worker"), tr("Friend"), tr("Neighbor"), tr("Classmate")}, 3, tr("Other")},
        {tr("3. Occupational Role"), 10, {tr("Paid/Home/Volunteer"), tr("Self Employed"), tr("Student")}, 4, tr("Other")},
        {tr("4. Special Life Situation Role"),
         13,
         {tr("Inpatient Client"), tr("OutPatient Client"), tr("Immgrant Illegal"), tr("Immigrant Legal"), tr("Sole Provider"), tr("Prisoner"),
          tr("Solo Parent"), tr("Caregiver"), tr("Child Worker-Provider"), tr("Immigrant Refugee"), tr("SC Worker Provider")},
         5,
         tr("Other")},
    };
    for (const Role &r : roles) {
        auto *box = new QGroupBox(r.title);
        auto *g = new QGridLayout(box);
        // Four check boxes per grid row.
        for (int i = 0; i < r.captions.size(); ++i) g->addWidget(mark(r.from + i, r.captions[i]), i / 4, i % 4);
        // The text row follows the last check-box row, the count rounded up by four. Eleven
        // captions fill rows 0–2 and put the text on row 3; five captions put it on row 2.
        const int at = (int(r.captions.size()) + 3) / 4;
        QLineEdit *t = otherText(r.text, r.title + QLatin1Char(' ') + r.textLabel);
        g->addWidget(ui::style::labelFor(r.textLabel, t), at, 0);
        g->addWidget(t, at, 1, 1, 3);
        v->addWidget(box);
    }
    // Mark 24 comes right after the roles' last mark, 23.
    v->addWidget(mark(24, tr("No Social Interaction Problem")));
    // Text 6 goes with the Discrimination row of the table above.
    QLineEdit *disc = otherText(6, tr("Discrimination: Others Specify"));
    v->addWidget(ui::style::labelFor(tr("Others Specify:"), disc));
    v->addWidget(disc);
    v->addStretch();
    return page;
}

QWidget *ctlATOtherAdult::buildSafety()
{
    auto *page = new QWidget;
    auto *v = new QVBoxLayout(page);
    const QStringList rows = {tr("Violence or crime in the community"),
                              tr("Unsafe working condition"),
                              tr("Unsafe conditions in home"),
                              tr("Absence of adequate safety services"),
                              tr("Natural Disaster"),
                              tr("Human created disaster"),
                              tr("Others specify:")};
    // Positions 41–61: seven rows of three, using the severity list without the health page's
    // flag.
    v->addWidget(problemTable(
        tr("Safety"), {tr("Severity"), tr("Duration"), tr("Coping")}, rows, 41,
        [this](int p, int k) { return choice(p, k == 0   ? severity()
                                                : k == 1 ? duration()
                                                         : coping()); }, 3));
    QLineEdit *t = otherText(7, tr("Safety: Others specify"));
    v->addWidget(ui::style::labelFor(tr("Others specify:"), t));
    v->addWidget(t);
    v->addStretch();
    return page;
}

QWidget *ctlATOtherAdult::buildEnvironment()
{
    auto *page = new QWidget;
    auto *v = new QVBoxLayout(page);
    v->addWidget(ui::style::headingBand(tr("Problems in the Environment (A. Econimic Basic Needs)"), nullptr, 2));
    const QStringList rows = {tr("1. Food and Nutrition"), tr("2. Shelter"), tr("3. Employment"), tr("4. Economic Resources"),
                              tr("5. Transportation")};
    // Positions 62–71: five rows of severity and duration only.
    v->addWidget(problemTable(
        tr("A. Economic Basic Needs System"), {tr("Severity"), tr("Duration")}, rows, 62,
        [this](int p, int k) { return choice(p, k == 0 ? severity() : duration()); }, 2));
    struct Need {
        QString title;
        QList<QPair<int, QString>> marks;
        int text;
    };
    // Marks 25–35 and texts 8–12 are given outright rather than counted.
    const Need needs[] = {
        {tr("1. Food and Nutrition"),
         {{25, tr("Lack of regular food supply")}, {26, tr("Documented Nutrition")}, {27, tr("Nutritionally adequate food supply")}},
         8},
        {tr("2. Shelter"), {{28, tr("Absence of Shelter")}, {29, tr("Substandard/Inadequate Shelter")}}, 9},
        {tr("3. Employment"),
         {{30, tr("Unemployment, employment is not available in the community")},
          {31, tr("Under employment, adequate employment not available in the community")},
          {32, tr("Inappropriate employment, lack of socially/legally acceptable employment in the community")}},
         10},
        {tr("4. Economic Resources"),
         {{33, tr("Insufficient community resources of basic sustenance")},
          {34, tr("Insufficient resources in the communty to provide for needed services beyond")}},
         11},
        {tr("5. Transportation"), {{35, tr("No personal or public transportation to job/needed service")}}, 12},
    };
    for (const Need &n : needs) {
        auto *box = new QGroupBox(n.title);
        auto *g = new QVBoxLayout(box);
        for (const auto &[p, caption] : n.marks) g->addWidget(mark(p, caption));
        QLineEdit *t = otherText(n.text, n.title + QLatin1Char(' ') + tr("Others"));
        auto *h = new QHBoxLayout;
        h->addWidget(ui::style::labelFor(tr("Others"), t));
        h->addWidget(t, 1);
        g->addLayout(h);
        v->addWidget(box);
    }
    // Mark 36 is the last; the marks on all pages run 0–36 without a gap.
    v->addWidget(mark(36, tr("6. No Problem in Economic/Basic/Needs System")));
    const QStringList affection = {tr("1. Absence of affectional support system"), tr("2. Support system inadequate to meet affectional needs"),
                                   tr("3. Excessively involved support system")};
    // Positions 72–77 close the range, so across all tables each of positions 0–77 is filled once.
    v->addWidget(problemTable(
        tr("B. Affectional Support System"), {tr("Severity"), tr("Duration")}, affection, 72,
        [this](int p, int k) { return choice(p, k == 0 ? severity() : duration()); }, 2));
    v->addStretch();
    return page;
}

QWidget *ctlATOtherAdult::buildFindings()
{
    auto *page = new QWidget;
    auto *v = new QVBoxLayout(page);
    v->addWidget(ui::style::headingBand(tr("Assesment Findings / Recommended Interventions"), nullptr, 2));
    // The two notes boxes are not part of the panel's row. They are filled from the assessment
    // record and read out through AT_Set_strAssesment and AT_Set_strRec.
    txtATAdultAssesment = new QPlainTextEdit;
    txtATAdultAssesment->setObjectName(QStringLiteral("txtATAdultAssesment"));
    txtATAdultAssesment->setTabChangesFocus(true);
    txtATADultRec = new QPlainTextEdit;
    txtATADultRec->setObjectName(QStringLiteral("txtATADultRec"));
    txtATADultRec->setTabChangesFocus(true);
    v->addWidget(ui::style::labelFor(tr("ASSESSMENT FINDINGS:"), txtATAdultAssesment));
    v->addWidget(txtATAdultAssesment, 1);
    v->addWidget(ui::style::labelFor(tr("RECOMMENDED INTERVENTIONS:"), txtATADultRec));
    v->addWidget(txtATADultRec, 1);
    return page;
}

QList<QWidget *> ctlATOtherAdult::dataControls() const
{
    // Lists every list, check box and numbered text box, then the notes boxes and Save; the menu
    // links are not included.
    QList<QWidget *> list;
    for (QComboBox *c : cmbATA) list << c;
    for (QCheckBox *c : chkATA) list << c;
    for (int n = 1; n <= kTexts; ++n) list << txtATOtherAdultSpec[std::size_t(n)];
    list << txtATAdultAssesment << txtATADultRec << cmdSave;
    return list;
}

// ---------------------------------------------------------------- loading

void ctlATOtherAdult::AT_Set_AdultData(const QString &hospNum, const QString &idNum)
{
    // Each numbered text and each packed string is read by its own query with the same where
    // clause. A query that finds no row leaves its controls as they were rather than clearing
    // them.
    db::Connection &conn = m_ctx.session.connection();
    const QString where = QStringLiteral(" From  ZEB..tbZEBAdult_AT_Data where HospNum = '") + db::escaped(hospNum)
                          + QStringLiteral("' and IdNum = '") + db::escaped(idNum) + QLatin1Char('\'');
    for (int n = 1; n <= kTexts; ++n) {
        // IsNull turns a null column into empty text, so when the row exists, a box whose column
        // is null is cleared.
        db::Recordset rs = conn.open(QStringLiteral("Select IsNull(OtherText") + QString::number(n) + QStringLiteral(", '') TextNum") + where);
        if (!rs.eof()) txtATOtherAdultSpec[std::size_t(n)]->setText(rs.field("TextNum").text());
    }
    db::Recordset chk = conn.open(QStringLiteral("Select ChkValues") + where);
    if (!chk.eof()) {
        const QStringList pieces = chk.field("ChkValues").text().split(QLatin1Char('|'));
        // Piece 0 is the empty text before the leading pipe, so check box i reads piece i+1, and
        // only an exact 1 ticks it. A shorter string leaves the later check boxes untouched.
        for (int i = 0; i < kMarks && i + 1 < pieces.size(); ++i) chkATA[std::size_t(i)]->setChecked(pieces[i + 1].trimmed() == QLatin1String("1"));
    }
    db::Recordset cmb = conn.open(QStringLiteral("Select CmbValues") + where);
    if (!cmb.eof()) {
        const QStringList pieces = cmb.field("CmbValues").text().split(QLatin1Char('|'));
        for (int i = 0; i < kChoices && i + 1 < pieces.size(); ++i) {
            bool ok = false;
            // A piece that is not a whole number, or lies outside the list, clears the selection.
            // The -1 saved for an unselected list gives -1 again.
            const int at = pieces[i + 1].trimmed().toInt(&ok);
            QComboBox *c = cmbATA[std::size_t(i)];
            c->setCurrentIndex(ok && at >= 0 && at < c->count() ? at : -1);
        }
    }
}

void ctlATOtherAdult::AT_Let_strAssesment(const QString &hospNum, const QString &idNum)
{
    // The notes of this admission, which the save writes: a readmitted patient's earlier
    // admissions keep theirs.
    db::Recordset rs = m_ctx.session.connection().open(
        QStringLiteral("Select txtSWAssesment Asses, txtSWRecommendations Rec From ZEB..tbZEBAssessment where HospNum = '") + db::escaped(hospNum)
        + QStringLiteral("' and IdNum = '") + db::escaped(idNum) + QLatin1Char('\''));
    // Without a row, the notes boxes keep whatever text they had.
    if (rs.eof()) return;
    txtATAdultAssesment->setPlainText(rs.field("Asses").text());
    txtATADultRec->setPlainText(rs.field("Rec").text());
}

QString ctlATOtherAdult::AT_Set_strAssesment() const
{
    // Returns the box's current text; nothing in this file writes it to the database.
    return txtATAdultAssesment->toPlainText();
}

QString ctlATOtherAdult::AT_Set_strRec() const
{
    return txtATADultRec->toPlainText();
}

// ---------------------------------------------------------------- saving

QString ctlATOtherAdult::CmbValues() const
{
    QString s;
    // Packs each list's index after a pipe, -1 for none: lists at 2, none and 0 give |2|-1|0.
    for (QComboBox *c : cmbATA) s += QLatin1Char('|') + QString::number(c->currentIndex());
    return s;
}

QString ctlATOtherAdult::ChkValues() const
{
    QString s;
    // Packs the ticks the same way, as 1 or 0.
    for (QCheckBox *c : chkATA) s += QLatin1Char('|') + QLatin1String(c->isChecked() ? "1" : "0");
    return s;
}

void ctlATOtherAdult::cmdSave_Click()
{
    // Each numbered text, then the packed lists and ticks, goes through its own update-or-insert
    // batch on the row keyed by varHospnum and varIDNum, which must be set before saving. On a new
    // admission the first batch inserts the row and the rest update it. No message is shown.
    db::Connection &conn = m_ctx.session.connection();
    // The "others" texts go with their apostrophes as grave accents.
    auto column = [this](const QString &name, const QString &value) {
        // The test and the update name the table with its database prefix, the insert without it.
        return UpdateOrInsert(QStringLiteral("ZEB..tbZEBAdult_AT_Data"), QStringLiteral("tbZEBAdult_AT_Data"), varHospnum, varIDNum, name, value);
    };
    for (int n = 1; n <= kTexts; ++n)
        conn.execute(column(QStringLiteral("OtherText") + QString::number(n), db::graveAccented(txtATOtherAdultSpec[std::size_t(n)]->text())));
    conn.execute(column(QStringLiteral("CmbValues"), CmbValues()));
    conn.execute(column(QStringLiteral("ChkValues"), ChkValues()));
}

} // namespace assessment_tool
