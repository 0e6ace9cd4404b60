#include "state/Config.h"

#include "engine/core/Log.h"
#include "framework/json/Json.h"
#include "framework/res/UResources.h"

#include <memory>
#include <optional>
#include <string>

namespace bc {
namespace {

constexpr std::string_view LOG_PREFIX = "[Config] ";

struct FloatField {
    const char* name;
    float Config::*member;
};
struct IntField {
    const char* name;
    std::int32_t Config::*member;
};

constexpr FloatField FLOAT_FIELDS[] = {
    {"chefChampionRemainingTime", &Config::chefChampionRemainingTime},
    {"lessTimeForShake", &Config::lessTimeForShake},
    {"timeDecreaseTo", &Config::timeDecreaseTo},
    {"championTimeDecreaseValue", &Config::championTimeDecreaseValue},
};
constexpr IntField INT_FIELDS[] = {
    {"diffValueForGoalFlag", &Config::diffValueForGoalFlag},
    {"hallFreeCoinNum", &Config::hallFreeCoinNum},
    {"originalCoinNum", &Config::originalCoinNum},
    {"powerHintValue", &Config::powerHintValue},
    {"TipMasterValue", &Config::TipMasterValue},
    {"HappyTimePowerValue", &Config::HappyTimePowerValue},
    {"gameAddTimeValue", &Config::gameAddTimeValue},
    {"shopFreeCoinValue", &Config::shopFreeCoinValue},
};

void Complain(std::string_view source, const std::string& what) {
    Log::Error(std::string(LOG_PREFIX) + std::string(source) + ": " + what);
}

// Applies one member; false when the name is not a field of the record.
bool ApplyMember(Config& config, const JObject::Member& member, std::string_view source) {
    for (const FloatField& field : FLOAT_FIELDS) {
        if (member.name != field.name) continue;
        const std::optional<float> value =
            member.value->Type() == JType::Number ? member.value->GetFloat() : std::nullopt;
        if (value)
            config.*field.member = *value;
        else
            Complain(source, "\"" + member.name.str() + "\" is not a number; keeping " +
                                 std::to_string(config.*field.member));
        return true;
    }
    for (const IntField& field : INT_FIELDS) {
        if (member.name != field.name) continue;
        std::optional<std::int32_t> value =
            member.value->Type() == JType::Number ? member.value->GetInt() : std::nullopt;
        // A price or count with a fraction is a content mistake, not something to round.
        if (value && member.value->GetDouble() != static_cast<double>(*value)) value.reset();
        if (value)
            config.*field.member = *value;
        else
            Complain(source, "\"" + member.name.str() + "\" is not a 32-bit integer; keeping " +
                                 std::to_string(config.*field.member));
        return true;
    }
    return false;
}

} // namespace

Config Config::FromText(std::string_view text, std::string_view source) {
    Config config;
    JObjectPtr root;
    try {
        root = JObject::Parse(text);
    } catch (const std::exception& error) {
        Complain(source, std::string("malformed JSON (") + error.what() + "); using the built-in values");
        return config;
    }
    if (!root) {
        Complain(source, "not a JSON object; using the built-in values");
        return config;
    }
    for (const JObject::Member& member : root->Members())
        if (!ApplyMember(config, member, source))
            Complain(source, "unknown field \"" + member.name.str() + "\" ignored");
    return config;
}

Config Config::Load() {
    // Through the patch-aware loader, so a downloaded copy of the record wins.
    const std::shared_ptr<const TextAsset> asset = UResources::Load<TextAsset>(RESOURCE);
    if (!asset) {
        Log::Error(std::string(LOG_PREFIX) + "no data asset \"" + RESOURCE + "\"; using the built-in values");
        return Config{};
    }
    // The loaders hand out the asset they already hold while its source is
    // unchanged, and a new one otherwise (a changed file, a patch registered by
    // a rescan); holding the asset keeps its identity from being reused.
    static std::shared_ptr<const TextAsset> parsedAsset;
    static Config parsed;
    if (asset != parsedAsset) {
        parsed = FromText(asset->text(), "config");
        parsedAsset = asset;
    }
    return parsed;
}

} // namespace bc
