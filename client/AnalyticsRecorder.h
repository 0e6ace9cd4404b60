#pragma once
// The analytics vendor of the desktop build: every operation becomes one JSON
// line appended to "analytics.jsonl" in the data folder; nothing goes over the
// network. Each line carries the wall clock's Unix milliseconds ("time") and
// the operation ("op"):
//
//   {"time":1773483300000,"op":"startSession","appId":"A1","channel":"desktop"}
//   {"time":1773483300000,"op":"setAccount","id":"3f9c...","name":"none"}
//   {"time":1773483305120,"op":"event","id":"开局","params":{"level":3,"name":"a"}}
//   {"time":1773483390000,"op":"endSession"}
//
// An event sent without parameters has no "params". (The writer escapes
// characters outside ASCII, so "开局" stands in the file as "\u5F00\u5C40".)
//
// A line that cannot be written (the folder is read-only, the disk full) is
// kept, with whatever part of it did not reach the file, and written ahead of
// the next line once the file takes writes again: an outage loses no line and
// breaks none. The first failure of an outage is logged with its reason; the
// lines after it are not, until a write succeeds again.

#include "client/AnalyticsVendor.h"

#include <filesystem>
#include <string>

namespace bc {

class JObject;

class AnalyticsRecorder : public AnalyticsVendor {
public:
    static constexpr const char* FILE_NAME = "analytics.jsonl";

    // "<data folder>/analytics.jsonl" of the moment (Paths::dataDirectory).
    [[nodiscard]] static std::filesystem::path File();

    void StartSession(const std::string& appId, const std::string& channel) override;
    void EndSession() override;
    void SetAccount(const std::string& id, const std::string& name) override;
    void CustomEvent(const std::string& id, const std::optional<VendorParams>& params) override;

    // The bytes waiting for the file to take writes again (empty when all is written).
    [[nodiscard]] const std::string& pending() const { return pending_; }

private:
    void Record(const JObject& line);
    void Flush();

    std::string pending_;
    bool failing_ = false; // the outage is logged
};

} // namespace bc
