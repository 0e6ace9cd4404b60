/*
 * Carries one HTTP GET or POST through libcurl, from its settings to a final result.
 * SendWebRequest accepts a request still in Stage::Created, has Configure build the easy handle
 * and header list, and hands the request to the world's WebRequestSystem. During the transfer the
 * callbacks collect status line, headers, body and live counters in the object, and
 * PublishProgress turns the counters into the values callers read. Finish or FinishWithoutResponse
 * then sets Stage::Done, the result and the error texts, and frees the handles. Headers, time-out
 * and certificate bundle have to be set before sending, because Configure reads them once.
 */
#include "engine/net/WebRequest.h"

#include "engine/core/AsciiText.h"
#include "engine/core/Log.h"
#include "engine/core/Product.h"
#include "engine/core/World.h"
#include "engine/net/HttpStatus.h"
#include "engine/net/WebRequestSystem.h"

#include <algorithm>
#include <cmath>
#include <curl/curl.h>

namespace bc {
namespace {

static_assert(CURL_ERROR_SIZE == 256, "WebRequest::errorBuffer_ must hold CURL_ERROR_SIZE bytes");

constexpr const char* FORM_CONTENT_TYPE = "application/x-www-form-urlencoded";
constexpr const char* USER_AGENT = BC_PRODUCT_USER_AGENT;
// As many redirects as a browser would follow before giving up.
constexpr long MAX_REDIRECTS = 32;

// libcurl passes header lines with their line ending, so CR and LF are stripped at the end as
// well; the blank line "\r\n" that closes a header block becomes empty.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
        s.remove_suffix(1);
    return s;
}

// RFC 9110 token characters: anything else in a name could end the header early.
bool IsHeaderName(std::string_view name) {
    if (name.empty()) return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        const bool alnum = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        return alnum || std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
    });
}

bool IsHeaderValue(std::string_view value) {
    // The explicit length keeps the NUL in the set, where the literal alone would end before it. A
    // line break would start another header line, and a NUL would cut short the C string Configure
    // gives to libcurl.
    return value.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos;
}

// Gives 0 while the total is unknown, which libcurl reports as 0. The clamp holds a count beyond
// the total at 1.
float Fraction(std::int64_t now, std::int64_t total) {
    if (total <= 0) return 0.0f;
    return std::clamp(static_cast<float>(static_cast<double>(now) / static_cast<double>(total)), 0.0f, 1.0f);
}

} // namespace

// ---- libcurl's callbacks (run inside curl_multi_perform, on the main thread) ----

struct WebRequest::Callbacks {
    static size_t Body(char* data, size_t size, size_t count, void* user) {
        auto* self = static_cast<WebRequest*>(user);
        self->body_.append(data, size * count);
        // Any count other than the one received makes libcurl end the transfer with a write error.
        return size * count;
    }

    static size_t HeaderLine(char* data, size_t size, size_t count, void* user) {
        auto* self = static_cast<WebRequest*>(user);
        const std::string_view line = Trim(std::string_view(data, size * count));
        if (line.starts_with("HTTP/")) {
            // A new response begins (after a redirect or "100 Continue"): what
            // the caller reads belongs to the last one only.
            self->statusLine_ = std::string(line);
            self->responseHeaders_.clear();
            self->body_.clear();
        } else if (!line.empty() && (data[0] == ' ' || data[0] == '\t') && !self->responseHeaders_.empty()) {
            // The test looks at the raw first byte because Trim has already removed the blank that
            // marks a continuation: "a" followed by "\tb" becomes "a b".
            self->responseHeaders_.back().second += " " + std::string(line); // folded continuation
        } else if (const std::size_t colon = line.find(':'); colon != std::string_view::npos) {
            // Splitting at the first colon leaves later ones in the value. Repeated names stay
            // separate entries, and lines without a colon are dropped.
            self->responseHeaders_.emplace_back(std::string(Trim(line.substr(0, colon))),
                                                std::string(Trim(line.substr(colon + 1))));
        }
        return size * count;
    }

    static int Progress(void* user, curl_off_t downTotal, curl_off_t downNow, curl_off_t upTotal,
                        curl_off_t upNow) {
        auto* self = static_cast<WebRequest*>(user);
        self->liveDownTotal_ = downTotal;
        self->liveDownNow_ = downNow;
        self->liveUpTotal_ = upTotal;
        self->liveUpNow_ = upNow;
        // Zero lets the transfer go on; returning 1 would abort it.
        return 0;
    }
};

// ---- Operation ----

bool WebRequestAsyncOperation::isDone() const {
    return request_ && request_->isDone();
}

float WebRequestAsyncOperation::progress() const {
    return request_ ? request_->downloadProgress() : 0.0f;
}

WebRequestAsyncOperation::operator WaitUntil() const {
    // The lambda holds its own reference, so the request stays alive while something waits on it.
    // A null request counts as finished here, so such a wait can end, although isDone reports
    // false for it.
    return WaitUntil([request = request_] { return request == nullptr || request->isDone(); });
}

// ---- Construction ----

WebRequest::WebRequest(Token, std::string method, std::string url, std::string body)
    : method_(std::move(method)), url_(std::move(url)), requestBody_(std::move(body)) {}

WebRequest::~WebRequest() {
    // A running request is owned by its system, so it can only be freed here
    // once finished or once the system has let go of it.
    FreeHandles();
}

std::shared_ptr<WebRequest> WebRequest::Get(std::string url) {
    return std::make_shared<WebRequest>(Token{}, "GET", std::move(url), std::string());
}

std::shared_ptr<WebRequest> WebRequest::Post(std::string url, const WWWForm& form) {
    return Post(std::move(url), form.Encode(), FORM_CONTENT_TYPE);
}

std::shared_ptr<WebRequest> WebRequest::Post(std::string url, std::string body,
                                             std::string_view contentType) {
    auto request = std::make_shared<WebRequest>(Token{}, "POST", std::move(url), std::move(body));
    // Stored like a caller's header, so a later SetRequestHeader for "content-type", in whatever
    // case, replaces it.
    request->SetRequestHeader("Content-Type", contentType);
    return request;
}

// ---- Configuration ----

bool WebRequest::SetRequestHeader(std::string_view name, std::string_view value) {
    if (isSent()) {
        Log::Warning("[WebRequest] header " + std::string(name) + " set after sending " + url_ + ": ignored");
        return false;
    }
    if (!IsHeaderName(name) || !IsHeaderValue(value)) {
        Log::Error("[WebRequest] refused header for " + url_ +
                   ": the name must be a token and the value a "
                   "single line (name \"" +
                   std::string(name) + "\")");
        return false;
    }
    // Names match regardless of case: setting "ACCEPT" after "Accept" replaces the value but keeps
    // the first spelling and position, so a name is sent once.
    for (Header& h : requestHeaders_)
        if (EqualsIgnoreCase(h.first, name)) {
            h.second = std::string(value);
            return true;
        }
    requestHeaders_.emplace_back(std::string(name), std::string(value));
    return true;
}

std::optional<std::string> WebRequest::GetRequestHeader(std::string_view name) const {
    for (const Header& h : requestHeaders_)
        if (EqualsIgnoreCase(h.first, name)) return h.second;
    return std::nullopt;
}

std::optional<std::string> WebRequest::GetResponseHeader(std::string_view name) const {
    // When a header was received several times, such as Set-Cookie, the first one is returned;
    // redirect responses have already been cleared by HeaderLine.
    for (const Header& h : responseHeaders_)
        if (EqualsIgnoreCase(h.first, name)) return h.second;
    return std::nullopt;
}

void WebRequest::SetTimeout(double seconds) {
    // Zero, negative values and NaN (whose comparison is false) all become 0, for which Configure
    // sets no time limit.
    timeoutSeconds_ = seconds > 0.0 ? seconds : 0.0;
}

void WebRequest::SetCertificateAuthorityFile(std::filesystem::path bundle) {
    caBundle_ = std::move(bundle);
}

// The error must come in empty, since it doubles as the verdict at the end. On failure the handle
// and list built so far stay in the members for FinishWithoutResponse to free.
bool WebRequest::Configure(std::string& error) {
    CURL* easy = curl_easy_init();
    if (easy == nullptr) {
        error = curl_easy_strerror(CURLE_OUT_OF_MEMORY);
        return false;
    }
    easy_ = easy;

    // Options whose failure would weaken the request's safety end it instead.
    const auto must = [&error](CURLcode rc) {
        // Later options are still set after a failure, so only the first reason is kept.
        if (rc != CURLE_OK && error.empty()) error = curl_easy_strerror(rc);
    };
    must(curl_easy_setopt(easy, CURLOPT_URL, url_.c_str()));
    must(curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https"));
    // Redirects have a list of their own, so a Location header cannot lead to another scheme such
    // as file.
    must(curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https"));
    must(curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L));
    must(curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L));
    if (!caBundle_.empty()) must(curl_easy_setopt(easy, CURLOPT_CAINFO, caBundle_.c_str()));

    // libcurl keeps this pointer and those below without owning them, so the request must outlive
    // the easy handle.
    curl_easy_setopt(easy, CURLOPT_PRIVATE, this);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorBuffer_.data());
    // Signals would interrupt the game's main thread for DNS time-outs.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, MAX_REDIRECTS);
    curl_easy_setopt(easy, CURLOPT_USERAGENT, USER_AGENT);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Callbacks::Body);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Callbacks::HeaderLine);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, this);
    // The progress callback is off by default in libcurl; 0 turns it on.
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &Callbacks::Progress);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, this);
    if (timeoutSeconds_ > 0.0)
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, std::max(1L, std::lround(timeoutSeconds_ * 1000.0)));

    if (method_ == "POST") {
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(requestBody_.size()));
        // libcurl does not copy this body, so requestBody_ must stay unchanged until the handle is
        // cleaned up. The size given above lets it contain NUL bytes.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, requestBody_.data());
        // Without this curl holds larger bodies back for a second waiting for
        // "100 Continue", which many servers never send.
        headerList_ = curl_slist_append(headerList_, "Expect:");
    } else {
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    }
    for (const Header& h : requestHeaders_) {
        // "Name:" would tell curl to drop the header; "Name;" sends it empty.
        const std::string line = h.second.empty() ? h.first + ";" : h.first + ": " + h.second;
        // A failed append returns null and leaves the old list alone; assigning it straight to
        // headerList_ would lose the only pointer to that list.
        curl_slist* grown = curl_slist_append(headerList_, line.c_str());
        if (grown == nullptr) {
            must(CURLE_OUT_OF_MEMORY);
            break;
        }
        headerList_ = grown;
    }
    if (headerList_ != nullptr) curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headerList_);
    return error.empty();
}

// ---- Running ----

WebRequestAsyncOperation WebRequest::SendWebRequest() {
    std::shared_ptr<WebRequest> self = shared_from_this();
    if (stage_ != Stage::Created) return WebRequestAsyncOperation(self); // sent (or aborted) before
    World* world = World::CurrentOrNull();
    if (world == nullptr) {
        Log::Error("[WebRequest] no world to run " + url_ + " in");
        // Failures before the start finish the request as a ConnectionError, so the caller can
        // wait on the returned operation as usual.
        FinishWithoutResponse("No world to run the request in");
        return WebRequestAsyncOperation(self);
    }
    std::string error;
    if (!Configure(error)) {
        FinishWithoutResponse(error);
        return WebRequestAsyncOperation(self);
    }
    world->Service<WebRequestSystem>().Start(self);
    return WebRequestAsyncOperation(self);
}

void WebRequest::Abort() {
    if (stage_ == Stage::Done) return;
    const std::shared_ptr<WebRequest> keepAlive =
        shared_from_this(); // the system may hold the last reference
    // The system has to let go first: FinishWithoutResponse clears system_ and cleans up the easy
    // handle.
    if (system_ != nullptr) system_->Detach(*this);
    FinishWithoutResponse("Request aborted");
}

// Download figures come from body_, which HeaderLine empties at each new response, so a redirect's
// page is not counted. With 50 bytes held and a total of 200, the progress is 0.25.
void WebRequest::PublishProgress() {
    downloadedBytes_ = body_.size();
    uploadedBytes_ = liveUpNow_ > 0 ? static_cast<std::uint64_t>(liveUpNow_) : 0;
    downloadProgress_ = Fraction(static_cast<std::int64_t>(body_.size()), liveDownTotal_);
    uploadProgress_ = Fraction(liveUpNow_, liveUpTotal_);
}

void WebRequest::Finish(int curlCode) {
    PublishProgress();
    stage_ = Stage::Done;
    system_ = nullptr;
    // Overrides the fractions just published, which would stay at 0 for a response of unknown
    // length.
    downloadProgress_ = uploadProgress_ = 1.0f;
    long code = 0;
    curl_easy_getinfo(static_cast<CURL*>(easy_), CURLINFO_RESPONSE_CODE, &code);
    responseCode_ = code;
    const auto rc = static_cast<CURLcode>(curlCode);
    // The transfer's own outcome comes before the HTTP status: a connection lost in the middle of
    // a 200 response is a ConnectionError, with responseCode_ still 200.
    if (rc != CURLE_OK) {
        result_ = WebRequestResult::ConnectionError;
        error_ = curl_easy_strerror(rc);
        errorDetail_ = errorBuffer_[0] != '\0' ? std::string(errorBuffer_.data()) : error_;
    } else if (responseCode_ >= 400) {
        result_ = WebRequestResult::ProtocolError;
        // The status line as the server sent it; HTTP/2 has no reason phrase,
        // so one is supplied where it is well known.
        std::string line = statusLine_.empty() ? "HTTP " + std::to_string(responseCode_) : statusLine_;
        // A line with a reason has at least two spaces, as in "HTTP/1.1 404 Not Found". "HTTP/2
        // 404" has one and becomes "HTTP/2 404 Not Found"; a code missing from the table leaves
        // the line as it is.
        const std::string_view reason = ReasonPhrase(responseCode_);
        if (std::count(line.begin(), line.end(), ' ') < 2 && !reason.empty())
            line += " " + std::string(reason);
        error_ = line;
    } else {
        result_ = WebRequestResult::Success;
    }
    // Last, because the response code is read from easy_ above.
    FreeHandles();
}

// Does not query easy_, which is still null when there was no world or curl_easy_init failed.
void WebRequest::FinishWithoutResponse(std::string error) {
    PublishProgress();
    stage_ = Stage::Done;
    system_ = nullptr;
    downloadProgress_ = uploadProgress_ = 1.0f;
    result_ = WebRequestResult::ConnectionError;
    errorDetail_ = error;
    error_ = std::move(error);
    FreeHandles();
}

// The easy handle goes first because it still refers to the header list. Nulling both pointers
// makes a repeated call harmless, such as the destructor's after Finish.
void WebRequest::FreeHandles() {
    if (easy_ != nullptr) curl_easy_cleanup(static_cast<CURL*>(easy_));
    easy_ = nullptr;
    curl_slist_free_all(headerList_);
    headerList_ = nullptr;
}

} // namespace bc
