#pragma once
// What screen tests share: one application object for the test program, a host that plays
// the user at each child screen a test expects, and helpers that reach a screen's controls by
// their office names and drive them as the user does (clicks and keys), so that the wiring of
// buttons and keys is tested with the handlers.
#include "TestSupport.h"
#include "ui/ScreenHost.h"
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPlainTextEdit>
#include <QSet>
#include <QTest>
#include <QTextEdit>
#include <deque>
#include <functional>

namespace zebtest {

inline void ensureApplication()
{
    static int argc = 1;
    static char name[] = "zebonne-test";
    static char *argv[] = {name};
    if (!QCoreApplication::instance()) new QApplication(argc, argv);
}

// The control named `name` under `root`; fails the test when there is none.
template <typename T = QWidget>
T *control(QObject &root, const QString &name)
{
    T *found = root.findChild<T *>(name);
    if (!found) ADD_FAILURE() << "no control " << name.toStdString() << " in " << root.objectName().toStdString();
    return found;
}
template <typename T = QWidget>
T *control(QObject &root, const char *name)
{
    return control<T>(root, QString::fromLatin1(name));
}

// Clicks a button as the user does (the button must be enabled and visible to its window).
inline void click(QObject &root, const char *name)
{
    if (auto *b = control<QAbstractButton>(root, name)) {
        EXPECT_TRUE(b->isEnabled()) << name << " is disabled";
        // A screen a test did not show cannot take the mouse; the click signal is the same.
        if (b->isVisible()) QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
        else b->click();
    }
}
// Replaces a box's text by typing it, as the user does (each key through the box's handlers).
inline void typeInto(QObject &root, const char *name, const QString &text)
{
    if (auto *e = control<QLineEdit>(root, name)) {
        e->setFocus();
        e->selectAll(); // the first key replaces the old text
        QTest::keyClicks(e, text);
    }
}
inline QString textOf(QObject &root, const char *name)
{
    auto *e = control<QLineEdit>(root, name);
    return e ? e->text() : QString();
}

// Every input a user can reach has a name a screen reader says: a label tied to it (buddy) or
// an accessible name. Inputs hidden by the screen itself are left out.
inline void expectEveryInputNamed(QWidget &screen)
{
    QSet<const QWidget *> labelled;
    for (const QLabel *l : screen.findChildren<QLabel *>())
        if (l->buddy()) labelled.insert(l->buddy());
    for (QWidget *w : screen.findChildren<QWidget *>()) {
        const bool input = qobject_cast<QLineEdit *>(w) || qobject_cast<QComboBox *>(w) || qobject_cast<QAbstractItemView *>(w)
                           || qobject_cast<QPlainTextEdit *>(w) || qobject_cast<QTextEdit *>(w);
        if (!input || w->isHidden() || !w->isVisibleTo(&screen)) continue;
        if (qobject_cast<QComboBox *>(w->parentWidget()) || qobject_cast<QAbstractItemView *>(w->parentWidget())) continue; // a part of another
        if (w->inherits("QComboBoxListView") || w->inherits("QCalendarView")) continue;
        EXPECT_TRUE(labelled.contains(w) || !w->accessibleName().isEmpty())
            << screen.objectName().toStdString() << ": " << w->metaObject()->className() << " " << w->objectName().toStdString() << " has no name";
    }
}

// Every Alt-letter of the screen reaches one control: no two visible buttons, check boxes,
// option buttons, labels of inputs or group titles share a mnemonic (tab pages are switched by
// Ctrl+Tab). `taken`: the letters of what stands beside the screen in the same window (the
// main window's menus and the finder, for a screen shown beside the finder).
inline void expectMnemonicsUnique(QWidget &screen, const QString &taken = QString())
{
    QMap<QChar, QStringList> owners;
    for (const QChar c : taken) owners[c.toUpper()] << QStringLiteral("(beside the screen)");
    auto mnemonic = [](const QString &text) -> QChar {
        for (qsizetype i = 0; i + 1 < text.size(); ++i) {
            if (text[i] != QLatin1Char('&')) continue;
            if (text[i + 1] == QLatin1Char('&')) {
                ++i;
                continue;
            }
            return text[i + 1].toUpper();
        }
        return QChar();
    };
    for (QWidget *w : screen.findChildren<QWidget *>()) {
        if (w->isHidden() || !w->isVisibleTo(&screen)) continue;
        QString text;
        if (auto *b = qobject_cast<QAbstractButton *>(w)) text = b->text();
        else if (auto *l = qobject_cast<QLabel *>(w); l && l->buddy()) text = l->text();
        else if (auto *g = qobject_cast<QGroupBox *>(w)) text = g->title();
        else continue;
        const QChar m = mnemonic(text);
        if (!m.isNull()) owners[m] << (w->objectName().isEmpty() ? text : w->objectName());
    }
    for (auto it = owners.cbegin(); it != owners.cend(); ++it)
        EXPECT_EQ(it.value().size(), 1) << screen.objectName().toStdString() << ": Alt+" << QString(it.key()).toStdString() << " belongs to "
                                        << it.value().join(QStringLiteral(", ")).toStdString();
}
inline void expectUniqueMnemonics(QWidget &screen)
{
    expectMnemonicsUnique(screen);
}

// Plays the user at the child screens a test expects, in order; any other screen fails the
// test, and so does an expected screen that never opened.
//
//     host.expect<frmSearchService>([](frmSearchService &picker) { ...; return QDialog::Accepted; });
class ScriptedHost : public ui::ScreenHost {
public:
    ~ScriptedHost() override { verify(); }

    template <typename Screen>
    void expect(std::function<int(Screen &)> play)
    {
        m_expected.push_back([play](QDialog &d) -> std::optional<int> {
            auto *screen = dynamic_cast<Screen *>(&d);
            if (!screen) return std::nullopt;
            return play(*screen);
        });
    }
    void verify()
    {
        if (!m_expected.empty()) ADD_FAILURE() << m_expected.size() << " expected screen(s) never opened";
        m_expected.clear();
    }

    int showModal(QDialog &dialog) override
    {
        if (int handled = 0; playBuiltIn(dialog, handled)) return handled;
        if (m_expected.empty()) {
            ADD_FAILURE() << "unexpected screen " << dialog.objectName().toStdString() << " (" << dialog.windowTitle().toStdString() << ")";
            return QDialog::Rejected;
        }
        auto play = std::move(m_expected.front());
        m_expected.pop_front();
        const std::optional<int> result = play(dialog);
        if (!result) {
            ADD_FAILURE() << "screen " << dialog.objectName().toStdString() << " opened where another was expected";
            return QDialog::Rejected;
        }
        return *result;
    }

protected:
    // Screens a derived host always plays itself (the log-on dialog).
    virtual bool playBuiltIn(QDialog &, int &) { return false; }

private:
    std::deque<std::function<std::optional<int>(QDialog &)>> m_expected;
};

} // namespace zebtest
