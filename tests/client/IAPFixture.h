#pragma once
// A started client over the desktop host, with the game-center service of the
// local services on an ephemeral port of 127.0.0.1 (its state in the test's
// folder) as the build's service.
//
//   IAPModule* iap = Client::Ins->IAP;
//   Refresh();                                  // the catalogue
//   auto answers = Buy(177);                    // the host holds the payment
//   AnswerOrder(R"({"paid":true})", /*markPaid=*/true);

#include "client/IAPModule.h"
#include "client/IAPProduct.h"
#include "engine/core/Time.h"
#include "engine/device/BuildSettings.h"
#include "framework/gamecenter/TalGameCenter.h"
#include "framework/json/Json.h"
#include "tests/client/ModuleFixture.h"
#include "tools/devservices/DevServices.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace bc::test {

// Members as compact JSON; "<none>" for none.
inline std::string Json(const JTokenPtr& token) {
    return token == nullptr ? "<none>" : token->ToString();
}

class IAPFixture : public ModuleFixture {
protected:
    IAPFixture() {
        (void)svc.Start(0);
        BuildSettings::Override("gameCenterUrl", svc.BaseUrl());
    }

    void SetUp() override {
        ModuleFixture::SetUp();
        svc.SetHeartbeat(0);
    }

    void TearDown() override {
        ModuleFixture::TearDown();
        TalGameCenter::ResetProcessState();
        svc.Stop();
    }

    void StartClient() {
        client = StartedClient();
        iap = client != nullptr ? client->IAP : nullptr;
        ASSERT_NE(iap, nullptr);
    }

    // Frames until the condition holds or `maxSeconds` of frame time pass.
    bool StepUntil(const std::function<bool()>& condition, double maxSeconds = 20.0) {
        const double end = Time::unscaledTime + maxSeconds;
        while (Time::unscaledTime < end) {
            if (condition()) return true;
            world->Step();
        }
        return condition();
    }

    // The catalogue, refreshed; false when the refresh did not answer.
    bool Refresh() {
        bool done = false;
        iap->UpdateProducts([&done] { done = true; });
        return StepUntil([&] { return done; });
    }

    // Every answer of the purchases and restores started through Record.
    struct Answers {
        std::vector<std::string> values; // compact JSON, "<none>" for none
        IAPProduct::Callback Record() {
            return [this](const JArrayPtr& goods) { values.push_back(Json(goods)); };
        }
    };

    // Steps until the first answer came, then a while longer (a second
    // answer would come by then).
    bool Answered(const Answers& answers) {
        const bool done = StepUntil([&] { return !answers.values.empty(); });
        world->RunSeconds(1.5);
        return done;
    }

    std::shared_ptr<IAPProduct> Product(std::int32_t id) {
        const auto it = iap->Products.find(id);
        return it != iap->Products.end() ? it->second : nullptr;
    }

    // The callback id of the host's last "order" or "restore" call; none
    // when there was none.
    std::optional<std::int32_t> LastCallbackId(std::string_view method) const {
        for (auto call = host->calls().rbegin(); call != host->calls().rend(); ++call) {
            if (call->method != method || call->args.size() != 2) continue;
            if (const auto* id = std::get_if<std::int32_t>(&call->args[1])) return *id;
        }
        return std::nullopt;
    }
    // The order object of the host's last "order" call.
    std::size_t OrderCalls() const {
        return static_cast<std::size_t>(std::ranges::count_if(
            host->calls(), [](const DesktopHost::RecordedCall& call) { return call.method == "order"; }));
    }
    JObjectPtr LastOrder() const {
        for (auto call = host->calls().rbegin(); call != host->calls().rend(); ++call)
            if (call->method == "order" && !call->args.empty())
                return JObject::Parse(NativeArgText(call->args[0]));
        return nullptr;
    }

    // The host's answer to the pending "order", as a store's would come: the
    // service told first when markPaid.
    void AnswerOrder(std::string_view content, bool markPaid) {
        const JObjectPtr order = LastOrder();
        ASSERT_NE(order, nullptr) << "no order reached the host";
        if (markPaid) {
            ASSERT_TRUE(svc.MarkPaid((*order)["orderId"]->AsString()));
        }
        const std::optional<std::int32_t> id = LastCallbackId("order");
        ASSERT_TRUE(id.has_value());
        NativeReceiver().OnCallback(*id, content);
    }

    // A purchase whose payment the host holds until AnswerOrder.
    void StartHeldPurchase(std::int32_t id, Answers& answers, bool isOnline = false) {
        host->ScriptAnswer("order", std::nullopt);
        const std::shared_ptr<IAPProduct> product = Product(id);
        ASSERT_NE(product, nullptr) << "no product " << id;
        const std::size_t before = OrderCalls();
        product->Consumable(answers.Record(), isOnline);
        ASSERT_TRUE(StepUntil([&] { return OrderCalls() > before; })) << "no order reached the host";
    }

    void ReplyWith(const std::string& route, const std::string& body) {
        DevFault fault;
        fault.route = route;
        fault.body = body;
        svc.AddFault(fault);
    }

    DevServices svc{dir / "services"};
    Client* client = nullptr;
    IAPModule* iap = nullptr;
};

} // namespace bc::test
