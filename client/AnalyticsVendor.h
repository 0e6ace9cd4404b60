#pragma once
// The analytics vendor: sessions, the account and custom events, the four
// operations the analytics module uses. On this platform it is the local
// recorder (AnalyticsRecorder.h); another back end implements the same four.
//
// A custom event's parameters are an ordered list of names with a text or a
// number each; numbers keep the kind they were given in.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace bc {

using VendorValue = std::variant<std::string, std::int8_t, std::uint8_t, std::int16_t, std::uint16_t,
                                 std::int32_t, std::uint32_t, std::int64_t, std::uint64_t, float, double>;
using VendorParams = std::vector<std::pair<std::string, VendorValue>>;

class AnalyticsVendor {
public:
    AnalyticsVendor() = default;
    AnalyticsVendor(const AnalyticsVendor&) = delete;
    AnalyticsVendor& operator=(const AnalyticsVendor&) = delete;
    virtual ~AnalyticsVendor() = default;

    virtual void StartSession(const std::string& appId, const std::string& channel) = 0;
    virtual void EndSession() = 0;
    virtual void SetAccount(const std::string& id, const std::string& name) = 0;
    // No parameters (none) is not the same event as an empty list.
    virtual void CustomEvent(const std::string& id, const std::optional<VendorParams>& params) = 0;
};

} // namespace bc
