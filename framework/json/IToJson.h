#pragma once
// IToJson: records that serialise themselves (orders, remote-call messages, configuration) hand
// out their JSON form as an object.

#include "framework/json/JsonFwd.h"

namespace bc {

class IToJson {
public:
    virtual ~IToJson() = default;
    [[nodiscard]] virtual JObjectPtr ToJson() const = 0;

protected:
    IToJson() = default;
    IToJson(const IToJson&) = default;
    IToJson& operator=(const IToJson&) = default;
};

} // namespace bc
