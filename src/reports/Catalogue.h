#pragma once
// The report commands of the main window's menus: each asks for its dates, may have a
// procedure prepare the data, prepares its template with the parameters in the office's
// order and opens the viewer. A command is offered only when its template is installed.
#include "context/Commands.h"
#include <QString>
#include <vector>

namespace reports {

struct CatalogueEntry {
    QString action;       // the menu entry's object name
    QString templateName; // the template it prepares
    std::function<void(context::MainWindow &)> open;
};

// Every report command, installed or not.
std::vector<CatalogueEntry> catalogue(context::AppContext &ctx);
context::Commands commands(context::AppContext &ctx);

} // namespace reports
