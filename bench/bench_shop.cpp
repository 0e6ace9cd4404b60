// The shop's opening against the local game-center service on an ephemeral
// port of 127.0.0.1, as a tap on the coin plate starts it: the shop panel's
// start (the purchase module's Init and catalogue refresh), the catalogue's
// answer over loopback (the default six products), and the four packs'
// names and prices on their labels. The restore the shop asks for next is
// answered "no" by the desktop host; it is not waited for.
#include "client/Client.h"
#include "client/NativeHost.h"
#include "client/host/DesktopHost.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/device/BuildSettings.h"
#include "engine/io/Paths.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "menus/ShopHolder.h"
#include "tools/devservices/DevServices.h"

#include <array>
#include <benchmark/benchmark.h>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <stdlib.h>
#include <string>

namespace {

using namespace bc;

// A started client over the desktop host, with the services as the build's
// game-center service, for the length of the program.
class Game {
public:
    Game() {
        std::string pattern = (std::filesystem::temp_directory_path() / "bc-bench-shop-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        dir_ = pattern;
        Paths::SetAssetsDirectory(BC_BENCH_ASSETS_DIR);
        if (!Paths::SetDataDirectory(dir_ / "data") || !PlayerPrefs::Open(dir_ / "data"))
            throw std::runtime_error("cannot open the store");
        svc_ = std::make_unique<DevServices>(dir_ / "services");
        (void)svc_->Start(0);
        svc_->SetHeartbeat(0);
        BuildSettings::Override("gameCenterUrl", svc_->BaseUrl());
        WorldOptions options;
        options.assetsDir = BC_BENCH_ASSETS_DIR;
        world = std::make_unique<World>(options);
        NativeHost::Install(std::make_unique<DesktopHost>());
        host = DesktopHost::Current();
        Client::Create()->Init();
        for (int i = 0; i < 600 && !Client::IsInited(); ++i)
            world->Step();
        if (!Client::IsInited()) throw std::runtime_error("the client did not start");
    }
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;
    ~Game() {
        world.reset();
        NativeHost::Install(nullptr);
        svc_->Stop();
        PlayerPrefs::Close();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    std::unique_ptr<World> world;
    DesktopHost* host = nullptr;

private:
    std::filesystem::path dir_;
    std::unique_ptr<DevServices> svc_;
};

Game& TheGame() {
    static Game game;
    return game;
}

// A shop panel with its nine labels, wired before it wakes, as the scenes have it.
ShopHolder* MakeShop(World& world, std::array<Text*, 4>& prices) {
    GameObject* panel = world.CreateObject("ShopHolder");
    panel->SetActive(false);
    auto* shop = panel->AddComponent<ShopHolder>();
    auto label = [panel](const std::string& name) { return panel->CreateChild(name)->AddComponent<Text>(); };
    shop->freeCoinNum = label("FreeCoinNum");
    shop->shopItem1 = label("Name1");
    shop->shopItem2 = label("Name2");
    shop->shopItem3 = label("Name3");
    shop->shopItem4 = label("Name4");
    prices = {label("Price1"), label("Price2"), label("Price3"), label("Price4")};
    shop->itemPrice1 = prices[0];
    shop->itemPrice2 = prices[1];
    shop->itemPrice3 = prices[2];
    shop->itemPrice4 = prices[3];
    return shop;
}

void BM_ShopOpeningWithTheCatalogue(benchmark::State& state) {
    Game& game = TheGame();
    World& world = *game.world;
    long frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        game.host->ScriptAnswer("restore", "null");
        std::array<Text*, 4> prices{};
        ShopHolder* shop = MakeShop(world, prices);
        state.ResumeTiming();

        shop->gameObject()->SetActive(true);
        int waited = 0;
        while (prices[3]->text != "9.99$") {
            world.Step();
            if (++waited > 6000) {
                state.SkipWithError("the packs never showed the catalogue's prices");
                return;
            }
        }
        frames += waited;

        state.PauseTiming();
        world.Destroy(shop->gameObject());
        world.RunFrames(3); // the host's answer to the restore
        state.ResumeTiming();
    }
    state.counters["frames_per_opening"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ShopOpeningWithTheCatalogue)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
