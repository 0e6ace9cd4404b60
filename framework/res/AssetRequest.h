#pragma once
// A read of a whole file by address, the same way for local and remote files:
//   "file://" + absolute path   read at once (done when Start returns)
//   "http://", "https://"       fetched with a WebRequest on the current world
// Anything else fails with a clear error. Streamed files and the remote-picture
// cache hand these out.
//
//   auto www = AssetRequest::Start(url);
//   co_await *www;                       // inside a Routine
//   if (www->ok()) Use(www->bytes()); else Log::Warning(www->error());

#include "engine/core/Routine.h"

#include <memory>
#include <string>
#include <string_view>

namespace bc {

class WebRequest;

class AssetRequest {
    struct Token {};

public:
    [[nodiscard]] static std::shared_ptr<AssetRequest> Start(std::string url);
    // A request that failed before it began (a refused path).
    [[nodiscard]] static std::shared_ptr<AssetRequest> Failed(std::string url, std::string error);

    AssetRequest(Token, std::string url) : url_(std::move(url)) {}

    [[nodiscard]] const std::string& url() const { return url_; }
    [[nodiscard]] bool isDone() const;
    // Done without an error.
    [[nodiscard]] bool ok() const { return isDone() && error().empty(); }
    // Empty unless the read failed: the reason (a missing file, a refused
    // address, the status line of an HTTP error).
    [[nodiscard]] const std::string& error() const;
    // Every byte read; complete once done.
    [[nodiscard]] const std::string& bytes() const;
    // The bytes as UTF-8 text without a leading byte-order mark.
    [[nodiscard]] std::string_view text() const;

    // `co_await *request;` resumes the routine in the frame the read is done.
    operator WaitUntil() const;

private:
    std::string url_;
    std::string bytes_;
    std::string error_;
    std::shared_ptr<WebRequest> web_;
};

} // namespace bc
