#pragma once
// Strict reads of the members of a JSON object for the local services: each
// raises DevServicesError with a message that names where the object came
// from ("Order.CreateOrder", "catalogue entry 2") and the member, so a
// client or a developer sees at once what to fix.

#include "framework/json/JsonFwd.h"

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace bc::devjson {

// The member; DevServicesError when it is missing.
[[nodiscard]] const JToken& Required(const JObject& object, std::string_view name, std::string_view where);
[[nodiscard]] std::string Text(const JObject& object, std::string_view name, std::string_view where);
// Text that must not be empty.
[[nodiscard]] std::string NonEmptyText(const JObject& object, std::string_view name, std::string_view where);
// Text, or none when the member is null or missing (an account id before any login).
[[nodiscard]] std::optional<std::string> TextOrNull(const JObject& object, std::string_view name,
                                                    std::string_view where);
// A whole number from `low` to `high`.
[[nodiscard]] std::int64_t Whole(const JObject& object, std::string_view name, std::string_view where,
                                 std::int64_t low, std::int64_t high);
// A finite number.
[[nodiscard]] double Number(const JObject& object, std::string_view name, std::string_view where);
[[nodiscard]] bool Bool(const JObject& object, std::string_view name, std::string_view where);
[[nodiscard]] JArrayPtr Array(const JObject& object, std::string_view name, std::string_view where);
[[nodiscard]] JObjectPtr Object(const JObject& object, std::string_view name, std::string_view where);
// Text or missing (empty); DevServicesError for another kind.
[[nodiscard]] std::string OptionalText(const JObject& object, std::string_view name, std::string_view where);

// The whole number a node holds (integral doubles included), or none.
[[nodiscard]] std::optional<std::int64_t> WholeNumber(const JToken& token);
// Raises DevServicesError("WHERE: unknown member \"NAME\" (known: ...)") for a
// member not among `known` (a typo in a setting must not pass silently).
void OnlyMembers(const JObject& object, std::initializer_list<std::string_view> known,
                 std::string_view where);

} // namespace bc::devjson
