#pragma once
// The intake sheet's menu commands.
#include "context/Commands.h"

namespace intake {

context::Commands commands(context::AppContext &ctx);

} // namespace intake
