#pragma once
// The rates maintenance's menu commands.
#include "context/Commands.h"

namespace rates {

context::Commands commands(context::AppContext &ctx);

} // namespace rates
