#pragma once
// The bill subsystem's menu commands.
#include "context/Commands.h"

namespace billing {

context::Commands commands(context::AppContext &ctx);

} // namespace billing
