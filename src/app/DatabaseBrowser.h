#pragma once
// The interim main window: opens the hospital's database and shows its tables, until the
// office's own main window takes its place.
#include "db/Connection.h"
#include <QMainWindow>

class QListWidget;
class QTableView;
class QLineEdit;
class QLabel;

namespace ui { class RecordsetModel; }

class DatabaseBrowser : public QMainWindow {
    Q_OBJECT
public:
    DatabaseBrowser(db::ConnectionPtr conn, const QString &file, QWidget *parent = nullptr);

private:
    void showTable(const QString &table);
    void runQuery();
    void showResult(const QString &command);

    db::ConnectionPtr m_conn;
    QListWidget *m_tables;
    QTableView *m_view;
    QLineEdit *m_query;
    QLabel *m_status;
    ui::RecordsetModel *m_model;
};
