#include "engine/anim/EventArguments.h"

#include "framework/json/JArray.h"

namespace bc {

JTokenPtr MakeEventArguments(const EventArgument& argument) {
    auto args = std::make_shared<JArray>();
    // The node's kind follows the argument's (JInt, JFloat, JString), so the
    // receiving method's own reading decides whether it fits.
    if (const auto* i = std::get_if<int>(&argument))
        args->Add(*i);
    else if (const auto* f = std::get_if<float>(&argument))
        args->Add(*f);
    else if (const auto* s = std::get_if<std::string>(&argument))
        args->Add(*s);
    return args;
}

} // namespace bc
