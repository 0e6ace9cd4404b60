/*
 * Builds the feedback page as one HTML string: an optional notice, a form that carries the
 * player's identity in hidden fields, then the earlier messages. Text from the view goes through
 * EscapeHtml as it is joined in, and message times go through UtcTime.
 */
#include "tools/devservices/FeedbackPage.h"

#include <ctime>

namespace bc {
namespace {

// gmtime_r fills the local struct instead of a shared buffer, so threads do not disturb each
// other. 0 gives "1970-01-01 00:00 UTC".
std::string UtcTime(std::int64_t seconds) {
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M UTC", &tm);
    return text;
}

} // namespace

// One pass over the input, so its own output is not escaped again: &lt; typed by a player becomes
// &amp;lt; and shows as typed. Quotes are replaced too because the result is also used inside
// attribute values. Other bytes, UTF-8 included, pass unchanged.
std::string EscapeHtml(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&#39;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

std::string RenderFeedbackPage(const FeedbackPageView& view) {
    std::string page = "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">"
                       "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
                       "<title>Burger Counter feedback</title></head>\n<body>\n"
                       "<h1>Tell us what you think</h1>\n";
    if (!view.notice.empty()) page += "<p class=\"notice\">" + EscapeHtml(view.notice) + "</p>\n";
    page += "<form method=\"post\" action=\"/feedback\">\n"
            "<input type=\"hidden\" name=\"appId\" value=\"" +
            EscapeHtml(view.appId) + "\">\n<input type=\"hidden\" name=\"udid\" value=\"" +
            EscapeHtml(view.udid) + "\">\n<input type=\"hidden\" name=\"uid\" value=\"" +
            EscapeHtml(view.uid) + "\">\n<textarea name=\"message\" rows=\"6\" cols=\"40\" maxlength=\"" +
            std::to_string(MAX_FEEDBACK_LENGTH) +
            "\" required></textarea>\n<p><button type=\"submit\">Send</button></p>\n</form>\n";
    // Without messages the heading and the list are both left out.
    if (!view.messages.empty()) {
        page += "<h2>Your messages</h2>\n<ul>\n";
        for (const DevStore::Feedback& m : view.messages)
            page += "<li><time>" + UtcTime(m.time) + "</time> " + EscapeHtml(m.message) + "</li>\n";
        page += "</ul>\n";
    }
    page += "</body></html>\n";
    return page;
}

} // namespace bc
