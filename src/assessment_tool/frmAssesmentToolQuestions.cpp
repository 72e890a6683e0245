// The assessment tool's long questionnaires: the child questionnaire (form "A"), one answer a
// row per admission, and the sixteen elderly sections (form "C"), each saved into its own column.
#include "assessment_tool/UpdateOrInsert.h"
#include "assessment_tool/frmAssesmentTool.h"
#include "db/CallText.h"
#include "db/Connection.h"
#include "db/Quote.h"
#include "ui/KeyFilter.h"
#include "ui/Messages.h"
#include "ui/Style.h"
#include <QAbstractItemView>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>
#include <QVBoxLayout>

namespace assessment_tool {

namespace {

// One line of an elderly section: a question answered in a text box, a note or heading that
// carries no answer, an option group, or a group of flags.
struct Line {
    // Kind decides how buildElderSection turns the line into controls and whether it adds entries
    // to the section's answer list: Question adds one text box, Options adds one button group,
    // Flags adds one check box per choice, and Note adds nothing.
    enum Kind { Question, Note, Options, Flags } kind;
    QString text;
    // Only Options and Flags lines use choices; q and note leave the list empty.
    QStringList choices = {};
    bool storedLast = false; // stored after the section's texts (D's option group, G's flags)
};

using Section = std::vector<Line>;

// Builds a Question line from UTF-8 text; choices stay empty and storedLast stays false.
Line q(const char *text)
{
    return {Line::Question, QString::fromUtf8(text)};
}

Line note(const char *text)
{
    return {Line::Note, QString::fromUtf8(text)};
}

// An empty heading is allowed: buildElderSection then puts the check boxes in a plain widget
// instead of a titled group box.
Line flags(const char *heading, const QStringList &choices, bool storedLast = false)
{
    return {Line::Flags, QString::fromUtf8(heading), choices, storedLast};
}

// Converts each UTF-8 literal in order, so choice i here becomes check box or radio button i, and
// i is the number that gets stored.
QStringList list(std::initializer_list<const char *> items)
{
    QStringList l;
    for (const char *i : items) l << QString::fromUtf8(i);
    return l;
}

// The list is built once, on the first call. Section n uses entry n - 1, so all sixteen letters A
// to P line up with the section numbers 1 to 16.
const QStringList &sectionTitles()
{
    static const QStringList titles = list({"A. Family Situation", "B. Other Support System", "C. Caregiver Assessment", "D. Living Situation",
                                            "E. Home Safety", "F. Hobbies/Interests", "G. Nutrition Screen", "H. Spiritual/Religious Preferences",
                                            "I. Work History", "J. Insurance/Fianancial", "K. Advance Directives", "L. Independence Level",
                                            "M. Mental Health", "N. ElderAbuse", "O. Asses for Dementia Indicators", "P. Assessment Statement"});
    return titles;
}

// Returns a fresh list on each call. The order of the lines fixes both the screen order and each
// answer's place in the stored bar-separated text. Inserting, removing or reordering a question
// therefore shifts every later answer when rows saved earlier are loaded. Any number without a
// case, including P's 16, gives an empty section.
Section elderSection(int n)
{
    switch (n) {
    case 1:
        return {q("1. What kind of support do they have? "),
                q("What are the strengths and challenges of their support system? "),
                q("2. Are they married/widowed? "),
                q("If they`re married, what is their spouse`s health like/limitations? "),
                q("3. How many children, if any, do they have? "),
                q("Where do they live? "),
                q("What is their relationship like? "),
                note("It may be helpful to do a genogram to understand family history and dynamics."),
                q("4. What are their relationships like with their family? "),
                q("5. What are their emergency contact information?")};
    case 2:
        return {q("1. What kind of friend network do they have? "), q("2. Are there any community or religious supports?"),
                q("3. Have there been any recent losses? People, pets, jobs, abilities/functioning, etc. ")};
    case 3:
        return {q("1. Primary Caregiver. "),
                q("2. Age of Caregiver"),
                q("3. Relationship to Patient"),
                q("4. Physical Health of Caregiver"),
                q("5. Number of days/hours a week providing care. "),
                q("6. What type of care is provided? "),
                q("7. Other responsibilities of Caregiver (employment, children, others). "),
                q("- How does caregiver view responsibilities - overwhelming, stressful, etc. "),
                q("- Has Patient displayed disruptive behaviors? "),
                q("- Can Caregiver physically and emotionally manage patient's needs? "),
                q("- Are there any tasks that the Caregiver is uncomfortable doing or physically cannot manage? "),
                q("- What is the caregiver's appearance/attitude? ")};
    // The living-arrangement group is shown first, but it is built with storedLast, and Options
    // lines go to the end anyway. D therefore stores its eight text answers first and the chosen
    // option id in the ninth place, as "|t0|...|t7|2" when "Rent" is chosen.
    case 4:
        return {{Line::Options, QStringLiteral("1. Type of Living Arrangement: "), list({"Owned", "Shared", "Rent", "Homeless", "Institutionalized"}),
                 true},
                q("2. Who do they live with? "),
                q("3. What is their home set Up? "),
                q("Do they have stairs they have to navigate? "),
                q("4. Are they able to get around their home independently?"),
                q("5. Do they use medical equipment to navigate their home? "),
                q("6. Are they independent in their Activities of Daily Living? "),
                q("7. If they live alone, do they have someone to check on them regularly? "),
                q("8. Are they safe in their home? ")};
    case 5:
        return {
            note(
                "(Ask the primary caregiver if the patient could not describe, validate through home visitation, coordinate with Barangay Officials)"),
            note("1. Home Evaluation"),
            q("a. Residence description (types of home, number of floors, steps, rooms) "),
            q("b. Outside entrance (number of entrances, location, stairs, rails, ramps) "),
            q("c. Kitchen (doorways, light switches, electricalswitches (grounded?), cords, counter heights, location of furniture, appliances) "),
            q("d. Inside stairs (usage by patient, number of stairs,lighting, locations, railing) "),
            q("e. Bedroom (accessibility, widht of door, adequate size, lighting, switches, outlets, cords, phone, height of bed, night lights, "
              "furniture, etc.) "),
            q("f.Bathrooms (number of bathrooms, location, width of doors, adequate room, location of sink, height of sink/toilet, tub with shower, "
              "height of tub, shower only, TP holder, rugs, non-slip mats, bench/chair, grab bars) "),
            q("g. Laundry (Location, style of W/D) "),
            q("h. Living Room (accessibility to client, floor surfaces, rugs, lighting, switches/outlets, electric cords, TV/radio, phone, furniture, "
              "where does client sir most often) "),
            q("i. Other rooms.  "),
            q("j. Barriers."),
            q("k. Is there room for live-in assistance? "),
            q("2. Is patient able to call for emergency help? What is the number? "),
            q("3. Is the patient able to safely navigate their home? i.e. stairs. ")};
    case 6:
        return {q("1. What activity do they have? "), q("2. Are they still able to participate in their hobbies/interests? "),
                q("3. What physical limitations do they have? "),
                q("4. If they do have physical limitations, what are some ways they can still engage in the activity in some way?  ")};
    // Flag group k is marked storedLast. G's fifteen text answers (a to j, then l to p) come
    // first, followed by k's six check values, even though k appears between j and l on screen.
    case 7:
        return {
            q("a. Have you made any changes in the way you eat because of medical illness or medical condition? "),
            q("b. Do you eat fewer than two meals a day? "),
            q("c. What do you normally eat? "),
            q("d. Do you have teeth or mouth problems which make it difficult for you to eat? "),
            q("e. Do you have three or more alcoholic drinks per day? "),
            q("f. Do you eat  alone most of the time? "),
            q("g. Do you have enough money for food? "),
            q("h. Do medications affect your appetite? "),
            q("i. Have you lost or gained more than 10 lbs. in the last month? "),
            q("j. Are you usually able to shop, cook and feed yourself? "),
            flags("k. Do you have difficulty with:", list({"Swallowing", "Indigestion", "Heartburn", "Diarrhea", "Vommiting", "Constipation"}), true),
            q("l. Do you take laxative regularly? "),
            q("m. Do you take diuretic regularly? "),
            q("n.Do you follow a special diet? if so, what type?"),
            q("o. Are you able to prepare cereal, sandwiches or reheat meal? "),
            q("p. What did you eat for breakfast/lunch/dinner today? ")};
    case 8:
        return {q("a. Does the patient identify with a specific religion? "),
                q("- What role does that religion play in their life? "),
                q("- Is their religious community a support to them? "),
                q("- What role does their religion play in their view on aging and end of life? "),
                q("b. Is the patient spiritual? "),
                q("- How do you percieved is the reason why you are going through this present experience/situation? "),
                q("c. How are their religious and spiriual needs met? ")};
    case 9:
        return {q("a. What is their work history? "),
                q("b. Did they enjoy their work? "),
                q("c. When did ther retire? "),
                q("- Have they enjoyed retirement? "),
                q("- Have physical limitations put restraints on what they wanted to do in retirement? "),
                q("- Are they bored not working/what do they do with their time now? ")};
    case 10:
        return {q(" What is their financial situation? "), q("Retirement "), q("Pension "), q("Do they have Life insurance?"),
                q("Do you have Social Pension from DSWD?")};
    case 11:
        return {q("a. Does the patient have an Advance Directive/Medical Power of Attorney/Living will/Portable medical Orders (POST) or Personal "
                  "Health Record and is it up to date?"),
                q("- Who will make treatment decision for you when you will not be able to do it anymore?"),
                q("- Did you sign a do not resuscitate/do not intubate (DNR/DNI) form?"),
                q("b. If they do not have one, are they comfortable with there Next of kin making decisions for them if they're unable to?"),
                q("c. If they do not have one, have they at least had the conversaton and communicated with their wishes are to their loved ones?")};
    // Neither flag group is storedLast, so e's eleven and f's nine check values follow the four
    // texts in screen order. flagArrayName names them from group numbers 0 and 1.
    case 12:
        return {q("a. What ADL's are they able to do themselves?"),
                q("b. Who helps them with their ADL's if they need help?"),
                q("c. What are their worries about not being independent or staying independent if they still are? "),
                q("d. Are they still able to enjoy the activities they used to?"),
                flags("e. What ADL's are they able to participate in?",
                      list({"Eating/Meal Preparation", "Bathing", "Dressing", "Grooming", "Transferring/Mobility", "Continence", "Money Management",
                            "Telephoning", "Laundry/Housework", "Transportation", "Medication Management"})),
                flags("f. Do they have any of these services to participate in?",
                      list({"Physical Therapy", "Occupational Therapy", "Respiratory Theraphy", "Home Delivery Meals", "Chore Services",
                            "Transportaion", "Private Pay Assistance", "Hospice", "Other"}))};
    case 13:
        return {q("a. Do you have any mental health history?"),
                q("- What kind?"),
                q("- What treatment have you had?"),
                q("- Is it well controlled?"),
                q("- What impact does it have on your daily life?"),
                q("b. Have you had any current/past suicidal ideations?"),
                q("c. Have you noticed a change in your mood since retirement/loss of independence/other life event? ")};
    // Four flag groups and no text answers, so N's stored text is 27 check values in screen order.
    case 14:
        return {
            flags("1. Abuse", list({"Unexplained bruises or welts", "Multiple bruises in various stages of healing",
                                    "Unexplained fractures, abrasions and lacerations", "Reports of suspicious sexual abuse", "Multiple injuries",
                                    "Low self-esteem or loss of self-determination", "Withdrawn, passive, fearful"})),
            flags("2. Neglect", list({"Dehydration", "Malnourishment", "Over or under medicated", "Deserted or abandoned",
                                      "Inappropriate or soiled clothes", "Lack of glasses, dentures or other aides if usually worn", "Unattended"})),
            flags("3. Self - Neglect",
                  list({"Malnourishment or Dehydration", "Lack of glasses, dentures or hearing aids, if needed",
                        "Failure to keep medical appointments", "Over or under medicated", "Social Isolation", "Unkept appearance"})),
            flags("4. Exploitation", list({"Disappearance of possessions", "Overcharge of home repairs", "Inadequate living environment",
                                           "No money for food or clothes", "Unable to Afford social activities",
                                           "Forced to sell house or change one's will", "Forced to sign over control of finances"}))};
    // The empty heading makes this single group render without a frame.
    case 15:
        return {flags("", list({"Inability to be alone", "Repetitive actions", "Rummaging", "Hoarding", "Sun Downing", "Hiding/losing items",
                                "Suspiciousness", "Tendency to wander", "Incontinence", "Agitation/Restlessness", "Sleep Disturbance",
                                "Inappropriate sexual behaviour", "Does the patient drive?", "Are there safety issues?", "Family Concerns?"}))};
    default: return {};
    }
}

// The object names of a section's controls, by the office's arrays.
QString flagArrayName(int n, int group)
{
    // group counts the flag groups already built in the section, starting at 0. Section 14's
    // second group gives "chkATElderN2", and its check box 3 is then named "chkATElderN23".
    // Section 7's flags are named "chkATElderGK0" to "chkATElderGK5". Any other section falls back
    // to its letter, so n = 3 gives "chkATElderC".
    switch (n) {
    case 7: return QStringLiteral("chkATElderGK");
    case 12: return group == 0 ? QStringLiteral("chkATElderLE") : QStringLiteral("chkATElderLF");
    case 14: return QStringLiteral("chkATElderN%1").arg(group + 1);
    case 15: return QStringLiteral("chkATElderO");
    default: return QStringLiteral("chkATElder%1").arg(QChar(u'A' + n - 1));
    }
}

// A label that opens its section on a double-click, or on Enter or Space once focused.
class MenuOpener : public QObject {
public:
    // Parenting the filter to the label it watches means it is deleted together with that label.
    MenuOpener(QObject *parent, std::function<void()> open) : QObject(parent), m_open(std::move(open)) {}

protected:
    // Double-clicks and Return, Enter or Space key presses are consumed after running the opener,
    // so the label never handles them itself. Every other event goes on to the default handling.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonDblClick) {
            m_open();
            return true;
        }
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
                m_open();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_open;
};

// With Tab changing focus, Tab moves to the next answer instead of typing a tab character into the
// answer. The fixed height keeps each box the same size no matter how much text it holds.
QPlainTextEdit *answerBox(const QString &name, int height = 40)
{
    auto *e = new QPlainTextEdit;
    e->setObjectName(name);
    e->setTabChangesFocus(true);
    e->setFixedHeight(height);
    return e;
}

} // namespace

// ---------------------------------------------------------------- elderly sections

QWidget *frmAssesmentTool::buildElderly()
{
    // A menu column of section labels sits on the left, and a stack holding one scrollable page
    // per section sits on the right. Label n opens stack page n - 1.
    auto *page = new QWidget;
    auto *h = new QHBoxLayout(page);
    auto *menu = new QVBoxLayout;
    menu->setSpacing(1);
    tabATElder = new QStackedWidget;
    tabATElder->setObjectName(QStringLiteral("tabATElder"));
    // Numbering starts at 1 because lblATElderMenu, cmSaveText and m_elderAnswers are indexed by
    // section number, so slot 0 is not filled here.
    for (int n = 1; n <= kElderSections; ++n) {
        auto *label = new QLabel(sectionTitles()[n - 1]);
        label->setObjectName(QStringLiteral("lblATElderMenu%1").arg(n));
        // Strong focus lets a label be reached by Tab or a click, so the Enter and Space handling
        // in MenuOpener can work.
        label->setFocusPolicy(Qt::StrongFocus);
        label->setAutoFillBackground(true);
        label->setMargin(3);
        // n is captured by value, so each label opens its own section and not the loop's final
        // value.
        label->installEventFilter(new MenuOpener(label, [this, n] { lblATElderMenu_DblClick(n); }));
        lblATElderMenu[std::size_t(n)] = label;
        menu->addWidget(label);
        // Pages must be added in section order so that page n - 1 belongs to section n, which
        // lblATElderMenu_DblClick relies on.
        tabATElder->addWidget(buildElderSection(n));
    }
    menu->addStretch();
    h->addLayout(menu);
    // Stretch factor 1 gives all spare width to the section pages, leaving the menu at its natural
    // width.
    h->addWidget(tabATElder, 1);
    return page;
}

// Appends to m_elderAnswers[n] without clearing it, so it expects one call per section; a second
// call would add a second set of answers after the first. The answer list is the only link between
// the controls and the stored text.
QWidget *frmAssesmentTool::buildElderSection(int n)
{
    auto *inner = new QWidget;
    auto *v = new QVBoxLayout(inner);
    v->addWidget(ui::style::headingBand(sectionTitles()[n - 1], nullptr, 2));
    std::vector<Answer> &answers = m_elderAnswers[std::size_t(n)];
    // Holds the option group and any storedLast flags until the loop ends, so they land after all
    // other answers.
    std::vector<Answer> last;
    // Section 4 gives "D", which is used in the names of its text boxes and radio buttons.
    const QString letter = QString(QChar(u'A' + n - 1));
    // texts numbers the text boxes only, so notes and flags do not break the sequence. groups
    // numbers the flag groups for flagArrayName.
    int texts = 0;
    int groups = 0;
    for (const Line &line : elderSection(n)) {
        switch (line.kind) {
        case Line::Question: {
            // For example, the third question of section A becomes "txtATElderA2".
            QPlainTextEdit *box = answerBox(QStringLiteral("txtATElder%1%2").arg(letter).arg(texts++));
            QLabel *l = ui::style::labelFor(line.text, box);
            l->setWordWrap(true);
            v->addWidget(l);
            v->addWidget(box);
            // Only the text-box pointer is set; ElderSectionText and LoadElderSections decide what
            // to do by which pointer is non-null.
            answers.push_back({box, nullptr, nullptr});
            break;
        }
        // A note adds nothing to answers, so notes never shift the stored positions.
        case Line::Note: {
            auto *l = new QLabel(line.text);
            l->setWordWrap(true);
            QFont f = l->font();
            f.setItalic(true);
            l->setFont(f);
            v->addWidget(l);
            break;
        }
        case Line::Options: {
            auto *box = new QGroupBox(line.text);
            auto *ol = new QHBoxLayout(box);
            auto *group = new QButtonGroup(box);
            for (int i = 0; i < line.choices.size(); ++i) {
                auto *o = new QRadioButton(line.choices[i]);
                // The "1" is fixed, so D's five choices are named "optATElderD10" to
                // "optATElderD14".
                o->setObjectName(QStringLiteral("optATElder%1%2").arg(letter + QStringLiteral("1")).arg(i));
                // The button id equals the choice's index. That id is what gets stored, and
                // checkedId() returns -1 while nothing is chosen.
                group->addButton(o, i);
                ol->addWidget(o);
            }
            ol->addStretch();
            v->addWidget(box);
            // An option group always goes to last, whatever storedLast says.
            last.push_back({nullptr, nullptr, group});
            break;
        }
        case Line::Flags: {
            QWidget *box = line.text.isEmpty() ? new QWidget : new QGroupBox(line.text);
            auto *fl = new QGridLayout(box);
            // Post-increment means the first flag group in a section is group 0.
            const QString array = flagArrayName(n, groups++);
            std::vector<Answer> &into = line.storedLast ? last : answers;
            for (int i = 0; i < line.choices.size(); ++i) {
                auto *c = new QCheckBox(line.choices[i]);
                c->setObjectName(array + QString::number(i));
                // Two columns: choice 0 goes to row 0, column 0, choice 1 to row 0, column 1, and
                // choice 2 to row 1, column 0.
                fl->addWidget(c, i / 2, i % 2);
                into.push_back({nullptr, c, nullptr});
            }
            v->addWidget(box);
            break;
        }
        }
    }
    // Final order: questions and ordinary flags in screen order, followed by the deferred items in
    // screen order. For G that is fifteen texts and then six checks.
    answers.insert(answers.end(), last.begin(), last.end());
    // The last section also gets a free-text statement. It is not part of answers; it is copied
    // separately in SaveElderSection.
    if (n == kElderSections) {
        rtfElderlyForm = new QTextEdit;
        rtfElderlyForm->setObjectName(QStringLiteral("rtfElderlyForm"));
        rtfElderlyForm->setTabChangesFocus(true);
        rtfElderlyForm->setAcceptRichText(false);
        v->addWidget(ui::style::labelFor(tr("Assessment Statement"), rtfElderlyForm));
        v->addWidget(rtfElderlyForm, 1);
        // modificationChanged fires when the document's modified flag flips. Only the flip to
        // modified marks the form dirty.
        connect(rtfElderlyForm->document(), &QTextDocument::modificationChanged, this, [this](bool changed) {
            if (changed) markDirty();
        });
    }
    auto *save = new QPushButton(tr("Save"));
    // Stored by section number. Which handler the button triggers is not set here.
    save->setObjectName(QStringLiteral("cmSaveText%1").arg(n));
    cmSaveText[std::size_t(n)] = save;
    auto *row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(save);
    v->addLayout(row);
    // The last section's statement editor already takes the spare height with stretch 1, so only
    // the other sections get a trailing stretch.
    if (n != kElderSections) v->addStretch();
    auto *area = new QScrollArea;
    // With a resizable widget, the page follows the area's width, and long sections scroll
    // vertically.
    area->setWidgetResizable(true);
    area->setWidget(inner);
    return area;
}

void frmAssesmentTool::lblATElderMenu_DblClick(int n)
{
    // The chosen label turns pale yellow and every other one turns white. This expects all labels
    // from 1 to kElderSections to exist.
    for (int i = 1; i <= kElderSections; ++i)
        lblATElderMenu[std::size_t(i)]->setStyleSheet(i == n ? QStringLiteral("background: #ffffc0; color: black;")
                                                             : QStringLiteral("background: white; color: black;"));
    tabATElder->setCurrentIndex(n - 1);
}

// Each answer is preceded by a bar, so the text starts with one. An unchosen option group leaves
// an empty piece, as does an empty box. For example, text "yes", an empty text and a checked box
// give "|yes||1".
QString frmAssesmentTool::ElderSectionText(int n) const
{
    QString text;
    for (const Answer &a : m_elderAnswers[std::size_t(n)]) {
        text += QLatin1Char('|');
        if (a.text) text += a.text->toPlainText();
        else if (a.check) text += QLatin1String(a.check->isChecked() ? "1" : "0");
        else if (a.options && a.options->checkedId() >= 0) text += QString::number(a.options->checkedId());
    }
    // The joined text is passed through db::graveAccented before it is returned, and that result
    // is what cmSaveText_Click measures and SaveElderSection stores.
    return db::graveAccented(text);
}

QString frmAssesmentTool::ElderSectionCommand(const QString &hospNum, const QString &idNum, int n, const QString &text)
{
    const QString table = QStringLiteral("tbZEBElder_AT_Data");
    // The column is named after the section number, as "Text4" for D, so each section is saved
    // into its own column of the one row.
    return UpdateOrInsert(table, table, hospNum, idNum, QStringLiteral("Text") + QString::number(n), text);
}

void frmAssesmentTool::cmSaveText_Click(int n)
{
    // The 4,000-character limit is checked for every section except the last, on the text as it
    // will be stored. 4,000 characters are accepted and 4,001 are refused, with nothing saved.
    if (n < kElderSections && ElderSectionText(n).size() > 4000) {
        m_ctx.ui.messages->exclamation(
            this, tr("Message"),
            tr("The answers of \"%1\" are too long to be stored together (at most 4,000 characters). Shorten them before saving.")
                .arg(sectionTitles()[n - 1]));
        return;
    }
    // The actual write runs inside saveUnit as a callable.
    saveUnit([this, n] { SaveElderSection(n); });
}

void frmAssesmentTool::SaveElderSection(int n)
{
    // Builds the command from the current record keys and the section's live control values at the
    // moment of saving.
    m_ctx.session.connection().execute(ElderSectionCommand(varHospnum, varIDNum, n, ElderSectionText(n)));
    // For the last section, the statement text is also kept in strElderAssesmentText.
    if (n == kElderSections) strElderAssesmentText = rtfElderlyForm->toPlainText();
}

// Stored sections are shown again: each answer from its place after a bar.
void frmAssesmentTool::LoadElderSections()
{
    // Only the first returned row is read; the recordset is never advanced.
    db::Recordset rs = m_ctx.session.connection().open(QStringLiteral("Select * From tbZEBElder_AT_Data Where HospNum = '") + db::escaped(varHospnum)
                                                       + QStringLiteral("' and IdNum = '") + db::escaped(varIDNum) + QLatin1Char('\''));
    // When no row exists, every control keeps its current state.
    if (rs.eof()) return;
    // Stops before the last section, so the assessment statement is not filled in here.
    for (int n = 1; n < kElderSections; ++n) {
        const QString stored = rs.field(QStringLiteral("Text") + QString::number(n)).text();
        // An empty column leaves that section's controls as they are.
        if (stored.isEmpty()) continue;
        // The leading bar makes piece 0 empty, so answer i is in piece i + 1. For example,
        // "|yes||1" splits into "", "yes", "" and "1".
        const QStringList pieces = stored.split(QLatin1Char('|'));
        const std::vector<Answer> &answers = m_elderAnswers[std::size_t(n)];
        // Stops at whichever runs out first: the answers or the stored pieces after the first.
        // Controls without a piece stay unchanged, and extra pieces are ignored.
        for (std::size_t i = 0; i < answers.size() && i + 1 < std::size_t(pieces.size()); ++i) {
            const QString &p = pieces[qsizetype(i + 1)];
            const Answer &a = answers[i];
            if (a.text) a.text->setPlainText(p);
            else if (a.check) a.check->setChecked(p == QLatin1String("1"));
            else if (a.options) {
                bool ok = false;
                const int id = p.toInt(&ok);
                // An empty or non-numeric piece, or an id with no button, leaves the group as it
                // is.
                if (ok && a.options->button(id)) a.options->button(id)->setChecked(true);
            }
        }
    }
}

// ---------------------------------------------------------------- child questionnaire

QWidget *frmAssesmentTool::buildChild()
{
    // Every control is created first into its member array and only then placed in questionnaire
    // order. Screen order therefore does not follow the index in a control's name; for example,
    // txtATChildAns[23] appears right after [11]. Of the five tabs, only "I" has content.
    auto *tabs = new QTabWidget;
    tabs->setObjectName(QStringLiteral("tabATChild"));
    auto *inner = new QWidget;
    auto *v = new QVBoxLayout(inner);
    for (int i = 0; i < 27; ++i) txtATChildAns[std::size_t(i)] = answerBox(QStringLiteral("txtATChildAns%1").arg(i));
    const QStringList durations = {tr("a. One Week"), tr("b. One Month"), tr("c. 1 - 6 Months"), tr("d. 6 Months - 1 Year"),
                                   tr("e. Longer than one year")};
    QStringList scale;
    for (int i = 1; i <= 10; ++i) scale << QString::number(i);
    // Combos 0 and 10 hold durations, combos 1 to 6 hold Yes/No, combos 7 and 11 hold the scale 1
    // to 10, combo 8 holds concentration and combo 9 holds appetite. The item index is stored, so
    // choosing "1" on a scale stores 0.
    for (int i = 0; i < 12; ++i) {
        auto *c = new QComboBox;
        c->setObjectName(QStringLiteral("cmbATChild%1").arg(i));
        if (i == 0 || i == 10) c->addItems(durations);
        else if (i >= 1 && i <= 6) c->addItems({tr("Yes"), tr("No")});
        else if (i == 7 || i == 11) c->addItems(scale);
        else if (i == 8) c->addItems({tr("a. Decreased concentration"), tr("b. Increased or excessive concentration")});
        else c->addItems({tr("a. Increased appetite"), tr("b. Decreases appetite")});
        // No item is chosen until the user picks one, and an index of -1 is never saved.
        c->setCurrentIndex(-1);
        cmbATChild[std::size_t(i)] = c;
    }
    for (int i = 0; i < 3; ++i) {
        auto *d = new QDateEdit;
        d->setObjectName(QStringLiteral("dtATChild%1").arg(i));
        d->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
        d->setCalendarPopup(true);
        dtATChild[std::size_t(i)] = d;
    }
    // Index ranges match the checkRow calls below: 0 to 5 are sleep, 6 to 15 are victimization and
    // 16 to 23 are losses.
    const QStringList checks = {tr("a. Sleeping More"),
                                tr("b. Sleeping Less"),
                                tr("c. Diffiulty falling asleep"),
                                tr("d. Diffiulty staying asleep"),
                                tr("e. Difficulty waking up"),
                                tr("f. Difficulty staying awake"),
                                tr("a. Physical Abuse"),
                                tr("b. Sexual Abuse"),
                                tr("c. Physiological Abuse"),
                                tr("d. Robbery Victim"),
                                tr("e. Assault Victim"),
                                tr("f. Dating Violence"),
                                tr("g. Domestic Violence"),
                                tr("h. Human Trafficking"),
                                tr("i. DUI/DWI Crash"),
                                tr("j. Surviviors of Homicide Victims"),
                                tr("Family Member"),
                                tr("Friend"),
                                tr("Health"),
                                tr("Lifestyle"),
                                tr("Job"),
                                tr("Income"),
                                tr("Housing"),
                                tr("None")};
    for (int i = 0; i < 24; ++i) {
        chkATChild[std::size_t(i)] = new QCheckBox(checks[i]);
        chkATChild[std::size_t(i)]->setObjectName(QStringLiteral("chkATChild%1").arg(i));
    }
    // The layout helpers capture v by reference and are only used while this function runs.
    auto ask = [&](const QString &question, QWidget *answer) {
        QLabel *l = ui::style::labelFor(question, answer);
        l->setWordWrap(true);
        v->addWidget(l);
        v->addWidget(answer);
    };
    auto label = [&](const QString &text) {
        auto *l = new QLabel(text);
        l->setWordWrap(true);
        v->addWidget(l);
    };
    // Lays out indices from to to, inclusive, in three indented columns. checkRow(6, 15) places
    // ten boxes in four rows, with index 15 at row 3, column 0.
    auto checkRow = [&](int from, int to) {
        auto *w = new QWidget;
        auto *g = new QGridLayout(w);
        g->setContentsMargins(16, 0, 0, 0);
        for (int i = from; i <= to; ++i) g->addWidget(chkATChild[std::size_t(i)], (i - from) / 3, (i - from) % 3);
        v->addWidget(w);
    };
    auto grid = [&](int i) { v->addWidget(m_childGridFrames[std::size_t(i)]); };
    // Each grid sits in a frame with a fixed height of 130, which grows only while the grid's
    // overlay editor is open.
    for (int i = 0; i < 3; ++i) {
        auto *frame = new QWidget;
        auto *fl = new QVBoxLayout(frame);
        fl->setContentsMargins(0, 0, 0, 0);
        auto *g = new QTableWidget(frame);
        g->setObjectName(QStringLiteral("mshATChild%1").arg(i));
        fl->addWidget(g);
        mshATChild[std::size_t(i)] = g;
        // The editor is a child of the grid's viewport, so the cell rectangles from visualRect,
        // which are viewport coordinates, can place it directly.
        auto *ed = new QPlainTextEdit(g->viewport());
        ed->setObjectName(QStringLiteral("txtATChildMSHFlex%1").arg(i));
        ed->setTabChangesFocus(true);
        // It stays hidden until a cell is clicked.
        ed->hide();
        txtATChildMSHFlex[std::size_t(i)] = ed;
        frame->setFixedHeight(130);
        m_childGridFrames[std::size_t(i)] = frame;
    }

    ask(tr("1. How would you describe your child's  overall health?"), txtATChildAns[0]);
    // The Yes/No answer is followed by grid 0, where the health issues are listed.
    ask(tr("2. Does your child have any health issues? If yes, list below:"), cmbATChild[1]);
    grid(0);
    ask(tr("3. Does your child have any recurrent medical conditions such as ear infections, asthma or allergies?  If yes, please explain:"),
        cmbATChild[2]);
    // This box has no label of its own, so an accessible name identifies it.
    v->addWidget(txtATChildAns[1]);
    txtATChildAns[1]->setAccessibleName(tr("Explanation"));
    ask(tr("4. Does your child have tubes in his/her ears?"), cmbATChild[3]);
    ask(tr("5. Include current significance medical problems, physical limitations, sleep problems, unusual eating habits, poor hygiene, overall "
           "physical fitness, head injuries, early childhood infections, eating disorder, knee or       back injuries, asthma and others"),
        txtATChildAns[2]);
    ask(tr("6. Does your child take any medications?"), cmbATChild[4]);
    label(tr("Please list medications including psychotropic, over-the-counter, herbal remedies that you have taken in the past 6 months."));
    grid(1);
    ask(tr("Is your child taking medications as prescribed? "), cmbATChild[5]);
    ask(tr("If no, please explain:"), txtATChildAns[3]);
    ask(tr("Additional information (if needed):"), txtATChildAns[4]);
    ask(tr("7. Has your child had a serious accident/illness or hospitalization?"), cmbATChild[6]);
    label(tr("Please list all hospitalizations, surgeries, accidents or illnesses"));
    label(tr("Reason for Previous Hospitalization, Accident, Illness") + QStringLiteral(" / ") + tr("Date/Location of Hospitalization"));
    grid(2);
    label(tr("8. Has your child had the following screening/test? "));
    const QStringList tests = {tr("Hearing screening/test? "), tr("Vision screening/test? "), tr("Speech Language screening/test? ")};
    // Test row i pairs date dtATChild[i] with outcome box txtATChildAns[5 + i], that is, boxes 5,
    // 6 and 7.
    for (int i = 0; i < 3; ++i) {
        auto *row = new QHBoxLayout;
        row->addWidget(ui::style::labelFor(tests[i], dtATChild[std::size_t(i)]));
        row->addWidget(dtATChild[std::size_t(i)]);
        QPlainTextEdit *outcome = txtATChildAns[std::size_t(5 + i)];
        outcome->setAccessibleName(tests[i] + tr("Outcome"));
        row->addWidget(outcome, 1);
        v->addLayout(row);
    }
    ask(tr("Primary Care Doctor:"), txtATChildAns[8]);
    ask(tr("Facility:"), txtATChildAns[9]);
    ask(tr("Phone Number:"), txtATChildAns[10]);
    ask(tr("A. Presenting Problem"), txtATChildAns[11]);
    // Duration combo 10 sits directly under the presenting problem without its own label.
    v->addWidget(cmbATChild[10]);
    cmbATChild[10]->setAccessibleName(tr("A. Presenting Problem"));
    ask(tr("B. How severe do you rate your child's presenting problems, om a scale of 1 - 10 wit 1 being the most severe?"), cmbATChild[7]);
    label(tr("1 - Most Severe / 10 - Least Severe"));
    ask(tr("C. Does the Presenting Problem cause sypmtop causing concern, distress or impairment?"), txtATChildAns[23]);
    label(tr("1. Change in sleep patterns:"));
    checkRow(0, 5);
    ask(tr("2. Concentration:"), cmbATChild[8]);
    v->addWidget(txtATChildAns[24]);
    txtATChildAns[24]->setAccessibleName(tr("2. Concentration:"));
    ask(tr("3. Change in appetite:"), cmbATChild[9]);
    v->addWidget(txtATChildAns[25]);
    txtATChildAns[25]->setAccessibleName(tr("3. Change in appetite:"));
    ask(tr("4. Increased Anxiety (Please Describe)"), txtATChildAns[12]);
    ask(tr("5. Mood Swings (Please Describe)"), txtATChildAns[13]);
    ask(tr("Behavioral Problems/Changes (Describe):"), txtATChildAns[14]);
    label(tr("6. Vicitmization:"));
    checkRow(6, 15);
    ask(tr("k. Other:"), txtATChildAns[15]);
    ask(tr("7. Please describe other concerns"), txtATChildAns[16]);
    ask(tr("D. How long has this problem been causing your child distress?"), cmbATChild[0]);
    ask(tr("E. How do you rate your child's current level of coping on a scale 1 - 10 with 1 being unable to cope?"), cmbATChild[11]);
    ask(tr("F. Are there other situations that you think  or believe we should know about to understand the  relationship within your family?"),
        txtATChildAns[17]);
    label(tr("G. Recent Losses"));
    checkRow(16, 23);
    ask(tr("Who?"), txtATChildAns[18]);
    ask(tr("Nature of Loss?"), txtATChildAns[19]);
    ask(tr("When?"), txtATChildAns[20]);
    ask(tr("Other Losses?"), txtATChildAns[21]);
    ask(tr("Additional Information if Needed"), txtATChildAns[22]);
    v->addWidget(txtATChildAns[26]);
    txtATChildAns[26]->setAccessibleName(tr("Additional Information if Needed"));
    v->addStretch();

    auto *area = new QScrollArea;
    area->setWidgetResizable(true);
    area->setWidget(inner);
    tabs->addTab(area, QStringLiteral("I"));
    // Tabs II to V are empty placeholders.
    for (const char *t : {"II", "III", "IV", "V"}) tabs->addTab(new QWidget, QString::fromLatin1(t));
    return tabs;
}

// Needs buildChild to have run first, because it uses the grids and overlay editors created there.
// Cells are edited only through the overlay editor, and every change is copied straight into the
// current cell.
void frmAssesmentTool::setUpChildGrids()
{
    // All three grids have five columns; the medication grids leave their second heading blank.
    const QStringList formats[] = {
        {tr("Medical Conditions "), tr(" Currently receiving treatment? "), tr(" Provider "),
         tr(" Does this condition cause stress or impairment at this time? "), tr(" What have you found that helps? ")},
        {tr("Medication"), QString(), tr(" Frequency "), tr(" By "), tr(" Reason for Medication ")},
        {tr("Medication"), QString(), tr(" Frequency "), tr(" By "), tr(" Reason for Medication ")},
    };
    for (int i = 0; i < 3; ++i) {
        QTableWidget *g = mshATChild[std::size_t(i)];
        g->setColumnCount(formats[i].size());
        // Starts with 8 rows; LoadChildQuestionnaire adds rows when a stored cell lies beyond
        // them.
        g->setRowCount(8);
        g->setHorizontalHeaderLabels(formats[i]);
        // Turning off in-place editing leaves the overlay editor as the only way to change a cell.
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
        g->setWordWrap(true);
        g->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
        // The long headings wrap instead of being cut.
        g->horizontalHeader()->setDefaultAlignment(Qt::Alignment(int(Qt::AlignCenter) | int(Qt::TextWordWrap)));
        g->horizontalHeader()->setMinimumHeight(40);
        // Grid 2's first two columns can be resized by the user and start at 260 and 200 pixels;
        // its other columns stretch.
        if (i == 2) {
            g->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Interactive);
            g->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Interactive);
            g->setColumnWidth(0, 260);
            g->setColumnWidth(1, 200);
        }
        QPlainTextEdit *ed = txtATChildMSHFlex[std::size_t(i)];
        on(g, &QTableWidget::cellClicked, [this, i](int row, int column) { mshATChild_Click(i, row, column); });
        // The m_filling guard stops mshATChild_Click's loading of a cell's text from writing back
        // into the cell, and a hidden editor is ignored. A missing item is created on the first
        // keystroke.
        connect(ed, &QPlainTextEdit::textChanged, this, [this, g, ed] {
            if (m_filling || !ed->isVisible()) return;
            const int r = g->currentRow();
            const int c = g->currentColumn();
            if (r < 0 || c < 0) return;
            if (QTableWidgetItem *it = g->item(r, c)) it->setText(ed->toPlainText());
            else g->setItem(r, c, new QTableWidgetItem(ed->toPlainText()));
        });
        // Escape puts the editor away (and keeps the screen open).
        ed->installEventFilter(new ui::KeyFilter(ed, [this, i, g](int key) {
            // Every other key returns false.
            if (key != Qt::Key_Escape) return false;
            hideChildEditor(i);
            g->setFocus();
            return true;
        }));
    }
    // When focus leaves any overlay editor, that editor closes, so clicking anywhere else ends
    // editing. This also runs after Escape moves focus to the grid.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *old, QWidget *) {
        for (int i = 0; i < 3; ++i)
            if (old == txtATChildMSHFlex[std::size_t(i)]) hideChildEditor(i);
    });
}

void frmAssesmentTool::mshATChild_Click(int i, int r, int c)
{
    QTableWidget *g = mshATChild[std::size_t(i)];
    QPlainTextEdit *ed = txtATChildMSHFlex[std::size_t(i)];
    // Negative row or column values are ignored.
    if (r < 0 || c < 0) return;
    g->setCurrentCell(r, c);
    // Setting the flag around setPlainText keeps the textChanged handler from writing the loaded
    // text back.
    m_filling = true;
    ed->setPlainText(g->item(r, c) ? g->item(r, c)->text() : QString());
    m_filling = false;
    // The frame grows to hold an editor five cells high.
    const QRect cell = g->visualRect(g->model()->index(r, c));
    // The frame grows to fit an editor five rows tall, but never below 130. For example, a cell
    // top of 60, row height 30 and header height 40 give 60 + 150 + 40 + 8 = 258.
    m_childGridFrames[std::size_t(i)]->setFixedHeight(std::max(130, cell.top() + g->rowHeight(r) * 5 + g->horizontalHeader()->height() + 8));
    // The editor covers the clicked cell's column width and five of its row heights, starting at
    // the cell's top-left corner.
    ed->setGeometry(cell.left(), cell.top(), g->columnWidth(c), g->rowHeight(r) * 5);
    ed->show();
    ed->raise();
    // Giving the editor focus is what lets the focusChanged handler close it when focus later
    // moves away.
    ed->setFocus();
}

void frmAssesmentTool::hideChildEditor(int i)
{
    // Shrinks the frame back to the 130 set when the grid was built.
    txtATChildMSHFlex[std::size_t(i)]->hide();
    m_childGridFrames[std::size_t(i)]->setFixedHeight(130);
}

// The child questionnaire's answers, each under its box's name; a grid cell as
// "mshATChild<grid>.<row>.<column>".  Only what holds an answer is stored.
namespace {
// 2,000 characters are accepted and 2,001 are refused by childAnswersFit.
constexpr int kChildAnswerLength = 2000; // tbZEBChildAnswers.Answer
// Grid 1, row 3, column 4 gives "mshATChild1.3.4".
QString cellItem(int grid, int row, int column)
{
    return QStringLiteral("mshATChild%1.%2.%3").arg(grid).arg(row).arg(column);
}
} // namespace

void frmAssesmentTool::LoadChildQuestionnaire()
{
    // Answers are looked up by IdNum alone.
    db::Recordset rs = m_ctx.session.connection().open(db::Call(QStringLiteral("ZEB..sp_ZEB_LoadChildAnswers")).arg(varIDNum));
    QHash<QString, QString> answers;
    // If an item comes back more than once, the later row replaces the earlier in the hash.
    for (; !rs.eof(); rs.moveNext()) answers.insert(rs.field("Item").text(), rs.field("Answer").text());
    // With nothing stored, every control keeps its current state.
    if (answers.isEmpty()) return;
    for (QPlainTextEdit *box : txtATChildAns)
        if (answers.contains(box->objectName())) box->setPlainText(answers.value(box->objectName()));
    for (QComboBox *list : cmbATChild)
        if (answers.contains(list->objectName())) list->setCurrentIndex(answers.value(list->objectName()).toInt());
    // Check boxes are set for every name: an absent item unchecks the box, which matches the save
    // storing only checked boxes.
    for (QCheckBox *box : chkATChild) box->setChecked(answers.value(box->objectName()) == QLatin1String("1"));
    for (QDateEdit *date : dtATChild) {
        // An absent or malformed date leaves the editor's date unchanged.
        const QDate d = QDate::fromString(answers.value(date->objectName()), QStringLiteral("MM/dd/yyyy"));
        if (d.isValid()) date->setDate(d);
    }
    for (int g = 0; g < int(mshATChild.size()); ++g) {
        QTableWidget *grid = mshATChild[std::size_t(g)];
        // The trailing dot keeps the prefix for grid 1 from matching a name like "mshATChild10.".
        const QString prefix = QStringLiteral("mshATChild%1.").arg(g);
        for (auto it = answers.cbegin(); it != answers.cend(); ++it) {
            if (!it.key().startsWith(prefix)) continue;
            const QStringList place = it.key().mid(prefix.size()).split(QLatin1Char('.'));
            // Only names of the form grid.row.column with exactly two parts after the prefix are
            // used.
            if (place.size() != 2) continue;
            // A non-numeric row or column reads as 0.
            const int row = place[0].toInt();
            const int column = place[1].toInt();
            // Negative positions and columns beyond the grid are skipped; rows beyond the grid
            // make it grow.
            if (row < 0 || column < 0 || column >= grid->columnCount()) continue;
            if (row >= grid->rowCount()) grid->setRowCount(row + 1);
            grid->setItem(row, column, new QTableWidgetItem(it.value()));
        }
    }
}

bool frmAssesmentTool::childAnswersFit()
{
    // The English locale adds group separators to the message, so 2345 shows as "2,345".
    const QLocale english(QLocale::English);
    auto refuse = [&](QWidget *where, int length) {
        // Switches to index 6 of tabATMainTab before showing the message.
        tabATMainTab->setCurrentIndex(6);
        m_ctx.ui.messages->exclamation(this, tr("Message"),
                                       tr("An answer of the child questionnaire is %1 characters long; at most %2 can be stored. Shorten it "
                                          "before saving.")
                                           .arg(english.toString(length), english.toString(kChildAnswerLength)));
        where->setFocus();
        return false;
    };
    // Checks text boxes first and then grid cells. The first answer that is too long is reported
    // and saving stops there; combos, check boxes and dates are not checked.
    for (QPlainTextEdit *box : txtATChildAns)
        if (box->toPlainText().size() > kChildAnswerLength) return refuse(box, int(box->toPlainText().size()));
    for (QTableWidget *grid : mshATChild)
        for (int r = 0; r < grid->rowCount(); ++r)
            for (int c = 0; c < grid->columnCount(); ++c)
                if (grid->item(r, c) && grid->item(r, c)->text().size() > kChildAnswerLength) {
                    // Selecting the cell before focusing the grid shows which answer is too long.
                    grid->setCurrentCell(r, c);
                    return refuse(grid, int(grid->item(r, c)->text().size()));
                }
    return true;
}

void frmAssesmentTool::SaveChildQuestionnaire()
{
    db::Connection &c = m_ctx.session.connection();
    // Clearing every stored answer first means an answer emptied since the last save is removed,
    // not left over.
    c.execute(db::Call(QStringLiteral("ZEB..sp_ZEB_ClearChildAnswers")).arg(varIDNum));
    auto keep = [&](const QString &item, const QString &answer) {
        // Empty answers are not stored; after loading, such a control simply keeps whatever it
        // already shows.
        if (answer.isEmpty()) return;
        c.execute(db::Call(QStringLiteral("ZEB..sp_ZEB_SaveChildAnswer")).arg(varHospnum).arg(varIDNum).arg(item).arg(answer));
    };
    for (QPlainTextEdit *box : txtATChildAns) keep(box->objectName(), box->toPlainText());
    // Combos with no choice (index -1) are not stored; a chosen combo is stored as its index.
    for (QComboBox *list : cmbATChild)
        if (list->currentIndex() >= 0) keep(list->objectName(), QString::number(list->currentIndex()));
    // Only checked boxes are stored, as "1".
    for (QCheckBox *box : chkATChild)
        if (box->isChecked()) keep(box->objectName(), QStringLiteral("1"));
    // A date edit always holds some date, so all three dates are stored on each save, touched or
    // not.
    for (QDateEdit *date : dtATChild) keep(date->objectName(), date->date().toString(QStringLiteral("MM/dd/yyyy")));
    // Every existing cell item is offered to keep under its cellItem name, and empty cells are
    // dropped there.
    for (int g = 0; g < int(mshATChild.size()); ++g) {
        QTableWidget *grid = mshATChild[std::size_t(g)];
        for (int r = 0; r < grid->rowCount(); ++r)
            for (int col = 0; col < grid->columnCount(); ++col)
                if (grid->item(r, col)) keep(cellItem(g, r, col), grid->item(r, col)->text());
    }
}

} // namespace assessment_tool
