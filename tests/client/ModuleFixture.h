#pragma once
// A client over the desktop host, for the modules that talk to it: the host's
// settings file, the keys of the encrypted store, the build's game-center
// application id, a fixed time zone three hours east of UTC (so local and UTC
// times differ) and a wall clock that moves only with the frames.

#include "client/Client.h"
#include "client/NativeHost.h"
#include "client/NativeModule.h"
#include "client/host/DesktopHost.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/device/WallClock.h"
#include "tests/client/ClientFixture.h"

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace bc::test {

class ModuleFixture : public ClientFixture {
protected:
    static constexpr const char* APP_ID = "0123456789ABCDEF0123456789ABCDEF";
    static constexpr const char* ZONE = "XST-3"; // UTC+03:00, no summer time

    ModuleFixture() {
        WriteFile(assets() / "BuildSettings.json", std::string(R"({"firstScene":")") + FIRST_SCENE +
                                                       R"(","gameCenterAppId":")" + APP_ID + R"("})");
        WriteFile(assets() / "AESKey.json",
                  R"({"key":"0123456789abcdef0123456789abcdef","iv":"0123456789abcdef"})");
        WriteFile(assets() / DesktopHost::CONFIG_FILE,
                  R"({"init":{"Config":{}},"tdAppID":"TD-42","channelName":"desktop","pkgType":"deb",)"
                  R"("deviceInfo":{"os":"Linux"}})");
        UseZone(ZONE);
    }

    void SetUp() override {
        ClientFixture::SetUp();
        world->sceneManager().RegisterScene(FIRST_SCENE, [](Scene& scene, std::string&) {
            scene.CreateRoot("StartRoot");
            return true;
        });
        NativeHost::Install(std::make_unique<DesktopHost>());
        host = DesktopHost::Current();
        NativeModule::ForgetCachedDeviceID();
        WallClock::FollowFrameClock(true);
        SetClock("2026-03-14T10:15:00+03:00");
    }

    void TearDown() override {
        world.reset();
        NativeHost::Install(nullptr);
        WallClock::Reset();
        UseZone(nullptr);
    }

    static void UseZone(const char* zone) {
        if (zone != nullptr)
            ::setenv("TZ", zone, 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }

    static WallClock::Clock::time_point At(std::string_view iso) {
        const std::optional<WallClock::Clock::time_point> when = ParseIsoDateTime(iso);
        EXPECT_TRUE(when.has_value()) << iso;
        return when.value_or(WallClock::Clock::time_point{});
    }
    static std::int64_t Millis(std::string_view iso) {
        return std::chrono::duration_cast<std::chrono::milliseconds>(At(iso).time_since_epoch()).count();
    }
    static void SetClock(std::string_view iso) { WallClock::Set(At(iso)); }

    // A client whose modules are all started (the host answers "init" on the next frame).
    Client* StartedClient() {
        Client* client = Client::Create();
        client->Init();
        world->Step();
        EXPECT_TRUE(Client::IsInited());
        return client;
    }

    // The host's calls of the method since the last look, as "method arg ...".
    std::vector<std::string> CallsOf(std::string_view method) {
        std::vector<std::string> lines;
        for (const DesktopHost::RecordedCall& call : host->TakeCalls())
            if (call.method == method) lines.push_back(call.Line());
        return lines;
    }

    DesktopHost* host = nullptr;
};

} // namespace bc::test
