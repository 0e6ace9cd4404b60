/*
 * Reads typed members out of a JSON object and throws DevServicesError on the first thing that
 * does not fit. Most readers go through Required for presence, then check the kind, then convert;
 * those for optional members call Find themselves. Fail words every error, so the messages share
 * one form.
 */
#include "tools/devservices/DevJson.h"

#include "framework/json/Json.h"
#include "tools/devservices/DevServices.h"

#include <cmath>
#include <initializer_list>

namespace bc::devjson {
namespace {

// Gives messages such as: fault: "times" must be a whole number. It never returns, which is why
// callers can use a value straight after the check that calls it.
[[noreturn]] void Fail(std::string_view where, std::string_view name, std::string_view problem) {
    throw DevServicesError(std::string(where) + ": \"" + std::string(name) + "\" " + std::string(problem));
}

} // namespace

// Returns a reference to the member, not a copy, so use it only while `object` is alive and keeps
// that member.
const JToken& Required(const JObject& object, std::string_view name, std::string_view where) {
    const JTokenPtr member = object.Find(name);
    if (member == nullptr) Fail(where, name, "is missing");
    return *member;
}

std::string Text(const JObject& object, std::string_view name, std::string_view where) {
    const JToken& member = Required(object, name, where);
    if (!member.IsString()) Fail(where, name, "must be text");
    return member.AsString();
}

std::string NonEmptyText(const JObject& object, std::string_view name, std::string_view where) {
    std::string text = Text(object, name, where);
    if (text.empty()) Fail(where, name, "must not be empty");
    return text;
}

std::optional<std::string> TextOrNull(const JObject& object, std::string_view name, std::string_view where) {
    const JTokenPtr member = object.Find(name);
    if (member == nullptr || member->IsNull()) return std::nullopt;
    if (!member->IsString()) Fail(where, name, "must be text or null");
    return member->AsString();
}

// Checks the value as a double before converting: 5.0 gives 5, while 5.5, an infinity or a string
// gives none. The limit of 9.0e15 lies just below 2^53 (about 9.007e15), up to which a double
// holds every whole number exactly.
std::optional<std::int64_t> WholeNumber(const JToken& token) {
    if (!token.IsNumber()) return std::nullopt;
    const std::optional<double> value = token.GetDouble();
    if (!value || !std::isfinite(*value) || std::trunc(*value) != *value || std::fabs(*value) > 9.0e15)
        return std::nullopt;
    return token.GetLong();
}

std::int64_t Whole(const JObject& object, std::string_view name, std::string_view where, std::int64_t low,
                   std::int64_t high) {
    const std::optional<std::int64_t> value = WholeNumber(Required(object, name, where));
    if (!value) Fail(where, name, "must be a whole number");
    // Both ends are allowed: with 100 to 599, 599 passes and 600 is refused.
    if (*value < low || *value > high)
        Fail(where, name, "must be from " + std::to_string(low) + " to " + std::to_string(high));
    return *value;
}

double Number(const JObject& object, std::string_view name, std::string_view where) {
    const JToken& member = Required(object, name, where);
    const std::optional<double> value = member.IsNumber() ? member.GetDouble() : std::nullopt;
    if (!value || !std::isfinite(*value)) Fail(where, name, "must be a number");
    return *value;
}

bool Bool(const JObject& object, std::string_view name, std::string_view where) {
    const JToken& member = Required(object, name, where);
    if (!member.IsBool()) Fail(where, name, "must be true or false");
    return member.AsBool();
}

JArrayPtr Array(const JObject& object, std::string_view name, std::string_view where) {
    const JToken& member = Required(object, name, where);
    if (!member.IsArray()) Fail(where, name, "must be an array");
    return member.AsArray();
}

JObjectPtr Object(const JObject& object, std::string_view name, std::string_view where) {
    const JToken& member = Required(object, name, where);
    if (!member.IsObject()) Fail(where, name, "must be an object");
    return member.AsObject();
}

// Only a missing member gives the empty string. An explicit null is refused here, unlike in
// TextOrNull.
std::string OptionalText(const JObject& object, std::string_view name, std::string_view where) {
    const JTokenPtr member = object.Find(name);
    if (member == nullptr) return {};
    if (!member->IsString()) Fail(where, name, "must be text");
    return member->AsString();
}

// Stops at the first unknown member and lists the accepted names in the order given. A rule with
// "tims" fails with: fault: "tims" is not known (known: route, status, ...).
void OnlyMembers(const JObject& object, std::initializer_list<std::string_view> known,
                 std::string_view where) {
    for (const JObject::Member& m : object.Members()) {
        bool found = false;
        for (const std::string_view k : known)
            found = found || k == m.name.view();
        if (found) continue;
        std::string list;
        for (const std::string_view k : known)
            list += (list.empty() ? "" : ", ") + std::string(k);
        Fail(where, m.name.view(), "is not known (known: " + list + ")");
    }
}

} // namespace bc::devjson
