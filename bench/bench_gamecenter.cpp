// The game-center client's report of 100 visit records to the local
// game-center service on an ephemeral port of 127.0.0.1: from the records
// being made (each one stored before it is sent) through the report's POST
// to the client taking the reply; and the report alone, the 100 records
// already waiting.
#include "engine/core/World.h"
#include "engine/device/BuildSettings.h"
#include "engine/device/WallClock.h"
#include "engine/io/Paths.h"
#include "engine/io/PlayerPrefs.h"
#include "framework/gamecenter/TalGameCenter.h"
#include "framework/gamecenter/TalGameConfig.h"
#include "framework/json/Json.h"
#include "tools/devservices/DevServices.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <stdlib.h>
#include <string>

namespace {

using namespace bc;

// Both benchmarks drive one shared client and wait on the service's running count of reports, so
// neither starts a client or service inside its timed loop. An iteration queues this many records,
// then steps the world until a further report has been counted and the client's lists are empty.
// Each iteration therefore begins with nothing left over from the last.
constexpr int RECORDS = 100;

class Identity : public TalGameConfig {
public:
    [[nodiscard]] std::string AppID() const override { return "0123456789ABCDEF0123456789ABCDEF"; }
    [[nodiscard]] std::string UDID() const override { return "bench-device"; }
    [[nodiscard]] std::string PkgType() const override { return "desktop"; }
    [[nodiscard]] std::string PkgVersion() const override { return "1.0"; }
    [[nodiscard]] JObjectPtr DeviceInfo() const override { return JObject::Parse(R"({"os":"linux"})"); }
};

// The client started against the services, its first report answered.
class Reporting {
public:
    Reporting() {
        // mkdtemp writes the final name over the X's, so the pattern has to be a mutable string.
        std::string pattern = (std::filesystem::temp_directory_path() / "bc-bench-gc-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        dir_ = pattern;
        Paths::SetAssetsDirectory(BC_BENCH_ASSETS_DIR);
        if (!Paths::SetDataDirectory(dir_ / "data") || !PlayerPrefs::Open(dir_ / "data"))
            throw std::runtime_error("cannot open the store");
        svc = std::make_unique<DevServices>(dir_ / "services");
        (void)svc->Start(0);
        svc->SetHeartbeat(0);
        // The address is known only once the service has started, and it has to be in place before
        // Init starts the client.
        BuildSettings::Override(TalGameCenter::BASE_URL_SETTING, svc->BaseUrl());
        WorldOptions options;
        options.assetsDir = BC_BENCH_ASSETS_DIR;
        world = std::make_unique<World>(options);
        WallClock::FollowFrameClock(true);
        TalGameCenter::Init(std::make_shared<Identity>());
        // Taking the first report here keeps startup traffic out of the timings and leaves the
        // lists empty for the first iteration.
        if (!Answered(1)) throw std::runtime_error("the first report was not answered");
    }
    Reporting(const Reporting&) = delete;
    Reporting& operator=(const Reporting&) = delete;
    ~Reporting() {
        // The world goes first, so no frame runs against a stopped service, and the store is
        // closed before its folder is removed. The error code keeps a failed removal from throwing
        // out of the destructor.
        world.reset();
        svc->Stop();
        PlayerPrefs::Close();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    // Frames until the service has had `reports` reports and the client has
    // taken the last reply.
    bool Answered(int reports) {
        for (int i = 0; i < 60000; ++i) {
            // The count alone can be reached while the reply is still on its way to the client, so
            // both lists must be empty too. The limit of 60000 frames turns a lost reply into
            // false instead of an endless loop.
            if (svc->RequestCount("Client.Report") >= reports && !TalGameCenter::sendingList().has_value() &&
                TalGameCenter::logList().empty())
                return true;
            world->Step();
        }
        return false;
    }

    std::unique_ptr<DevServices> svc;
    std::unique_ptr<World> world;

private:
    std::filesystem::path dir_;
};

Reporting& TheClient() {
    static Reporting client;
    return client;
}

void MakeRecords() {
    for (int i = 0; i < RECORDS; ++i)
        TalGameCenter::SetTodayValid();
}

void BM_GameCenterReportOf100Records(benchmark::State& state) {
    Reporting& client = TheClient();
    // The count runs on across benchmarks and repeated calls, so it is read afresh here. If it
    // stands at 1, the first iteration waits for 2 and the next for 3.
    int reports = client.svc->RequestCount("Client.Report");
    for (auto _ : state) {
        MakeRecords();
        if (!client.Answered(++reports)) {
            state.SkipWithError("the report was not answered");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * RECORDS);
}
BENCHMARK(BM_GameCenterReportOf100Records)->Unit(benchmark::kMillisecond);

void BM_GameCenterReportOf100WaitingRecords(benchmark::State& state) {
    Reporting& client = TheClient();
    int reports = client.svc->RequestCount("Client.Report");
    for (auto _ : state) {
        // Making and storing the records stays off the clock, so only the frames up to the taken
        // reply are timed.
        state.PauseTiming();
        MakeRecords();
        state.ResumeTiming();
        if (!client.Answered(++reports)) {
            state.SkipWithError("the report was not answered");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * RECORDS);
}
BENCHMARK(BM_GameCenterReportOf100WaitingRecords)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
