#pragma once
// The tuning record: prices and time values, from the data asset "config"
// (assets/config.json, or a downloaded patch of it). Each Load asks the
// resource loader for the asset, so a changed asset counts from the next read;
// the text is parsed again only when the loader hands out another asset.
//
//   int price = Config::Load().powerHintValue;
//
// The asset is a JSON object with any of the fields below. A field the asset
// does not have keeps the value written here; a field of the wrong kind, an
// unknown member, a malformed or missing asset are logged ("[Config]") and
// leave the values written here in place.

#include <cstdint>
#include <string_view>

namespace bc {

struct Config {
    static constexpr const char* RESOURCE = "config";

    float chefChampionRemainingTime = 1800; // championship availability countdown, seconds
    float lessTimeForShake = 15;            // level clock: shake below this many seconds
    float timeDecreaseTo = 2;               // level clock
    float championTimeDecreaseValue = 30;   // championship countdown speed-up
    std::int32_t diffValueForGoalFlag = 10; // level goal display
    std::int32_t hallFreeCoinNum = 100;     // home-screen free coins
    std::int32_t originalCoinNum = 500;     // starting coin balance ("game_coins")
    std::int32_t powerHintValue = 200;      // Hints power-up price
    std::int32_t TipMasterValue = 250;      // Tip Master power-up price
    std::int32_t HappyTimePowerValue = 150; // Happy Time power-up price
    std::int32_t gameAddTimeValue = 200;    // extra-time price
    std::int32_t shopFreeCoinValue = 100;   // shop free coins

    // The record from the resource "config".
    [[nodiscard]] static Config Load();
    // The record from an asset's text; `source` names it in messages.
    [[nodiscard]] static Config FromText(std::string_view text, std::string_view source);

    friend bool operator==(const Config&, const Config&) = default;
};

} // namespace bc
