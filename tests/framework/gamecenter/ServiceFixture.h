#pragma once
// The game-center client against the local services on an ephemeral port of
// 127.0.0.1, their state in the test's folder.
//
//   TalGameCenter::Init(identity);
//   ASSERT_TRUE(ReportsAnswered(1));
//   EXPECT_EQ(Text(ReportParams(0)["logs"]), ...);

#include "tests/framework/gamecenter/GameCenterFixture.h"
#include "tools/devservices/DevServices.h"

#include <string>

namespace bc::test {

class ServiceFixture : public GameCenterFixture {
protected:
    void SetUp() override {
        (void)svc.Start(0);
        StartWorld(svc.BaseUrl());
    }
    void TearDown() override {
        GameCenterFixture::TearDown();
        svc.Stop(); // ends a request still hanging
    }

    // Frames until the service has had `count` reports and the client has
    // handled the reply to the last (none is in flight).
    bool ReportsAnswered(int count, double maxSeconds = 30.0) {
        return StepUntil(
            [&] {
                return svc.RequestCount("Client.Report") >= count &&
                       !TalGameCenter::sendingList().has_value();
            },
            maxSeconds);
    }

    // The params of a request the service received, oldest first.
    JObjectPtr Params(std::string_view route, int index) const {
        const JArrayPtr requests = svc.Requests(route);
        if (index >= requests->Count()) return nullptr;
        return (*(*requests)[index])["params"]->GetObject();
    }
    JObjectPtr ReportParams(int index) const { return Params("Client.Report", index); }

    // The "logs" of a report as record texts.
    std::vector<std::string> ReportedLogs(int index) const {
        std::vector<std::string> texts;
        const JObjectPtr params = ReportParams(index);
        if (params == nullptr) return texts;
        const JArrayPtr logs = (*params)["logs"]->OptArray();
        for (const JTokenPtr& record : *logs)
            texts.push_back(record->ToString());
        return texts;
    }

    static DevFault Fault(std::string route) {
        DevFault fault;
        fault.route = std::move(route);
        return fault;
    }

    DevServices svc{dir / "services"};
};

} // namespace bc::test
