// The last resort: a failure that escapes an event (one no handler caught) is shown as
// "Database error" and the program goes on.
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
    for (int i = 0; i < 2; ++i)
        messages.expect(ui::Messages::Icon::Critical, QStringLiteral("Database error"), QStringLiteral("Invalid object name 'ZEB..tbGone'."));
    app.notify(&button, &press);
    app.notify(&button, &release);
    EXPECT_EQ(clicks, 1);
    // The button still works afterwards.
    app.notify(&button, &press);
    app.notify(&button, &release);
    EXPECT_EQ(clicks, 2);
}
