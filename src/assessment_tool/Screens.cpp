#include "assessment_tool/Screens.h"
#include "assessment_tool/frmAssesmentTool.h"
#include "context/AppContext.h"
#include "services/AssessmentMode.h"
#include "ui/ScreenHost.h"

namespace assessment_tool {

context::Commands commands(context::AppContext &ctx)
{
    return {
        // "Assesment Tool": the form of the selected patient's age group, for the selected admission.
        {QStringLiteral("mnuAssesmentTool"), context::Needs::SelectedPatient,
         [&ctx](context::MainWindow &w) {
             // Opened afresh for as long as the user asks to load what a colleague saved.
             for (;;) {
                 frmAssesmentTool tool(ctx, w.widget());
                 QString age;
                 tool.varMode = services::AssessmentMode(ctx.session.connection(), ctx.finder.HospNum, &age);
                 tool.varAge = age;
                 tool.varHospnum = ctx.finder.HospNum;
                 tool.varIDNum = ctx.finder.IDNUM;
                 tool.PatientType = ctx.finder.PatientType();
                 tool.load();
                 ctx.ui.host->showModal(tool);
                 if (!tool.reloadRequested()) break;
             }
         }},
    };
}

} // namespace assessment_tool
