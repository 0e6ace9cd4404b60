/*
 * Turns a loader request into an optional string of its own; `error` is written only on failure.
 */
#include "client/StreamedText.h"

#include "framework/res/UResources.h"

namespace bc {

std::optional<std::string> ReadStreamedText(std::string_view name, std::string& error) {
    const std::shared_ptr<AssetRequest> file = UResources::LoadStreamingAsset(name);
    // An empty file still counts as success.
    if (!file->ok()) {
        error = file->error();
        return std::nullopt;
    }
    return std::string(file->text());
}

} // namespace bc
