#pragma once
// JsonTreeBuilder: turns JSON text into a tree of nodes. Internal to the JSON library; callers
// use JToken::Parse.

#include "framework/json/JsonFwd.h"

#include <string_view>

namespace bc {

class JsonTreeBuilder {
public:
    [[nodiscard]] static JTokenPtr Build(std::string_view json);
};

} // namespace bc
