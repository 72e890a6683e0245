#pragma once
// The patient funds' menu command.
#include "context/Commands.h"

namespace funds {

context::Commands commands(context::AppContext &ctx);

} // namespace funds
