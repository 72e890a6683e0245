// A failure inside any screen's event is shown as "Database error" and the program goes on.
#include "../TestSupport.h"
#include "ui/GuardedApplication.h"
#include <QMouseEvent>
#include <QPushButton>

TEST(GuardedApplication, AFailureInAnEventIsShownAndContained)
{
    int argc = 1;
    char name[] = "test_guard";
    char *argv[] = {name};
    ui::GuardedApplication app(argc, argv);
    zebtest::ScriptedMessages messages;
    app.setMessages(&messages);
    QPushButton button;
    int clicks = 0;
    QObject::connect(&button, &QPushButton::clicked, [&] {
        ++clicks;
        throw db::DbError(208, QStringLiteral("Invalid object name 'ZEB..tbGone'."));
    });
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    button.resize(40, 20);
    app.notify(&button, &press);
    app.notify(&button, &release);
    EXPECT_EQ(clicks, 1);
    // The button still works afterwards.
    app.notify(&button, &press);
    app.notify(&button, &release);
    EXPECT_EQ(clicks, 2);
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("Database error"));
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("Invalid object name 'ZEB..tbGone'."));
}
