/*
 * Merges language tables into one key-to-text map and answers lookups from it. Load notes the
 * table name, fetches the asset and hands its text to LoadText, which merges it member by member;
 * Localized finds a text, fills its placeholders and restores line breaks. Map and names last
 * until UnLoad, so loading another language without it would keep old texts for keys the new
 * tables lack.
 */
#include "framework/localization/LocalizedDict.h"

#include "engine/core/Log.h"
#include "framework/json/Json.h"
#include "framework/localization/LResources.h"
#include "framework/localization/LocalizedUtil.h"

#include <algorithm>

namespace bc {

LocalizedDict& LocalizedDict::Ins() {
    static LocalizedDict instance;
    return instance;
}

bool LocalizedDict::Load(std::string_view tableName) {
    // A table asked for twice is listed once, so a reload loads it once.
    if (std::find(tables_.begin(), tables_.end(), tableName) == tables_.end())
        tables_.emplace_back(tableName);
    const std::shared_ptr<const TextAsset> table = LResources::Load<TextAsset>(tableName);
    if (table == nullptr) {
        Log::Error("没有找到当前语言对应的资源" + std::string(tableName));
        return false;
    }
    LoadText(tableName, table->text());
    return true;
}

void LocalizedDict::LoadText(std::string_view tableName, std::string_view json) {
    const JObjectPtr members = JObject::Parse(json);
    if (members == nullptr)
        throw JsonException("localisation table " + std::string(tableName) + " holds no JSON object");
    for (const JObject::Member& member : members->Members()) {
        const std::string& text = member.value->AsString(); // a non-string ends the load here
        auto [at, added] = Dict.try_emplace(member.name.str(), text);
        if (!added) {
            Log::Error(CompositeFormat("发现重复的key{0},将替换该key对应的值", {member.name.view()}));
            at->second = text;
        }
    }
}

std::string LocalizedDict::Localized(std::string_view key, const FormatArgs& args) const {
    const auto at = Dict.find(std::string(key));
    std::string text;
    if (at != Dict.end()) {
        text = at->second;
        // Without arguments the text is not formatted, so a "{0}" in it stays as written.
        if (!args.empty()) {
            std::string error;
            text = CompositeFormat(text, args, &error);
            if (!error.empty()) Log::Error("Localized text of " + std::string(key) + ": " + error);
        }
    }
    // Line breaks are restored after formatting, so a "$$$" that came in through an argument
    // becomes one too.
    if (!text.empty()) return LocalizedUtil::RecoverNewLine(text);
    Log::Error("没有找到相应的本地化字符串:" + std::string(key));
    return std::string(key);
}

} // namespace bc
