/*
 * Plays the store's part for purchases and restores, one at a time. Show either answers a request
 * at once or stores it in showing_, where it stays until Pay or Cancel is called, by the player or
 * by Tick on the host's behalf. Paying an order may first post to a local service; Tick then waits
 * for that request and Finish judges its result. A purchase that was showing is closed in End,
 * which clears the state, records ownership and sends the answer.
 */
#include "client/host/HostPurchase.h"

#include "engine/core/Log.h"
#include "engine/device/BuildSettings.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/net/WebRequest.h"
#include "framework/json/Json.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace bc {
namespace {

constexpr const char* LOG_PREFIX = "[DesktopHost] ";
constexpr const char* SERVICE_SETTING = "gameCenterUrl";

std::string Lower(std::string_view text) {
    std::string lower(text);
    // The lambda takes an unsigned char because tolower is undefined for negative values, which a
    // plain char can hold for bytes outside ASCII.
    std::ranges::transform(lower, lower.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

// An order id as it may stand in a path: letters, digits, '-' and '_'.
bool IsPathSafe(std::string_view id) {
    // Slashes, dots, '%', '?' and '#' are all excluded, so an id stays a single path segment and
    // cannot change the address built around it. Empty ids and those over 64 characters are
    // refused too.
    return !id.empty() && id.size() <= 64 && std::ranges::all_of(id, [](unsigned char c) {
        return std::isalnum(c) != 0 || c == '-' || c == '_';
    });
}

const char* KindName(HostPurchase::Kind kind) {
    return kind == HostPurchase::Kind::Order ? "purchase" : "restore";
}

// The store's answer to a paid order: it names the order.
std::string PaidAnswer(const JObject& order) {
    auto paid = std::make_shared<JObject>();
    paid->Add("orderId", order["orderId"]->OptString(""));
    paid->Add("paid", true);
    return paid->ToString();
}

} // namespace

HostPurchase::HostPurchase(Send send) : send_(std::move(send)) {}

HostPurchase::~HostPurchase() {
    // A request still in flight is aborted; the purchase it belonged to gets no answer.
    if (telling_ != nullptr) telling_->Abort();
}

void HostPurchase::Show(Kind kind, std::string_view json, std::int32_t callbackId) {
    // Requests turned away here and below still get an answer, so the client's callback is not
    // left waiting, and they leave showing_ as it was.
    if (showing_) {
        Log::Warning(std::string(LOG_PREFIX) + KindName(kind) +
                     " asked for while another purchase shows: answered with no object");
        send_(callbackId, NO_OBJECT);
        return;
    }
    const JObjectPtr item = JObject::OptParse(json, nullptr);
    if (item == nullptr) {
        Log::Error(std::string(LOG_PREFIX) + KindName(kind) + ": '" + std::string(json) +
                   "' is not a JSON object; answered with no object");
        send_(callbackId, NO_OBJECT);
        return;
    }
    // A store restores only what this device bought; there is nothing to show otherwise.
    if (kind == Kind::Restore && !Owns((*item)["id"]->OptInt(-1))) {
        Log::Info(std::string(LOG_PREFIX) + "restore of \"" + (*item)["name"]->OptString("") +
                  "\": not bought here; answered with no object");
        send_(callbackId, NO_OBJECT);
        return;
    }
    Showing showing;
    showing.kind = kind;
    showing.callbackId = callbackId;
    showing.item = item;
    showing.name = (*item)["name"]->OptString("");
    showing.usPrice = (*item)["usPrice"]->OptDouble(0.0);
    showing.cnPrice = (*item)["cnPrice"]->OptDouble(0.0);
    // One scripted outcome is used up per panel, in the order they were queued. Requests answered
    // above do not get this far and so leave the queue alone.
    std::optional<Outcome> scripted;
    if (!scripted_.empty()) {
        scripted = scripted_.front();
        scripted_.pop_front();
    }
    // A scripted outcome wins even in a window. Without one, a headless run pays, and a window
    // leaves autoPressAfter empty so that the player decides.
    if (scripted || !interactive_) {
        showing.autoOutcome = scripted.value_or(Outcome::Pay);
        // Never also leaves autoPressAfter empty, so Tick does not press and the panel stays up
        // until Pay or Cancel is called from elsewhere.
        if (showing.autoOutcome != Outcome::Never) showing.autoPressAfter = AUTO_PRESS_SECONDS;
    }
    Log::Info(std::string(LOG_PREFIX) + "showing the " + KindName(kind) + " of \"" + showing.name + "\"");
    showing_ = std::move(showing);
}

void HostPurchase::Tick(double now) {
    if (!showing_) return;
    // Once paid, only the end of the request matters; returning here keeps the automatic press
    // from firing again.
    if (showing_->paying) {
        if (telling_ != nullptr && telling_->isDone()) Finish();
        return;
    }
    // The delay counts from the first Tick that sees the panel, not from Show. If that is at 12.0,
    // the press comes on the first step at 13.0 or later.
    if (showing_->shownAt < 0.0) showing_->shownAt = now;
    if (showing_->autoPressAfter && now - showing_->shownAt >= *showing_->autoPressAfter) {
        if (showing_->autoOutcome == Outcome::Pay)
            Pay();
        else
            Cancel();
    }
}

void HostPurchase::Pay() {
    // Ignoring a second press while paying keeps one order from being posted twice.
    if (!showing_ || showing_->paying) return;
    // A restore involves no service: the product goes back as the client sent it.
    if (showing_->kind == Kind::Restore) {
        End(showing_->item->ToString());
        return;
    }
    const JObject& order = *showing_->item;
    std::string refusal;
    const std::optional<std::string> address =
        PayAddress(order, BuildSettings::Get(SERVICE_SETTING), refusal);
    const std::string orderId = order["orderId"]->OptString("");
    // Must come before the test for a missing address, because a refusal also returns none; in the
    // other order a refused order would be answered as paid.
    if (!refusal.empty()) {
        Log::Error(std::string(LOG_PREFIX) + "order " + orderId + ": " + refusal +
                   "; answered with no object");
        End(NO_OBJECT);
        return;
    }
    // No address and no refusal means that there is nobody to tell, so the order counts as paid at
    // once.
    if (!address) {
        End(PaidAnswer(order));
        return;
    }
    // From here until Finish both buttons are ignored and Tick only watches the request.
    showing_->paying = true;
    telling_ = WebRequest::Post(*address, "{}", "application/json");
    telling_->SetTimeout(NOTIFY_TIMEOUT_SECONDS);
    (void)telling_->SendWebRequest();
    Log::Info(std::string(LOG_PREFIX) + "order " + orderId + " paid: telling the services at " + *address);
}

void HostPurchase::Cancel() {
    if (!showing_ || showing_->paying) return;
    End(NO_OBJECT);
}

void HostPurchase::Finish() {
    // Taken out of the member first, so telling_ is already empty when End sends the answer, while
    // the local pointer keeps the result and error text readable.
    const std::shared_ptr<WebRequest> request = std::move(telling_);
    telling_ = nullptr;
    const std::string orderId = (*showing_->item)["orderId"]->OptString("");
    // Only a successful request makes the order paid; a timeout or a refusal by the service is
    // answered with no object and records no ownership.
    if (request->result() == WebRequestResult::Success) {
        End(PaidAnswer(*showing_->item));
        return;
    }
    Log::Error(std::string(LOG_PREFIX) + "order " + orderId + ": the services were not told it was paid (" +
               (request->error().empty() ? std::string("no answer") : request->error()) +
               (request->text().empty() ? std::string() : " " + request->text()) +
               "); answered with no object");
    End(NO_OBJECT);
}

// Callers must have made sure that something is showing, since showing_ is read without a check.
void HostPurchase::End(std::string content) {
    // Moved out and reset before send_ runs, so a new request arriving from there would not be
    // turned away as a second purchase.
    Showing ended = std::move(*showing_);
    showing_.reset();
    // Only a paid order of type 1 is recorded. A missing type reads as 0 and is not, and a restore
    // needs no record because Show let it through only for an owned product.
    if (ended.kind == Kind::Order && content != NO_OBJECT && (*ended.item)["type"]->OptInt(0) == 1)
        Own((*ended.item)["id"]->OptInt(-1));
    Log::Info(std::string(LOG_PREFIX) + "the " + KindName(ended.kind) + " of \"" + ended.name +
              "\" ended: " + (content == NO_OBJECT ? "cancelled or failed" : "paid"));
    send_(ended.callbackId, std::move(content));
}

bool HostPurchase::Owns(std::int32_t productId) {
    // A preference not yet set reads as an empty array; text that is no array counts as owning
    // nothing.
    const JArrayPtr owned = JArray::OptParse(PlayerPrefs::GetString(OWNED_KEY, "[]"));
    if (owned == nullptr) return false;
    for (int i = 0; i < owned->Count(); ++i)
        if ((*owned)[i]->OptInt(-1) == productId) return true;
    return false;
}

void HostPurchase::Own(std::int32_t productId) {
    // End passes -1 for an item without an id, so negative ids are not recorded; nor is an id
    // already listed, which keeps the array free of duplicates.
    if (productId < 0 || Owns(productId)) return;
    JArrayPtr owned = JArray::OptParse(PlayerPrefs::GetString(OWNED_KEY, "[]"));
    // A stored text that is no array is replaced by a new list. Normally the id is appended:
    // "[3,5]" and 8 give "[3,5,8]".
    if (owned == nullptr) owned = std::make_shared<JArray>();
    owned->Add(productId);
    PlayerPrefs::SetString(OWNED_KEY, owned->ToString());
}

bool HostPurchase::IsLoopback(std::string_view url) {
    // Scheme and host name are case-insensitive, so the comparisons below work on a lower-case
    // copy.
    const std::string lower = Lower(url);
    std::string_view rest = lower;
    if (rest.starts_with("http://"))
        rest.remove_prefix(7);
    else if (rest.starts_with("https://"))
        rest.remove_prefix(8);
    else
        return false;
    const std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    // What stands before an '@' is user information, not the host, so a "localhost" there would
    // say nothing about where the request goes.
    if (authority.find('@') != std::string_view::npos) return false;
    std::string_view host = authority;
    // An IPv6 address contains colons itself, so it is cut at the closing bracket and only a port
    // may follow: "[::1]:8080" leaves "[::1]", brackets included, as the comparison below expects.
    if (host.starts_with("[")) {
        const std::size_t close = host.find(']');
        if (close == std::string_view::npos) return false;
        const std::string_view after = host.substr(close + 1);
        if (!after.empty() && !after.starts_with(":")) return false;
        host = host.substr(0, close + 1);
    } else {
        host = host.substr(0, host.find(':'));
    }
    // Compared whole, so a longer name that merely begins with "localhost" does not pass, nor does
    // another address in the 127 range.
    return host == "127.0.0.1" || host == "localhost" || host == "[::1]";
}

std::optional<std::string> HostPurchase::PayAddress(const JObject& order, std::string_view serviceUrl,
                                                    std::string& refusal) {
    // Cleared first, because callers tell "nothing to tell" from "refused" by whether this text is
    // empty.
    refusal.clear();
    std::string base(serviceUrl);
    // Trailing slashes go, so that joining the path below gives exactly one between the two.
    while (!base.empty() && base.back() == '/')
        base.pop_back();
    // No service, or one elsewhere that hears from its store: nothing to tell.
    if (base.empty() || !IsLoopback(base)) return std::nullopt;
    const JObjectPtr ext = order["ext"]->GetObject();
    const JTokenPtr payUrl = ext != nullptr ? ext->Find("payUrl") : nullptr;
    if (payUrl == nullptr) return std::nullopt;
    const std::string orderId = order["orderId"]->OptString("");
    // A "payUrl" of the wrong type is a refusal, unlike a missing one, which only means that there
    // is nothing to tell.
    if (!payUrl->IsString()) {
        refusal = "its \"payUrl\" is not a text";
        return std::nullopt;
    }
    if (!IsPathSafe(orderId)) {
        refusal = "its order id '" + orderId + "' cannot stand in an address";
        return std::nullopt;
    }
    // The address is built here from the configured service and the order's id, and the order's
    // own text must equal it character by character. For the id "A17" the path is
    // "/dev/orders/A17/pay"; an extra query or another port is refused.
    const std::string wanted = base + "/dev/orders/" + orderId + "/pay";
    if (payUrl->OptString("") != wanted) {
        refusal = "its \"payUrl\" '" + payUrl->OptString("") + "' is not the configured service's " + wanted;
        return std::nullopt;
    }
    return wanted;
}

} // namespace bc
