#pragma once
// One HTTP request over libcurl: a GET, a form POST or a POST of a raw body.
//
//   auto www = WebRequest::Post(url, WWWForm{{"user", name}, {"pass", password}});
//   www->SetTimeout(5.0);
//   co_await www->SendWebRequest();        // inside a Routine
//   if (www->result() == WebRequestResult::Success) Use(www->text());
//   else Log::Warning(www->error());
//
// A request is configured, sent once, then read. Sent requests run on the
// world's WebRequestSystem, which keeps them alive until they finish, so a
// caller may drop its handle at any time without cancelling the transfer
// (Abort cancels). What game code can read (isDone, result, progress) changes
// only at the input step of a frame or through Abort, so every component sees
// the same state within a frame.
//
// Only http and https are spoken, on the request and on every redirect; TLS
// peers are always verified (SetCertificateAuthorityFile changes whom to
// trust, never whether to check).

#include "engine/core/Routine.h"
#include "engine/net/WWWForm.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct curl_slist;

namespace bc {

class WebRequest;
class WebRequestSystem;

enum class WebRequestResult {
    InProgress,      // not sent yet, or running
    Success,         // a response with a status below 400
    ConnectionError, // no response: refused, unreachable, TLS, time-out, aborted, bad URL or scheme
    ProtocolError,   // a response with a status of 400 or more (its body is kept)
};

// What SendWebRequest returns: poll it, or co_await it in a routine.
class WebRequestAsyncOperation {
public:
    explicit WebRequestAsyncOperation(std::shared_ptr<WebRequest> request) : request_(std::move(request)) {}

    [[nodiscard]] bool isDone() const;
    [[nodiscard]] float progress() const; // the download progress, 1 once done
    [[nodiscard]] const std::shared_ptr<WebRequest>& webRequest() const { return request_; }

    // `co_await operation;` resumes the routine in the frame the request is done.
    // Implicit on purpose: it is what lets `co_await www->SendWebRequest();` compile.
    operator WaitUntil() const;

private:
    std::shared_ptr<WebRequest> request_;
};

class WebRequest : public std::enable_shared_from_this<WebRequest> {
    struct Token {}; // construction goes through the factories

public:
    using Header = std::pair<std::string, std::string>;

    [[nodiscard]] static std::shared_ptr<WebRequest> Get(std::string url);
    // A form POST (application/x-www-form-urlencoded).
    [[nodiscard]] static std::shared_ptr<WebRequest> Post(std::string url, const WWWForm& form);
    // A POST of the body as it is, with the given content type.
    [[nodiscard]] static std::shared_ptr<WebRequest> Post(std::string url, std::string body,
                                                          std::string_view contentType);

    WebRequest(Token, std::string method, std::string url, std::string body);
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;
    ~WebRequest();

    // ---- Before sending ----
    // Replaces a header of the same name (case-insensitive). Names with
    // separators or control characters and values with line breaks are
    // refused (logged, false): they would let data forge extra headers.
    bool SetRequestHeader(std::string_view name, std::string_view value);
    [[nodiscard]] std::optional<std::string> GetRequestHeader(std::string_view name) const;
    // Seconds for the whole transfer, connect included; 0 (the default) means none.
    void SetTimeout(double seconds);
    [[nodiscard]] double timeout() const { return timeoutSeconds_; }
    // A PEM bundle of the authorities to trust instead of the system's.
    void SetCertificateAuthorityFile(std::filesystem::path bundle);

    // Starts the transfer on the current world. A request is sent once; a
    // second call only returns its operation again.
    WebRequestAsyncOperation SendWebRequest();
    // Cancels a transfer that has not finished: it is done at once with
    // ConnectionError and "Request aborted". No effect once done.
    void Abort();

    // ---- Reading ----
    [[nodiscard]] const std::string& url() const { return url_; }
    [[nodiscard]] const std::string& method() const { return method_; }
    [[nodiscard]] bool isSent() const { return stage_ != Stage::Created; }
    [[nodiscard]] bool isDone() const { return stage_ == Stage::Done; }
    [[nodiscard]] WebRequestResult result() const { return result_; }
    // Empty on success; curl's message when there was no response ("Couldn't
    // connect to server", "Timeout was reached"); the status line for a
    // status of 400 or more ("HTTP/1.1 500 Internal Server Error").
    [[nodiscard]] const std::string& error() const { return error_; }
    // curl's longer explanation of a connection error (ports, timings), for logs.
    [[nodiscard]] const std::string& errorDetail() const { return errorDetail_; }
    // The final response's status; 0 when there was none.
    [[nodiscard]] long responseCode() const { return responseCode_; }
    // 0 to 1 while running (0 while the size is unknown), 1 once done.
    [[nodiscard]] float downloadProgress() const { return downloadProgress_; }
    [[nodiscard]] float uploadProgress() const { return uploadProgress_; }
    [[nodiscard]] std::uint64_t downloadedBytes() const { return downloadedBytes_; }
    [[nodiscard]] std::uint64_t uploadedBytes() const { return uploadedBytes_; }
    // The body as received so far; complete once done (also for error statuses).
    [[nodiscard]] const std::string& text() const { return body_; }
    [[nodiscard]] std::span<const std::byte> data() const { return std::as_bytes(std::span(body_)); }
    // The final response's headers in arrival order; lookup is case-insensitive.
    [[nodiscard]] const std::vector<Header>& GetResponseHeaders() const { return responseHeaders_; }
    [[nodiscard]] std::optional<std::string> GetResponseHeader(std::string_view name) const;

private:
    friend class WebRequestSystem;
    struct Callbacks; // libcurl's callbacks, defined with the transfer code

    enum class Stage { Created, Running, Done };

    // Sets the easy handle up for this request; false with the reason.
    bool Configure(std::string& error);
    // Called by the system when libcurl reports the transfer finished.
    void Finish(int curlCode);
    // Ends the request without a response (abort, no world, setup failure).
    void FinishWithoutResponse(std::string error);
    // Copies libcurl's running counters into what game code reads.
    void PublishProgress();
    void FreeHandles();

    std::string method_;
    std::string url_;
    std::string requestBody_;
    std::vector<Header> requestHeaders_;
    double timeoutSeconds_ = 0.0;
    std::filesystem::path caBundle_;

    Stage stage_ = Stage::Created;
    WebRequestSystem* system_ = nullptr; // while running
    void* easy_ = nullptr;               // CURL*
    curl_slist* headerList_ = nullptr;
    std::array<char, 256> errorBuffer_{}; // CURL_ERROR_SIZE

    // Written by libcurl's callbacks during a transfer.
    std::string body_;
    std::string statusLine_;
    std::vector<Header> responseHeaders_;
    std::int64_t liveDownTotal_ = 0, liveDownNow_ = 0, liveUpTotal_ = 0, liveUpNow_ = 0;

    // Published at the input step.
    WebRequestResult result_ = WebRequestResult::InProgress;
    std::string error_;
    std::string errorDetail_;
    long responseCode_ = 0;
    float downloadProgress_ = 0.0f;
    float uploadProgress_ = 0.0f;
    std::uint64_t downloadedBytes_ = 0;
    std::uint64_t uploadedBytes_ = 0;
};

} // namespace bc
