#pragma once
// The report commands of the main window's menus whose templates are installed.
#include "context/Commands.h"

namespace reports {

context::Commands commands(context::AppContext &ctx);

} // namespace reports
