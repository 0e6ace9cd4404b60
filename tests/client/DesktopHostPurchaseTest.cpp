// The desktop host's purchases against the local services: Pay tells the
// services the order was paid (over HTTP, to the order's "payUrl") before it
// answers, so the purchase module then collects the goods; Cancel, a
// notification the services refuse or cannot take, and an address that is not
// the configured service's each answer with no object.
#include "client/Client.h"
#include "client/NativeModule.h"
#include "client/host/DesktopHost.h"
#include "client/host/HostPurchase.h"
#include "framework/gamecenter/TalGamePayOrder.h"
#include "tests/client/IAPFixture.h"
#include "tests/support/LogLines.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace bc::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Two routes are tested here. PayThroughHost hands an order straight to the host and shows what
// the host alone answers, leaving the order at Paid at most. The tests that buy or restore through
// Product go through the purchase module as well, which then also collects the goods.
class DesktopHostPurchaseTest : public IAPFixture {
protected:
    void SetUp() override {
        IAPFixture::SetUp();
        StartClient();
    }

    // An order of the catalogue's first product, paid through the host's
    // "order"; `beforeHost` runs with the order object first.
    std::vector<std::string> PayThroughHost(const std::function<void(const JObject&)>& beforeHost = {}) {
        const TalGamePayOrder product(*(*svc.Catalogue())[0]->AsObject());
        std::vector<std::string> outcomes;
        product.StartPay(
            1, {},
            [this, beforeHost](const JObjectPtr& order, const TalGamePayOrder::PayCallback& cb) {
                // At this point the service has made the order but the host has not seen it. A
                // test can use the gap to mark the order paid or stop the services, so that only
                // the host's notification fails and not the creation of the order.
                if (beforeHost) beforeHost(*order);
                client->Native->Order(order, cb);
            },
            [&outcomes](const JObjectPtr& outcome) { outcomes.push_back(Json(outcome)); });
        (void)StepUntil([&] { return !outcomes.empty(); });
        // The extra frames give a wrongly repeated answer time to arrive; it would add a second
        // entry and fail the callers' exact match on one outcome.
        world->RunSeconds(1.5);
        return outcomes;
    }

    DevOrder::State StateOfOnlyOrder() const {
        const std::vector<DevOrder> orders = svc.Orders();
        EXPECT_EQ(orders.size(), 1u);
        // With no orders the expectation above has already failed, and a default is returned so
        // that the empty list is not indexed.
        return orders.empty() ? DevOrder::State::Created : orders[0].state;
    }
};

TEST_F(DesktopHostPurchaseTest, PayTellsTheServicesTheOrderWasPaidThenAnswersWithTheOrder) {
    const std::vector<std::string> outcomes = PayThroughHost();
    EXPECT_THAT(outcomes, ElementsAre(R"({"orderId":"BC00000001","paid":true})"));
    EXPECT_EQ(StateOfOnlyOrder(), DevOrder::State::Paid);
    const std::vector<std::string> calls = CallsOf("order");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_THAT(calls[0], HasSubstr(R"("orderId":"BC00000001")"));
    // The address is built from BaseUrl because the services listen on a port chosen at run time.
    EXPECT_THAT(calls[0], HasSubstr(svc.BaseUrl() + "/dev/orders/BC00000001/pay"));
}

TEST_F(DesktopHostPurchaseTest, APurchaseThroughThePanelDeliversItsGoodsOnce) {
    ASSERT_TRUE(Refresh());
    Answers answers;
    Product(180)->Consumable(answers.Record(), false);
    ASSERT_TRUE(Answered(answers));
    EXPECT_THAT(answers.values, ElementsAre("[12000]"));
    // Delivered, where the host-only route ends at Paid, shows that the module fetched the pay
    // results after the host had answered.
    EXPECT_EQ(StateOfOnlyOrder(), DevOrder::State::Delivered);
    EXPECT_FALSE(host->purchase().showing().has_value());
}

TEST_F(DesktopHostPurchaseTest, CancelAnswersWithNoObjectAndTellsTheServicesNothing) {
    host->purchase().Script(HostPurchase::Outcome::Cancel);
    EXPECT_THAT(PayThroughHost(), ElementsAre("<none>"));
    // The order was made before the panel was cancelled, so it exists but never leaves Created.
    EXPECT_EQ(StateOfOnlyOrder(), DevOrder::State::Created);
}

TEST_F(DesktopHostPurchaseTest, AnOrderTheServicesRefuseIsAnsweredWithNoObject) {
    (void)Log::TakeRecent();
    // Paid already: the services answer 409 to the host's word.
    EXPECT_THAT(PayThroughHost([this](const JObject& order) { svc.MarkPaid(order["orderId"]->AsString()); }),
                ElementsAre("<none>"));
    // The log was emptied before the purchase, so the error found here belongs to this order.
    EXPECT_TRUE(AnyLineContains(TakeLines("ERROR "), "the services were not told it was paid"));
}

TEST_F(DesktopHostPurchaseTest, ServicesThatAreGoneAnswerTheOrderWithNoObject) {
    (void)Log::TakeRecent();
    EXPECT_THAT(PayThroughHost([this](const JObject&) { svc.Stop(); }), ElementsAre("<none>"));
    EXPECT_TRUE(AnyLineContains(TakeLines("ERROR "), "the services were not told it was paid"));
}

TEST_F(DesktopHostPurchaseTest, APayAddressThatIsNotTheConfiguredServicesIsNotCalled) {
    // The reply is replaced by one whose payUrl has a different port from the running service. The
    // host compares the address with the configured service and answers with no object. The log
    // text differs from that of a failed notification, which tells the two cases apart.
    ReplyWith(
        "Order.CreateOrder",
        R"({"P":{"orderId":"BC9","usPrice":1,"cnPrice":6,"ext":{"payUrl":"http://127.0.0.1:9/dev/orders/BC9/pay"}}})");
    (void)Log::TakeRecent();
    EXPECT_THAT(PayThroughHost(), ElementsAre("<none>"));
    EXPECT_TRUE(AnyLineContains(TakeLines("ERROR "), "is not the configured service's"));
}

TEST_F(DesktopHostPurchaseTest, WithoutAPayAddressThereIsNothingToTellAndPayAnswersAtOnce) {
    // This reply has no "ext" and so no payUrl. The host takes that as nothing to report and still
    // answers that the order is paid.
    ReplyWith("Order.CreateOrder", R"({"P":{"orderId":"BC9","usPrice":1,"cnPrice":6}})");
    EXPECT_THAT(PayThroughHost(), ElementsAre(R"({"orderId":"BC9","paid":true})"));
}

TEST_F(DesktopHostPurchaseTest, TheHostsRestoreAnswersTheProductOnceItWasBoughtHere) {
    ASSERT_TRUE(Refresh());
    Answers nothing;
    Product(181)->Restore(nothing.Record());
    ASSERT_TRUE(Answered(nothing));
    EXPECT_THAT(nothing.values, ElementsAre("<none>")) << "nothing bought on this device";

    // Own records product 181 as bought on this device, which is what turns the same restore from
    // no object into the product's goods.
    HostPurchase::Own(181);
    Answers answers;
    Product(181)->Restore(answers.Record());
    ASSERT_TRUE(Answered(answers));
    EXPECT_THAT(answers.values, ElementsAre("[0]"));
    // The product is still owned here, so the empty answer shows that a cancel wins over
    // ownership.
    host->purchase().Script(HostPurchase::Outcome::Cancel);
    Answers cancelled;
    Product(181)->Restore(cancelled.Record());
    ASSERT_TRUE(Answered(cancelled));
    EXPECT_THAT(cancelled.values, ElementsAre("<none>"));
}

} // namespace
} // namespace bc::test
