#pragma once
// JsonTreeBuilder: turns the reader's token stream into a tree of nodes. Internal to the JSON
// library; callers use JToken::Parse.

#include "framework/json/JsonFwd.h"

#include <string_view>

namespace bc {

class JsonTreeBuilder {
public:
    [[nodiscard]] static JTokenPtr Build(std::string_view json);

private:
    [[nodiscard]] static JTokenPtr Convert(const JsonReader& reader);
};

} // namespace bc
