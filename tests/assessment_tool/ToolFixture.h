#pragma once
// The assessment tool's tests: a logged-on user over the test hospital, and the tool opened as
// the menu command opens it.
#include "../shell/ShellFixture.h"
#include "assessment_tool/frmAssesmentTool.h"
#include "services/PatientSearch.h"

namespace zebtest {

class ToolTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ctx.services.gPatientSearch = std::make_shared<services::PatientSearch>();
        ctx.services.gPatientSearch->setConnection(recording);
        recording->clearCommands();
    }
    std::unique_ptr<assessment_tool::frmAssesmentTool> open(const std::pair<QString, QString> &a, const QString &mode,
                                                            const QString &type = QStringLiteral("0"))
    {
        auto f = std::make_unique<assessment_tool::frmAssesmentTool>(ctx);
        f->varMode = mode;
        f->varHospnum = a.second;
        f->varIDNum = a.first;
        f->PatientType = type;
        f->load();
        return f;
    }

    Hospital hospital;
    ScriptedMessages messages;
    TestHost host;
    LoggedOn user{hospital, host, messages};
    context::AppContext &ctx = user.ctx;
    std::shared_ptr<db::RecordingConnection> &recording = user.recording;
};

} // namespace zebtest
