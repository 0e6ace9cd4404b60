#pragma once
// The control endpoints under /dev/ (README.md in this folder lists them):
// what the services received, their settings, paying an order, fault rules.
// Bodies and replies are JSON; a refused request answers
// {"error": "message"} with status 400 (bad input), 404 (nothing there),
// 405 (wrong method) or 409 (an order not in the state asked for).

#include "tools/devservices/DevServices.h"

#include <string_view>

namespace bc {

[[nodiscard]] DevControlReply HandleDevControl(DevServices& services, std::string_view method,
                                               std::string_view target, std::string_view body);

} // namespace bc
