// zebonne: the office's desktop client.
#include "app/DatabaseBrowser.h"
#include "db/DbError.h"
#include <QApplication>
#include <QMessageBox>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zebonne"));
    const QStringList args = app.arguments();
    const QString file = args.size() > 1 ? args[1] : QString();
    if (file.isEmpty()) {
        QMessageBox::critical(nullptr, QStringLiteral("Zebonne"), QStringLiteral("No database file was given."));
        return 1;
    }
    db::ConnectionPtr conn;
    try {
        conn = db::openConnection(QStringLiteral("Provider=Embedded;Data Source=") + file);
        conn->setDefaultDatabase(QStringLiteral("ZEB"));
    } catch (const db::DbError &e) {
        QMessageBox::critical(nullptr, QStringLiteral("Zebonne"), e.description());
        return 1;
    }
    DatabaseBrowser w(conn, file);
    w.show();
    return app.exec();
}
