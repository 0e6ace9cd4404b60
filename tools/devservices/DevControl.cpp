/*
 * Answers control requests with JSON that shows or changes the state of a DevServices.
 * HandleDevControl splits and decodes the target, then Dispatch matches the path first and the
 * method second. Malformed input throws DevServicesError, which becomes status 400 in one place;
 * an unknown path or order gives 404, a wrong method 405 and an order that cannot be paid 409.
 * Settings and fault rules are applied only after the whole body has been checked, and the reply
 * then shows the resulting state.
 */
#include "tools/devservices/DevControl.h"

#include "framework/json/Json.h"
#include "tools/devservices/DevCatalogue.h"
#include "tools/devservices/DevJson.h"

#include <map>
#include <string>
#include <vector>

namespace bc {
namespace {

namespace dj = devjson;

// Quoted in the 404 replies. Nothing ties it to Dispatch, so a new endpoint has to be added in
// both places.
constexpr const char* ENDPOINTS =
    "GET /dev/state, GET /dev/counts, GET /dev/requests[?route=R][&run=all], GET /dev/records, "
    "GET /dev/orders, GET /dev/orders/ID, POST /dev/orders/ID/pay, GET|POST|DELETE /dev/settings, "
    "GET|POST|DELETE /dev/faults, GET /dev/feedback";

constexpr int MAX_HEARTBEAT = 86'400;

// A request target after splitting, with path and query already percent-decoded. The transparent
// std::less<> lets find() take a literal without building a std::string.
struct Target {
    std::string path;
    std::map<std::string, std::string, std::less<>> query;
};

// Gives 0 to 15 for a digit in either case, so 'b' and 'B' are both 11, and -1 for any other
// character.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Percent-decoding; '+' is a blank in a query. A broken escape stays as it is.
std::string Decode(std::string_view text, bool plusIsBlank) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // An escape needs two characters after the '%', so the '%' in "50%" is copied as it
        // stands.
        if (c == '%' && i + 2 < text.size()) {
            const int high = HexDigit(text[i + 1]);
            const int low = HexDigit(text[i + 2]);
            if (high >= 0 && low >= 0) {
                // For "%2F" this is 2 * 16 + 15 = 47, the character '/'. The loop's own increment
                // then steps past the third character.
                out += static_cast<char>(high * 16 + low);
                i += 2;
                continue;
            }
        }
        out += plusIsBlank && c == '+' ? ' ' : c;
    }
    return out;
}

// Splits at '?', '&' and '=' before decoding, so an escaped "%26" inside a value becomes '&'
// without ending the pair. "/dev/requests?route=A&run=all" gives that path and the entries route =
// "A" and run = "all".
Target ParseTarget(std::string_view target) {
    Target t;
    const std::size_t question = target.find('?');
    // Without a '?' the position is npos, and substr then takes the whole target.
    t.path = Decode(target.substr(0, question), false);
    if (question == std::string_view::npos) return t;
    std::string_view query = target.substr(question + 1);
    while (!query.empty()) {
        const std::size_t amp = query.find('&');
        const std::string_view pair = query.substr(0, amp);
        const std::size_t eq = pair.find('=');
        // A name without '=' gets an empty value, and when a name is repeated the last value wins.
        t.query[Decode(pair.substr(0, eq), true)] =
            eq == std::string_view::npos ? std::string() : Decode(pair.substr(eq + 1), true);
        query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
    }
    return t;
}

DevControlReply Ok(const JTokenPtr& value) {
    return {200, value->ToString()};
}

DevControlReply Error(int status, const std::string& message) {
    auto body = std::make_shared<JObject>();
    body->Add("error", message);
    return {status, body->ToString()};
}

JTokenPtr ParseBody(std::string_view body) {
    JTokenPtr parsed;
    // Parser exceptions are rethrown as DevServicesError because HandleDevControl catches only
    // that type; this is what turns bad JSON into a 400 reply.
    try {
        parsed = JToken::Parse(body);
    } catch (const std::exception& e) {
        throw DevServicesError(std::string("the body is not JSON: ") + e.what());
    }
    if (parsed == nullptr) throw DevServicesError("the body is empty; it needs JSON");
    return parsed;
}

// Shows the same four members that PostSettings accepts, under the same names.
JObjectPtr Settings(const DevServices& s) {
    auto settings = std::make_shared<JObject>();
    settings->Add("config", s.Config());
    settings->Add("hbTime", s.Heartbeat());
    settings->Add("catalogue", s.Catalogue());
    settings->Add("redPoint", s.RedPoint());
    return settings;
}

JArrayPtr Faults(const DevServices& s) {
    auto list = std::make_shared<JArray>();
    for (const DevFault& f : s.Faults())
        list->Add(f.ToJson());
    return list;
}

JArrayPtr Orders(const DevServices& s) {
    auto list = std::make_shared<JArray>();
    for (const DevOrder& o : s.Orders())
        list->Add(o.ToJson());
    return list;
}

JObjectPtr Counts(const DevServices& s) {
    auto counts = std::make_shared<JObject>();
    for (const auto& [route, count] : s.RequestCounts())
        counts->Add(route, count);
    return counts;
}

// Every member is checked before any is applied, so a mistake changes nothing.
DevControlReply PostSettings(DevServices& s, std::string_view body) {
    const JObjectPtr changes = ParseBody(body)->GetObject();
    if (changes == nullptr) throw DevServicesError("settings: the body must be a JSON object");
    dj::OnlyMembers(*changes, {"config", "hbTime", "catalogue", "redPoint"}, "settings");
    JObjectPtr config;
    // Optional, so that a value which was sent stays distinct from one left out: an hbTime of 0 or
    // a redPoint of false is still applied below.
    std::optional<int> heartbeat;
    JArrayPtr catalogue;
    std::optional<bool> redPoint;
    if (changes->ContainsKey("config")) config = dj::Object(*changes, "config", "settings");
    if (changes->ContainsKey("hbTime"))
        heartbeat = static_cast<int>(dj::Whole(*changes, "hbTime", "settings", 0, MAX_HEARTBEAT));
    if (const JTokenPtr value = changes->Find("catalogue")) {
        // The word "default" brings back the built-in products. Only an array sent by the caller
        // goes through Validate.
        if (value->IsString() && value->AsString() == "default") {
            catalogue = DevServices::DefaultCatalogue();
        } else if (value->IsArray()) {
            catalogue = value->AsArray();
            devcatalogue::Validate(*catalogue);
        } else {
            throw DevServicesError("settings: \"catalogue\" must be an array of products or \"default\"");
        }
    }
    if (changes->ContainsKey("redPoint")) redPoint = dj::Bool(*changes, "redPoint", "settings");
    // The checks in this function end here. Members that were not sent are still unset and leave
    // their setting alone.
    if (config) s.SetConfig(config);
    if (heartbeat) s.SetHeartbeat(*heartbeat);
    if (catalogue) s.SetCatalogue(catalogue);
    if (redPoint) s.SetRedPoint(*redPoint);
    return Ok(Settings(s));
}

// Takes a single rule or an array of them. Every rule is parsed before the first is added, so a
// mistake in the third leaves the first two out as well. An empty array adds nothing and simply
// returns the current list.
DevControlReply PostFaults(DevServices& s, std::string_view body) {
    const JTokenPtr parsed = ParseBody(body);
    std::vector<DevFault> rules;
    if (const JArrayPtr list = parsed->GetArray()) {
        for (const JTokenPtr& item : *list)
            rules.push_back(DevFault::FromJson(*item));
    } else {
        rules.push_back(DevFault::FromJson(*parsed));
    }
    for (const DevFault& rule : rules)
        s.AddFault(rule);
    return Ok(Faults(s));
}

// Builds messages such as "PUT /dev/state is not served (GET is)".
DevControlReply NotAllowed(std::string_view method, const std::string& path, const char* allowed) {
    return Error(405, std::string(method) + " " + path + " is not served (" + allowed + " is)");
}

// Compares the path exactly, apart from the order routes, which go by prefix. Method names are
// case-sensitive, so "get" counts as a wrong method.
DevControlReply Dispatch(DevServices& s, std::string_view method, const Target& t, std::string_view body) {
    const std::string& path = t.path;
    const bool get = method == "GET";
    const bool post = method == "POST";
    const bool del = method == "DELETE";
    if (path == "/dev/state") {
        if (!get) return NotAllowed(method, path, "GET");
        auto state = std::make_shared<JObject>();
        // There is no address to show while the services are not running, so the member is present
        // but null.
        state->Add("baseUrl", s.running() ? JToken::Create(s.BaseUrl()) : JToken::Create(nullptr));
        state->Add("counts", Counts(s));
        state->Add("settings", Settings(s));
        state->Add("orders", Orders(s));
        state->Add("faults", Faults(s));
        return Ok(state);
    }
    if (path == "/dev/counts") return get ? Ok(Counts(s)) : NotAllowed(method, path, "GET");
    if (path == "/dev/requests") {
        if (!get) return NotAllowed(method, path, "GET");
        const auto route = t.query.find("route");
        const auto run = t.query.find("run");
        // An unknown value is refused here; otherwise a typo such as "run=al" would quietly be
        // answered as the current run.
        if (run != t.query.end() && run->second != "all" && run->second != "current")
            throw DevServicesError("requests: \"run\" is all or current, not \"" + run->second + "\"");
        // Without a route the pattern "*" is passed on, and without "run" the flag is false, the
        // same as for "current".
        return Ok(s.Requests(route == t.query.end() ? "*" : route->second,
                             run != t.query.end() && run->second == "all"));
    }
    if (path == "/dev/records") return get ? Ok(s.VisitRecords()) : NotAllowed(method, path, "GET");
    if (path == "/dev/feedback") return get ? Ok(s.FeedbackMessages()) : NotAllowed(method, path, "GET");
    if (path == "/dev/orders") return get ? Ok(Orders(s)) : NotAllowed(method, path, "GET");
    if (path.starts_with("/dev/orders/")) {
        std::string id = path.substr(std::string_view("/dev/orders/").size());
        // "/dev/orders/17/pay" leaves "17/pay", and dropping four characters gives "17".
        // "/dev/orders/pay" has no slash before the word, so it asks for an order whose id is
        // "pay".
        const bool pay = id.ends_with("/pay");
        if (pay) id.resize(id.size() - 4);
        // The path was decoded earlier, so an id containing "%2F" is turned away here too, as is
        // the empty id of "/dev/orders//pay".
        if (id.empty() || id.find('/') != std::string::npos)
            return Error(404, "no control endpoint " + std::string(method) + " " + path +
                                  " (known: " + ENDPOINTS + ")");
        // The lookup comes before the method check, so a wrong method on an unknown order gives
        // 404 and not 405.
        const std::optional<DevOrder> order = s.FindOrder(id);
        if (!order) return Error(404, "there is no order \"" + id + "\"");
        if (!pay) return get ? Ok(order->ToJson()) : NotAllowed(method, path, "GET");
        if (!post) return NotAllowed(method, path, "POST");
        if (!s.MarkPaid(id))
            return Error(409, "order \"" + id + "\" is " + std::string(DevOrder::StateName(order->state)) +
                                  "; only a created order can be paid");
        // Looks the order up again, because the copy in order still holds its state from before
        // the payment.
        return Ok(s.FindOrder(id)->ToJson());
    }
    if (path == "/dev/settings") {
        if (get) return Ok(Settings(s));
        if (post) return PostSettings(s, body);
        if (del) {
            s.ResetSettings();
            return Ok(Settings(s));
        }
        return NotAllowed(method, path, "GET, POST or DELETE");
    }
    if (path == "/dev/faults") {
        if (get) return Ok(Faults(s));
        if (post) return PostFaults(s, body);
        if (del) {
            s.ClearFaults();
            return Ok(Faults(s));
        }
        return NotAllowed(method, path, "GET, POST or DELETE");
    }
    return Error(404,
                 "no control endpoint " + std::string(method) + " " + path + " (known: " + ENDPOINTS + ")");
}

} // namespace

// Both parsing the target and dispatching run inside the try, so a DevServicesError from any depth
// becomes a 400 reply with its message. Exceptions of other types pass on to the caller.
DevControlReply HandleDevControl(DevServices& services, std::string_view method, std::string_view target,
                                 std::string_view body) {
    try {
        return Dispatch(services, method, ParseTarget(target), body);
    } catch (const DevServicesError& e) {
        return Error(400, e.what());
    }
}

} // namespace bc
