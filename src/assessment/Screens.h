#pragma once
// The main window's commands whose screens live in the assessment subsystem.
#include "context/Commands.h"

namespace assessment {

context::Commands commands(context::AppContext &ctx);

} // namespace assessment
