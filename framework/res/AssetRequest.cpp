/*
 * Reads a whole file from a local or web address behind one interface. Start settles a local read
 * or a refusal at once in bytes_ or error_, and leaves web_ null; a web address sets web_ instead.
 * The accessors test web_ to decide whether to answer from the stored fields or from the running
 * request.
 */
#include "framework/res/AssetRequest.h"

#include "engine/io/Resources.h"
#include "engine/net/WebRequest.h"

#include <filesystem>
#include <system_error>

namespace bc {

std::shared_ptr<AssetRequest> AssetRequest::Start(std::string url) {
    auto request = std::make_shared<AssetRequest>(Token{}, url);
    if (url.starts_with("file://")) {
        const std::string file = url.substr(7);
        std::error_code ec;
        if (file.empty() || file.front() != '/') {
            request->error_ = "not an absolute file address: " + url;
        } else if (!std::filesystem::is_regular_file(file, ec)) {
            // An optional file that is not there is the caller's to report, not an error here.
            request->error_ = "no file " + file;
        } else if (std::optional<std::string> data = Resources::ReadFile(file)) {
            request->bytes_ = std::move(*data);
        } else {
            request->error_ = "cannot read " + file;
        }
    } else if (url.starts_with("http://") || url.starts_with("https://")) {
        request->web_ = WebRequest::Get(url);
        (void)request->web_->SendWebRequest();
    } else {
        request->error_ = "unsupported address (file, http and https are read): " + url;
    }
    return request;
}

std::shared_ptr<AssetRequest> AssetRequest::Failed(std::string url, std::string error) {
    auto request = std::make_shared<AssetRequest>(Token{}, std::move(url));
    // ok() takes an empty error to mean success, so a failure must carry some text.
    request->error_ = error.empty() ? std::string("failed") : std::move(error);
    return request;
}

bool AssetRequest::isDone() const {
    return web_ == nullptr || web_->isDone();
}

const std::string& AssetRequest::error() const {
    static const std::string none;
    if (web_ == nullptr) return error_;
    // Empty while the fetch is running, so an empty error means success only once isDone is true.
    if (!web_->isDone()) return none;
    if (web_->result() == WebRequestResult::Success) return none;
    static const std::string unexplained = "the request failed";
    return web_->error().empty() ? unexplained : web_->error();
}

const std::string& AssetRequest::bytes() const {
    return web_ == nullptr ? bytes_ : web_->text();
}

std::string_view AssetRequest::text() const {
    std::string_view t = bytes();
    if (t.starts_with("\xEF\xBB\xBF")) t.remove_prefix(3);
    return t;
}

AssetRequest::operator WaitUntil() const {
    // The lambda keeps a bare pointer, so the request must live until the wait ends.
    return WaitUntil([self = this] { return self->isDone(); });
}

} // namespace bc
