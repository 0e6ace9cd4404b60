#pragma once
// A streamed file's text, read at once through the patch-aware loader (a
// downloaded copy winning over the packaged one). Apart from ClientConfig.cpp
// because the loader's and the ciphers' headers do not compile together.

#include <optional>
#include <string>
#include <string_view>

namespace bc {

// The text without a byte-order mark, or nullopt with the reason in `error`.
[[nodiscard]] std::optional<std::string> ReadStreamedText(std::string_view name, std::string& error);

} // namespace bc
