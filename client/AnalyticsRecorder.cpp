/*
 * Turns each analytics call into one JSON object, adds its text and a newline to the buffer
 * pending_, and tries at once to append the whole buffer to the file. Record is the one way in and
 * Flush the one way out, so lines reach the file in call order. What a failed write leaves behind
 * stays at the front of pending_ and is retried by the next operation; no timer does so. failing_
 * carries the state of an outage from one Flush to the next.
 */
#include "client/AnalyticsRecorder.h"

#include "engine/core/Log.h"
#include "engine/device/WallClock.h"
#include "engine/io/Paths.h"
#include "framework/json/Json.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <memory>
#include <type_traits>
#include <unistd.h>

namespace bc {
namespace {

constexpr const char* LOG_PREFIX = "[Analytics] ";

JTokenPtr ValueNode(const VendorValue& value) {
    return std::visit(
        [](const auto& v) -> JTokenPtr {
            using V = std::decay_t<decltype(v)>;
            // Covers int8_t and uint8_t, which are character types in C++; widened to int32_t, the
            // value 65 is written as 65 and not as "A".
            if constexpr (std::is_integral_v<V> && sizeof(V) == 1) {
                return JToken::Create(std::int32_t{v}); // a number here, not a character
            } else if constexpr (std::is_same_v<V, std::uint64_t>) {
                // The one number the model has no integer for: past the
                // 64-bit signed range it is written as a double.
                if (v > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
                    return JToken::Create(static_cast<double>(v));
                // Values up to 9223372036854775807 come here and stay integers;
                // 9223372036854775808 is the first to take the double branch.
                return JToken::Create(v);
            } else {
                return JToken::Create(v);
            }
        },
        value);
}

// Writes what it can of `bytes`; the count written, and errno on a failure.
std::size_t Append(const std::filesystem::path& file, std::string_view bytes, int& error) {
    error = 0;
    // O_APPEND puts each write at the current end of the file, and O_CREAT makes a missing file
    // but not a missing folder.
    const int fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = errno;
        return 0;
    }
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        // A signal cut the call short before anything was written, so the same bytes are tried
        // again.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A return of 0 sets no errno, so a full disk is reported in its place; leaving error
            // at 0 would look like success to Flush.
            error = n < 0 ? errno : ENOSPC;
            break;
        }
        // write may take fewer bytes than asked: if 60 of 100 go through, the next round starts at
        // offset 60 with 40 left.
        written += static_cast<std::size_t>(n);
    }
    // An earlier write error is kept, so the reason logged is the first one.
    if (::close(fd) != 0 && error == 0 && written == bytes.size()) error = errno;
    return written;
}

JObjectPtr NewLine(std::string_view op) {
    auto line = std::make_shared<JObject>();
    line->Add("time", WallClock::UnixMilliseconds());
    line->Add("op", op);
    return line;
}

} // namespace

std::filesystem::path AnalyticsRecorder::File() {
    return Paths::dataDirectory() / FILE_NAME;
}

void AnalyticsRecorder::StartSession(const std::string& appId, const std::string& channel) {
    const JObjectPtr line = NewLine("startSession");
    line->Add("appId", appId);
    line->Add("channel", channel);
    Record(*line);
}

void AnalyticsRecorder::EndSession() {
    Record(*NewLine("endSession"));
}

void AnalyticsRecorder::SetAccount(const std::string& id, const std::string& name) {
    const JObjectPtr line = NewLine("setAccount");
    line->Add("id", id);
    line->Add("name", name);
    Record(*line);
}

void AnalyticsRecorder::CustomEvent(const std::string& id, const std::optional<VendorParams>& params) {
    const JObjectPtr line = NewLine("event");
    line->Add("id", id);
    // An empty list still writes "params":{}, which keeps it distinct from an event without
    // parameters.
    if (params) {
        auto object = std::make_shared<JObject>();
        for (const auto& [name, value] : *params)
            object->Add(name, ValueNode(value));
        line->Add("params", object);
    }
    Record(*line);
}

void AnalyticsRecorder::Record(const JObject& line) {
    // The new line goes behind any unwritten bytes, so a line cut off midway is completed before
    // this one begins.
    pending_ += line.ToString();
    pending_ += '\n';
    Flush();
}

void AnalyticsRecorder::Flush() {
    const std::filesystem::path file = File();
    int error = 0;
    const std::size_t written = Append(file, pending_, error);
    // Runs on failure too: the bytes that did reach the file must go, or the next Flush would
    // write them twice.
    pending_.erase(0, written);
    if (error == 0) {
        if (failing_) Log::Info(std::string(LOG_PREFIX) + "writing " + file.string() + " again");
        failing_ = false;
        return;
    }
    if (!failing_)
        Log::Error(std::string(LOG_PREFIX) + "cannot write " + file.string() + ": " + std::strerror(error) +
                   "; the lines are kept and written when the file takes them");
    failing_ = true;
}

} // namespace bc
