// The desktop host's purchases on their own: the host's presses (headless,
// scripted) and the player's, restores, a second request and text that is no
// object, the addresses a paid order may be reported to, and the panel that
// shows it all.
#include "client/host/HostPurchase.h"

#include "client/NativeHost.h"
#include "client/host/DesktopHost.h"
#include "client/host/HostPurchasePanel.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/device/Application.h"
#include "engine/device/BuildSettings.h"
#include "engine/io/Paths.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTypes.h"
#include "framework/json/Json.h"
#include "tests/support/TempDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace bc::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Kind = HostPurchase::Kind;
using Outcome = HostPurchase::Outcome;

// Type 0 marks a consumable here, against type 1 in the non-consumable order further down; the
// orderId comes back in PAID.
constexpr const char* ORDER =
    R"({"id":177,"name":"Handful of Coins","storeID":"s","uid":null,"usPrice":0.99,)"
    R"("cnPrice":6,"orderId":"BC00000007","count":1,"desc":"d","type":0,"ext":{}})";
// A restore is asked for with the product's text, and a successful one answers with that same text
// unchanged.
constexpr const char* PRODUCT =
    R"({"id":181,"name":"Restore Remove Ads","storeID":"r","uid":"u","usPrice":1.99,"cnPrice":12})";
constexpr const char* PAID = R"({"orderId":"BC00000007","paid":true})";

// One answer from the purchase: the callback id given to Show and the JSON text sent back, which
// is "null" for a cancelled or refused request.
struct Sent {
    std::int32_t id;
    std::string content;
    friend bool operator==(const Sent&, const Sent&) = default;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Sent;
// failures then print the id and the text instead of raw bytes.
void PrintTo(const Sent& s, std::ostream* os) {
    *os << s.id << " " << s.content;
}

class HostPurchaseTest : public ::testing::Test {
protected:
    // No service: a paid order has nothing to tell.
    void SetUp() override { BuildSettings::Override("gameCenterUrl", ""); }

    // The callback writes to sent, which is declared after purchase and so is built later and
    // destroyed earlier; it may run only between those two points.
    HostPurchase purchase{[this](std::int32_t id, std::string content) {
        sent.push_back({id, std::move(content)});
    }};
    std::vector<Sent> sent;
};

// Tick takes an absolute time, and the second is counted from the first Tick after Show: started
// at 10.0, 10.9 is too early and 11.0 answers. The Tick at 13.0 shows that a finished purchase is
// not answered twice and that Never stays unanswered.
TEST_F(HostPurchaseTest, HeadlessOrScriptedTheHostPressesOneSecondAfterThePanelShows) {
    struct Case {
        const char* name;
        Kind kind;
        std::optional<Outcome> scripted;
        std::vector<Sent> expected;
    };
    const std::vector<Case> cases = {
        {"order by default", Kind::Order, std::nullopt, {{4, PAID}}},
        {"order ok", Kind::Order, Outcome::Pay, {{4, PAID}}},
        {"order cancel", Kind::Order, Outcome::Cancel, {{4, "null"}}},
        {"order never", Kind::Order, Outcome::Never, {}},
        {"restore by default", Kind::Restore, std::nullopt, {{4, PRODUCT}}},
        {"restore cancel", Kind::Restore, Outcome::Cancel, {{4, "null"}}},
        {"restore never", Kind::Restore, Outcome::Never, {}},
    };
    HostPurchase::Own(181); // the restores are of a product bought here
    for (const Case& c : cases) {
        sent.clear();
        // A new purchase per case, because the Never cases leave a panel showing that would make
        // the next Show a refused second request.
        HostPurchase fresh{[this](std::int32_t id, std::string content) {
            sent.push_back({id, std::move(content)});
        }};
        if (c.scripted) fresh.Script(*c.scripted);
        fresh.Show(c.kind, c.kind == Kind::Order ? ORDER : PRODUCT, 4);
        ASSERT_TRUE(fresh.showing().has_value()) << c.name;
        fresh.Tick(10.0); // the panel's first frame
        fresh.Tick(10.9);
        EXPECT_THAT(sent, IsEmpty()) << c.name << ": nothing before a second";
        fresh.Tick(11.0);
        fresh.Tick(13.0);
        EXPECT_EQ(sent, c.expected) << c.name;
        EXPECT_EQ(fresh.showing().has_value(), c.expected.empty()) << c.name;
    }
}

TEST_F(HostPurchaseTest, OnlyANonConsumableBoughtHereIsRestored) {
    // Same id as PRODUCT, 181, so that paying for this order is what makes the restore at the end
    // possible.
    constexpr const char* NON_CONSUMABLE =
        R"({"id":181,"name":"Restore Remove Ads","storeID":"r","uid":null,"usPrice":1.99,)"
        R"("cnPrice":12,"orderId":"BC00000008","count":1,"desc":"d","type":1,"ext":{}})";
    // No Tick is needed: the refusal is sent from inside Show.
    purchase.Show(Kind::Restore, PRODUCT, 1);
    EXPECT_FALSE(purchase.showing()) << "nothing to restore: no panel";
    EXPECT_THAT(sent, ElementsAre(Sent{1, "null"}));

    // A consumable bought, then a cancelled payment of the non-consumable: still nothing.
    purchase.Script(Outcome::Cancel);
    purchase.Show(Kind::Order, ORDER, 2);
    purchase.Tick(0.0);
    purchase.Tick(1.0);
    purchase.Show(Kind::Order, NON_CONSUMABLE, 3);
    purchase.Tick(2.0);
    purchase.Tick(3.0);
    EXPECT_FALSE(HostPurchase::Owns(177)) << "a consumable is not kept";
    purchase.Show(Kind::Order, NON_CONSUMABLE, 4);
    purchase.Tick(4.0);
    purchase.Tick(5.0);
    EXPECT_TRUE(HostPurchase::Owns(181));
    sent.clear();
    purchase.Show(Kind::Restore, PRODUCT, 5);
    ASSERT_TRUE(purchase.showing());
    purchase.Tick(6.0);
    purchase.Tick(7.0);
    EXPECT_THAT(sent, ElementsAre(Sent{5, PRODUCT}));
}

// The first Show uses up the scripted Cancel, so the second falls back to the default and is paid.
TEST_F(HostPurchaseTest, AScriptedOutcomeIsForTheNextPurchaseOnly) {
    purchase.Script(Outcome::Cancel);
    purchase.Show(Kind::Order, ORDER, 1);
    // Each purchase needs its own pair of Ticks: one to start its second, one to end it.
    purchase.Tick(0.0);
    purchase.Tick(1.0);
    purchase.Show(Kind::Order, ORDER, 2);
    purchase.Tick(2.0);
    purchase.Tick(3.0);
    EXPECT_THAT(sent, ElementsAre(Sent{1, "null"}, Sent{2, PAID}));
}

TEST_F(HostPurchaseTest, InAWindowThePlayerPresses) {
    // Turns off the automatic press, so 60 s of Ticks pass without an answer and the purchase
    // waits for Pay or Cancel.
    purchase.SetInteractive(true);
    purchase.Show(Kind::Order, ORDER, 3);
    purchase.Tick(0.0);
    purchase.Tick(60.0);
    EXPECT_THAT(sent, IsEmpty()) << "the host does not press for the player";
    ASSERT_TRUE(purchase.showing().has_value());
    EXPECT_EQ(purchase.showing()->name, "Handful of Coins");
    EXPECT_NEAR(purchase.showing()->usPrice, 0.99, 1e-6);
    EXPECT_NEAR(purchase.showing()->cnPrice, 6.0, 1e-6);
    purchase.Pay();
    purchase.Pay(); // a second press finds nothing showing
    purchase.Show(Kind::Restore, PRODUCT, 5);
    purchase.Cancel();
    purchase.Cancel();
    EXPECT_THAT(sent, ElementsAre(Sent{3, PAID}, Sent{5, "null"}));
}

// No Tick is called, so the five answers come straight from Show, in the order of the calls.
// Callback 1 is missing from them because its purchase is still waiting.
TEST_F(HostPurchaseTest, ARequestWhilePanelShowsAndTextThatIsNoObjectAnswerNoneAtOnce) {
    purchase.Show(Kind::Order, ORDER, 1);
    purchase.Show(Kind::Restore, PRODUCT, 2);
    for (const char* text : {"", "[]", "paid", "{"})
        purchase.Show(Kind::Order, text, 3);
    EXPECT_THAT(sent, ElementsAre(Sent{2, "null"}, Sent{3, "null"}, Sent{3, "null"}, Sent{3, "null"},
                                  Sent{3, "null"}));
    ASSERT_TRUE(purchase.showing().has_value());
    EXPECT_EQ(purchase.showing()->callbackId, 1) << "the first purchase still shows";
}

// PayAddress has three results: the address, no address and an empty refusal when there is no
// local service or no payUrl, and no address with a reason when the payUrl or the order id is
// unacceptable. An accepted payUrl is the service, then /dev/orders/, the order's id and /pay.
TEST(HostPurchaseAddressTest, AnOrderIsReportedOnlyToTheConfiguredLocalServiceUnderItsOwnId) {
    struct Case {
        const char* name;
        std::string service;
        std::string ext; // the order's "ext"
        std::string orderId;
        std::optional<std::string> address;
        std::string refusal; // a part of it; "" for no refusal
    };
    const std::string base = "http://127.0.0.1:8470";
    const std::string pay = base + "/dev/orders/BC1/pay";
    // The addresses refused as not the service's differ from the expected one in a single part:
    // host, port, order id or path. In the rows with a bad id the payUrl agrees with that id, so
    // the check of the id itself is what refuses them.
    const std::vector<Case> cases = {
        {"the service's own address", base, R"({"payUrl":")" + pay + R"("})", "BC1", pay, ""},
        {"a trailing slash on the setting", base + "/", R"({"payUrl":")" + pay + R"("})", "BC1", pay, ""},
        {"localhost", "http://localhost:9", R"({"payUrl":"http://localhost:9/dev/orders/BC1/pay"})", "BC1",
         "http://localhost:9/dev/orders/BC1/pay", ""},
        {"IPv6 loopback", "http://[::1]:9", R"({"payUrl":"http://[::1]:9/dev/orders/BC1/pay"})", "BC1",
         "http://[::1]:9/dev/orders/BC1/pay", ""},
        {"no service", "", R"({"payUrl":")" + pay + R"("})", "BC1", std::nullopt, ""},
        {"a service elsewhere", "https://games.example.com",
         R"({"payUrl":"https://games.example.com/dev/orders/BC1/pay"})", "BC1", std::nullopt, ""},
        {"no payUrl", base, R"({"sandbox":true})", "BC1", std::nullopt, ""},
        {"no ext", base, "null", "BC1", std::nullopt, ""},
        {"another host", base, R"({"payUrl":"http://10.0.0.2:8470/dev/orders/BC1/pay"})", "BC1", std::nullopt,
         "is not the configured service's"},
        {"another port", base, R"({"payUrl":"http://127.0.0.1:22/dev/orders/BC1/pay"})", "BC1", std::nullopt,
         "is not the configured service's"},
        {"another order", base, R"({"payUrl":")" + base + R"(/dev/orders/BC2/pay"})", "BC1", std::nullopt,
         "is not the configured service's"},
        {"another path", base, R"({"payUrl":")" + base + R"(/dev/settings"})", "BC1", std::nullopt,
         "is not the configured service's"},
        {"an id that climbs out", base, R"({"payUrl":")" + base + R"(/dev/orders/../settings/pay"})",
         "../settings", std::nullopt, "cannot stand in an address"},
        {"an id with a query", base, R"({"payUrl":")" + base + R"(/dev/orders/a?b/pay"})", "a?b",
         std::nullopt, "cannot stand in an address"},
        {"no order id", base, R"({"payUrl":")" + base + R"(/dev/orders//pay"})", "", std::nullopt,
         "cannot stand in an address"},
        {"payUrl no text", base, R"({"payUrl":5})", "BC1", std::nullopt, "is not a text"},
    };
    for (const Case& c : cases) {
        // ext is pasted in as raw JSON while orderId goes inside quotes, so the row with null
        // becomes {"orderId":"BC1","ext":null}.
        const JObjectPtr order = JObject::Parse(R"({"orderId":")" + c.orderId + R"(","ext":)" + c.ext + "}");
        // Starts out non-empty so that a call which leaves refusal untouched fails the rows that
        // expect it cleared.
        std::string refusal = "stale";
        EXPECT_EQ(HostPurchase::PayAddress(*order, c.service, refusal), c.address) << c.name;
        if (c.refusal.empty())
            EXPECT_EQ(refusal, "") << c.name;
        else
            EXPECT_THAT(refusal, ::testing::HasSubstr(c.refusal)) << c.name;
    }
}

TEST(HostPurchaseAddressTest, OnlyTheLoopbackHostsCountAsThisMachine) {
    // Scheme and host match in upper or lower case, and a port or path may follow.
    for (const char* url :
         {"http://127.0.0.1:8470", "https://localhost", "HTTP://LOCALHOST:1/x", "http://[::1]:5"})
        EXPECT_TRUE(HostPurchase::IsLoopback(url)) << url;
    // Several have no scheme or the wrong one, or put the loopback name where it is not the host:
    // as the start of a longer name, before an @, or in the path. The rest are malformed brackets
    // and a private network address.
    for (const char* url : {"", "127.0.0.1:8470", "ftp://127.0.0.1", "http://127.0.0.1.example.com",
                            "http://localhost@example.com", "http://example.com/127.0.0.1", "http://[::1",
                            "http://[::1]x", "http://10.0.0.1"})
        EXPECT_FALSE(HostPurchase::IsLoopback(url)) << url;
}

TEST(HostPurchasePanelTextTest, ThePriceNamesBothCurrencies) {
    // Two decimals each, so 12.5 becomes 12.50, and a zero price is still printed.
    EXPECT_EQ(HostPurchasePanel::PriceText(0.99, 6.0), "US$ 0.99 · CN¥ 6.00");
    EXPECT_EQ(HostPurchasePanel::PriceText(12.5, 0.0), "US$ 12.50 · CN¥ 0.00");
}

// ---- The panel, from the shipped prefab ----

class HostPurchasePanelTest : public ::testing::Test {
protected:
    // The asset directory and the UI types are set before the world exists, since the panel is
    // built from a prefab in those assets. NativeHost takes ownership of the host; the host member
    // is only a borrowed pointer.
    void SetUp() override {
        Paths::SetAssetsDirectory(BC_TEST_ASSETS_DIR);
        ASSERT_TRUE(Paths::SetDataDirectory(dir / "data"));
        BuildSettings::Override("gameCenterUrl", "");
        RegisterUiTypes();
        WorldOptions options;
        options.assetsDir = BC_TEST_ASSETS_DIR;
        world = std::make_unique<World>(options);
        InstallSceneLoader(*world);
        NativeHost::Install(std::make_unique<DesktopHost>());
        host = DesktopHost::Current();
        host->SetCallback(std::make_shared<NativeReceiver>());
    }
    // The world goes while the host is still installed. Headless is a process-wide setting that a
    // test may have turned off, so it is put back for the next one.
    void TearDown() override {
        world.reset();
        NativeHost::Install(nullptr);
        Application::SetHeadless(true);
    }

    template <class T> T* Find(const std::string& path) {
        GameObject* object = world->Find(path);
        return object != nullptr ? object->GetComponent<T>() : nullptr;
    }
    // False before the first purchase too, when the panel's objects do not exist yet.
    bool Showing() {
        GameObject* panel = world->Find("/DesktopHostPurchase/Purchase");
        return panel != nullptr && panel->activeInHierarchy();
    }

    TempDir dir;
    std::unique_ptr<World> world;
    DesktopHost* host = nullptr;
};

TEST_F(HostPurchasePanelTest, TheFirstPurchaseMakesThePanelWhichShowsTheProductAndTakesThePlayersPress) {
    Application::SetHeadless(false); // a window: the player presses
    EXPECT_EQ(host->purchasePanel(), nullptr);
    host->Call("order", {std::string(ORDER), 7});
    world->Step();
    ASSERT_NE(host->purchasePanel(), nullptr);
    EXPECT_TRUE(Showing());
    EXPECT_EQ(Find<Text>("/DesktopHostPurchase/Purchase/Frame/Title")->text, "Purchase");
    EXPECT_EQ(Find<Text>("/DesktopHostPurchase/Purchase/Frame/Name")->text, "Handful of Coins");
    EXPECT_EQ(Find<Text>("/DesktopHostPurchase/Purchase/Frame/Price")->text, "US$ 0.99 · CN¥ 6.00");
    // Three times the second after which a headless host would have pressed.
    world->RunSeconds(3.0);
    EXPECT_TRUE(Showing()) << "nobody pressed";

    Find<Button>("/DesktopHostPurchase/Purchase/Frame/Pay")->Press();
    world->Step();
    EXPECT_FALSE(Showing());
    EXPECT_FALSE(host->purchase().showing().has_value());

    HostPurchase::Own(181); // bought here before
    // Needs 181 to be owned; otherwise the restore is answered at once with null and no panel
    // appears.
    host->Call("restore", {std::string(PRODUCT), 8});
    world->Step();
    EXPECT_TRUE(Showing());
    EXPECT_EQ(Find<Text>("/DesktopHostPurchase/Purchase/Frame/Title")->text, "Restore");
    EXPECT_EQ(Find<Text>("/DesktopHostPurchase/Purchase/Frame/Name")->text, "Restore Remove Ads");
    Find<Button>("/DesktopHostPurchase/Purchase/Frame/Cancel")->Press();
    world->Step();
    EXPECT_FALSE(Showing());
    EXPECT_EQ(host->purchasePanel()->gameObject(), world->Find("/DesktopHostPurchase")) << "one panel, kept";
}

TEST_F(HostPurchasePanelTest, HeadlessTheHostPaysAfterASecondOfUnscaledTime) {
    Time::timeScale = 0.0f; // an advert or a pause stopped the game's clock
    host->Call("order", {std::string(ORDER), 7});
    world->Step();
    EXPECT_TRUE(Showing());
    // Game time stands still at scale 0, so the panel can close within these 1.5 s only if the
    // second is counted in unscaled time.
    world->RunSeconds(1.5);
    EXPECT_FALSE(Showing());
    Time::timeScale = 1.0f;
}

} // namespace
} // namespace bc::test
