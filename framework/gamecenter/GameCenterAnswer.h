#pragma once
// The request layer for operations that promise their caller exactly one
// answer: RequestAPI, then `read` turns the reply's result into the answer.
// A transport error, a service error and a result `read` refuses (it throws:
// a strict JSON read of a missing member, a value out of range) are logged
// with the action and answered with `failure`, so the caller hears once
// whatever the service sent.
//
//   RequestAnswer<bool>("[TalGameCenter] ", "Feedback.RedPoint", params, false,
//       [](const JToken& result) { return result.OptBool(false); }, cb);

#include "engine/core/Log.h"
#include "framework/gamecenter/TalGameCenter.h"
#include "framework/json/JToken.h"

#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace bc {

// Read: Answer(const JToken& result). The result is the reply's "P", a JNone
// when the reply has none.
template <class Answer, class Read>
void RequestAnswer(std::string_view logPrefix, const std::string& action, const JObjectPtr& params,
                   Answer failure, Read read, std::function<void(Answer)> cb) {
    TalGameCenter::RequestAPI(
        action, params,
        [prefix = std::string(logPrefix), action, failure = std::move(failure), read = std::move(read),
         cb = std::move(cb)](const std::optional<std::string>& netErr, const std::optional<std::string>& err,
                             const JTokenPtr& ret) {
            Answer answer = failure;
            if (netErr) {
                Log::Warning(prefix + action + " failed: " + *netErr);
            } else if (err) {
                Log::Error(prefix + action + " error: " + *err);
            } else {
                try {
                    answer = read(*ret);
                } catch (const std::exception& e) {
                    Log::Error(prefix + action + " reply refused: " + e.what());
                    answer = failure;
                }
            }
            if (cb) cb(std::move(answer));
        });
}

} // namespace bc
