/*
 * Turns a fault rule from JSON into a DevFault and back. FromJson refuses unknown members, wrong
 * kinds and combinations that contradict each other, so the server can apply a rule without
 * checking it again. ToJson leaves out what is not set, and its text is also what the request log
 * keeps.
 */
#include "framework/json/Json.h"
#include "tools/devservices/DevJson.h"
#include "tools/devservices/DevServices.h"

namespace bc {
namespace {

// The error text in Seconds spells this limit out, so change both together.
constexpr double MAX_SECONDS = 3600.0;

double Seconds(const JObject& rule, std::string_view name) {
    const double seconds = devjson::Number(rule, name, "fault");
    if (seconds < 0 || seconds > MAX_SECONDS)
        throw DevServicesError("fault: \"" + std::string(name) + "\" must be from 0 to 3600 seconds");
    return seconds;
}

} // namespace

DevFault DevFault::FromJson(const JToken& token) {
    const JObjectPtr rule = token.GetObject();
    if (rule == nullptr) throw DevServicesError("fault: a rule must be a JSON object");
    devjson::OnlyMembers(*rule, {"route", "status", "body", "drop", "hang", "seconds", "delay", "times"},
                         "fault");
    DevFault fault;
    if (rule->ContainsKey("route")) fault.route = devjson::NonEmptyText(*rule, "route", "fault");
    if (rule->ContainsKey("status"))
        fault.status = static_cast<int>(devjson::Whole(*rule, "status", "fault", 100, 599));
    if (rule->ContainsKey("body")) fault.body = devjson::Text(*rule, "body", "fault");
    if (rule->ContainsKey("drop")) fault.drop = devjson::Bool(*rule, "drop", "fault");
    if (rule->ContainsKey("hang")) fault.hang = devjson::Bool(*rule, "hang", "fault");
    // Read after "hang", because it is only allowed with it. Zero passes and means no limit: the
    // server then holds the request until Stop, and ToJson leaves "seconds" out.
    if (rule->ContainsKey("seconds")) {
        if (!fault.hang)
            throw DevServicesError("fault: \"seconds\" is the limit of a hang; it needs \"hang\": true");
        fault.hangSeconds = Seconds(*rule, "seconds");
    }
    if (rule->ContainsKey("delay")) fault.delaySeconds = Seconds(*rule, "delay");
    if (rule->ContainsKey("times"))
        fault.times = static_cast<int>(devjson::Whole(*rule, "times", "fault", 1, 1'000'000));
    if (fault.drop && fault.hang) throw DevServicesError("fault: a rule either drops or hangs, not both");
    if ((fault.drop || fault.hang) && (fault.status != 0 || fault.body))
        throw DevServicesError(
            "fault: a rule that drops or hangs sends no reply, so it takes no \"status\" or \"body\"");
    // A status of 0 stands for "not set", and a zero delay changes nothing, so {"delay": 0} or
    // {"drop": false} is refused here while {"delay": 2} passes.
    if (!fault.drop && !fault.hang && fault.status == 0 && !fault.body && fault.delaySeconds == 0)
        throw DevServicesError("fault: a rule needs \"status\", \"body\", \"drop\", \"hang\" or \"delay\" "
                               "(it would change nothing)");
    return fault;
}

JObjectPtr DevFault::ToJson() const {
    auto rule = std::make_shared<JObject>();
    rule->Add("route", route);
    if (status != 0) rule->Add("status", status);
    // Tests for presence, not for content: an empty body is a reply of its own and is kept.
    if (body) rule->Add("body", *body);
    if (drop) rule->Add("drop", true);
    if (hang) {
        rule->Add("hang", true);
        if (hangSeconds > 0) rule->Add("seconds", hangSeconds);
    }
    if (delaySeconds > 0) rule->Add("delay", delaySeconds);
    rule->Add("times", times);
    return rule;
}

} // namespace bc
