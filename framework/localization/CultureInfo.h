#pragma once
// The formatting culture of the current thread: which culture's separators
// numbers are written with when localised texts are filled in. Setting it
// never touches the C or C++ global locale, so parsers and writers of data
// files ("0.5" in JSON and XML) keep reading and writing the invariant form.

#include <string>
#include <string_view>

namespace bc {

class CultureInfo {
public:
    // "de-DE"; unknown names keep their name and use the invariant separators.
    explicit CultureInfo(std::string name);

    [[nodiscard]] const std::string& name() const { return name_; }
    [[nodiscard]] char decimalSeparator() const { return decimal_; }
    [[nodiscard]] char groupSeparator() const { return group_; }

    // Starts as "en-US" on every thread.
    [[nodiscard]] static const CultureInfo& CurrentCulture();
    static void SetCurrentCulture(std::string_view name);

private:
    std::string name_;
    char decimal_ = '.';
    char group_ = ',';
};

} // namespace bc
