/*
 * Turns a form's fields into one request body, encoding names and values separately so that the
 * '&' and '=' placed between them remain the only separators.
 */
#include "engine/net/WWWForm.h"

namespace bc {

std::string FormUrlEncode(std::string_view text) {
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        // A plain char may be negative above 0x7F, and byte >> 4 would then index outside HEX; as
        // unsigned, 0xE9 gives 14 and 9, so "%E9".
        const auto byte = static_cast<unsigned char>(ch);
        const bool unreserved = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                                (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' || byte == '_' ||
                                byte == '~';
        if (unreserved) {
            out += ch;
        } else if (byte == ' ') {
            out += '+';
        } else {
            out += '%';
            out += HEX[byte >> 4];
            out += HEX[byte & 0x0F];
        }
    }
    return out;
}

std::string WWWForm::Encode() const {
    std::string body;
    for (const Field& field : fields_) {
        if (!body.empty()) body += '&';
        body += FormUrlEncode(field.first);
        body += '=';
        body += FormUrlEncode(field.second);
    }
    return body;
}

} // namespace bc
