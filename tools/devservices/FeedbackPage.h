#pragma once
// The feedback page (GET /feedback?appId=…&udid=…&uid=…): a form for a
// message to the developers and the messages this player left before.
// Everything taken from the request is HTML-escaped.

#include "tools/devservices/DevStore.h"

#include <string>
#include <string_view>
#include <vector>

namespace bc {

struct FeedbackPageView {
    std::string appId;
    std::string udid;
    std::string uid;
    std::vector<DevStore::Feedback> messages; // this player's, oldest first
    std::string notice;                       // a line above the form ("Thank you…", an error)
};

inline constexpr std::size_t MAX_FEEDBACK_LENGTH = 2000;

[[nodiscard]] std::string RenderFeedbackPage(const FeedbackPageView& view);
[[nodiscard]] std::string EscapeHtml(std::string_view text);

} // namespace bc
