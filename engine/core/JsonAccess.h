#pragma once
// The few reads and writes of the JSON model that the registry and the
// loader need, in one place.

#include "engine/core/TypeRegistry.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bc::json_access {

[[nodiscard]] bool IsObject(const JToken& t);
[[nodiscard]] bool IsArray(const JToken& t);
[[nodiscard]] bool IsString(const JToken& t);
[[nodiscard]] bool IsNumber(const JToken& t);
[[nodiscard]] bool IsBool(const JToken& t);
[[nodiscard]] bool IsNull(const JToken& t);
[[nodiscard]] bool Has(const JToken& object, std::string_view name);
// The member, or a shared empty node when absent; valid while the object lives.
[[nodiscard]] const JToken& Member(const JToken& object, std::string_view name);
[[nodiscard]] std::vector<std::string> Keys(const JToken& object);
[[nodiscard]] std::size_t Count(const JToken& array);
[[nodiscard]] const JToken& Item(const JToken& array, std::size_t index);
[[nodiscard]] std::optional<std::string> String(const JToken& t);
[[nodiscard]] std::optional<bool> Bool(const JToken& t);
[[nodiscard]] std::optional<double> Number(const JToken& t);
[[nodiscard]] std::optional<long long> Integer(const JToken& t); // a number without a fraction
// A short description of the node's kind for messages ("a string", "an object").
[[nodiscard]] std::string KindOf(const JToken& t);

[[nodiscard]] JTokenPtr Parse(std::string_view text, std::string& error);
[[nodiscard]] JTokenPtr MakeBool(bool v);
[[nodiscard]] JTokenPtr MakeInt(long long v);
[[nodiscard]] JTokenPtr MakeFloat(double v);
[[nodiscard]] JTokenPtr MakeString(std::string v);
[[nodiscard]] JTokenPtr MakeArray();
[[nodiscard]] JTokenPtr MakeObject();
void Append(JToken& array, JTokenPtr item);
void Set(JToken& object, const std::string& name, JTokenPtr value);
// JSON text of any node (a string in quotes, true/false).
[[nodiscard]] std::string Compact(const JToken& t);

} // namespace bc::json_access
