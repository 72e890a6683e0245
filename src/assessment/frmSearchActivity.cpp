#include "assessment/frmSearchActivity.h"

namespace assessment {

namespace {
CodePicker::Layout activityLayout()
{
    CodePicker::Layout l;
    l.objectName = QStringLiteral("frmSearchActivity");
    l.caption = QStringLiteral("Servies"); // the caption as the office has always seen it
    l.procedure = QStringLiteral("ZEB..sp_ZEB_GetActivity");
    l.table = QStringLiteral("ZEB..tbZEBActivity");
    l.listName = QStringLiteral("lstactivity");
    l.expandLastRoot = true;
    return l;
}
} // namespace

frmSearchActivity::frmSearchActivity(context::AppContext &ctx, QWidget *parent) : CodePicker(ctx, activityLayout(), parent) {}

} // namespace assessment
