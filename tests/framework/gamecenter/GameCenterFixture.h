#pragma once
// A world for the game-center client: its own assets folder (the build
// settings with the service address under test, "" for offline), data folder
// and preference store, the wall clock following the frames from a fixed
// date, an identity, and every configuration notification heard.
//
//   StartWorld(svc.BaseUrl());
//   TalGameCenter::Init(identity);
//   ASSERT_TRUE(StepUntil([&] { return svc.RequestCount("Client.Report") == 1; }));

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/device/WallClock.h"
#include "engine/io/Paths.h"
#include "engine/io/PlayerPrefs.h"
#include "framework/gamecenter/ConfigNotice.h"
#include "framework/gamecenter/TalGameCenter.h"
#include "framework/json/Json.h"
#include "tests/support/LogLines.h"
#include "tests/support/TempDir.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace bc::test {

class TestIdentity : public TalGameConfig {
public:
    std::string appId = "0123456789ABCDEF0123456789ABCDEF";
    std::string udid = "d3v1ce";
    std::string pkgType = "desktop";
    std::string pkgVersion = "12.3";
    JObjectPtr info = JObject::Parse(R"({"model":"test box","os":"linux"})");

    [[nodiscard]] std::string AppID() const override { return appId; }
    [[nodiscard]] std::string UDID() const override { return udid; }
    [[nodiscard]] std::string PkgType() const override { return pkgType; }
    [[nodiscard]] std::string PkgVersion() const override { return pkgVersion; }
    [[nodiscard]] JObjectPtr DeviceInfo() const override { return info; }
};

class GameCenterFixture : public ::testing::Test {
protected:
    // 2026-03-14T10:00:00Z
    static constexpr std::int64_t START = 1'773'482'400;

    void TearDown() override { EndWorld(); }

    // The build settings name the service; the first lookup reads them, so
    // this comes before anything asks for an address.
    void StartWorld(const std::string& serviceUrl) {
        {
            std::filesystem::create_directories(assets());
            std::ofstream out(assets() / "BuildSettings.json", std::ios::trunc);
            out << R"({"gameCenterUrl":")" << serviceUrl << R"("})";
        }
        Paths::SetAssetsDirectory(assets());
        ASSERT_TRUE(Paths::SetDataDirectory(dir / "data"));
        OpenWorld();
    }

    // A world and the store on the data folder, as a start of the game does.
    void OpenWorld() {
        ASSERT_TRUE(PlayerPrefs::Open(dir / "data"));
        WorldOptions options;
        options.assetsDir = assets();
        world = std::make_unique<World>(options);
        WallClock::FollowFrameClock(true);
        if (!clockSet_) {
            WallClock::Set(WallClock::Clock::time_point(std::chrono::seconds(START)));
            clockSet_ = true;
        }
        notices = ConfigNotice::Subscribe([this](const GameCenterConfig& c) { heard.push_back(c); });
        (void)Log::TakeRecent();
    }

    // The process ends: the world with its objects, the store, the client's memory.
    void EndWorld() {
        notices.Reset();
        world.reset();
        PlayerPrefs::Close();
        TalGameCenter::ResetProcessState();
    }

    // The next process on the same data folder.
    void Restart() {
        EndWorld();
        OpenWorld();
    }

    // Frames until the condition holds or `maxSeconds` of frame time pass
    // (while a request is in flight the frames keep pace with the wall clock,
    // so this is also the real time a server gets).
    bool StepUntil(const std::function<bool()>& condition, double maxSeconds = 30.0) {
        const double end = Time::unscaledTime + maxSeconds;
        while (Time::unscaledTime < end) {
            if (condition()) return true;
            world->Step();
        }
        return condition();
    }

    void RunSeconds(double seconds) { world->RunSeconds(seconds); }

    // The unreported records on the store.
    static JArrayPtr StoredLog() {
        return JArray::OptParse(PlayerPrefs::GetString(TalGameCenter::PREF_SE_LOG));
    }

    // The warning lines since the last look.
    static std::vector<std::string> TakeWarnings() { return TakeLines("WARNING "); }

    [[nodiscard]] std::filesystem::path assets() const { return dir / "assets"; }

    TempDir dir;
    std::unique_ptr<World> world;
    std::shared_ptr<TestIdentity> identity = std::make_shared<TestIdentity>();
    std::vector<GameCenterConfig> heard;
    ConfigNotice::Subscription notices;

private:
    bool clockSet_ = false;
};

// The name of a table case, for the test's name: cases carry a `name`.
struct CaseName {
    template <class Case> std::string operator()(const ::testing::TestParamInfo<Case>& p) const {
        return p.param.name;
    }
};

// Members as compact JSON, for comparing a record with its member order.
inline std::string Text(const JTokenPtr& token) {
    return token == nullptr ? "<none>" : token->ToString();
}

} // namespace bc::test
