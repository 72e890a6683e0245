#pragma once
// The assessment tool's menu command.
#include "context/Commands.h"

namespace assessment_tool {

context::Commands commands(context::AppContext &ctx);

} // namespace assessment_tool
