#pragma once
// The discharge notices' menu command.
#include "context/Commands.h"

namespace discharge {

// The notice list, then the clearance of the picked notice, then the list again, until the
// user closes the list.
void ShowDischargeNotices(context::AppContext &ctx, QWidget *parent);

context::Commands commands(context::AppContext &ctx);

} // namespace discharge
