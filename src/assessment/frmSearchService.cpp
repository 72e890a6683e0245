/*
 * Builds the service picker by handing CodePicker a fixed layout: window name, caption, heading,
 * the procedure and table its tree is read from, the list's name, and a search box.
 */
#include "assessment/frmSearchService.h"

namespace assessment {

namespace {
CodePicker::Layout serviceLayout()
{
    CodePicker::Layout l;
    l.objectName = QStringLiteral("frmSearchService");
    l.caption = QStringLiteral("Select Service");
    l.heading = QStringLiteral("Zebonne");
    l.procedure = QStringLiteral("ZEB..sp_ZEB_GetService");
    l.table = QStringLiteral("ZEB..tbZEBServiceCategory");
    l.listName = QStringLiteral("lstServices");
    l.searchBox = true;
    return l;
}
} // namespace

frmSearchService::frmSearchService(context::AppContext &ctx, QWidget *parent) : CodePicker(ctx, serviceLayout(), parent) {}

} // namespace assessment
