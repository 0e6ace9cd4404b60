#pragma once
// The publisher client's configuration, from three sources:
//   the packaged "Config.json" (Load, Set): Version, VersionCode, TVMode, Log, ShowFPS;
//   the native host's configuration when it has started (SetNativeConfig);
//   the game-center client's remote configuration (OnConfigInited), which the
//   configuration subscribes to in Set and stops hearing when it is destroyed.
//
// "Config.json" is a streamed file, a downloaded "Config" winning over the
// packaged one; its text is the Base64 of the DES-CBC ciphertext of a UTF-8
// JSON object, under the key and IV of the "DESKey" resource (the tool
// tools/pack-config writes it). A file that is missing, cannot be decrypted
// or does not hold an object gives the defaults, with one error line.
//
// Keys that are absent or of another kind read as the field's default (the
// JSON model's Opt getters). What each source does with an absent key is
// written beside the setters.

#include "framework/gamecenter/ConfigNotice.h"
#include "framework/json/JsonFwd.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace bc {

class ClientConfig {
public:
    static constexpr const char* FILE_NAME = "Config.json";

    std::string Version;
    std::int32_t VersionCode = 0;
    bool TVMode = false;
    bool Log = false;
    bool ShowFPS = false;
    bool SupportIAP = false;
    bool SupportFeedback = true;
    bool SupportUserCenter = true;
    bool SupportCDKey = false;
    bool SupportQRCode = false;
    bool SupportShare = true;
    bool SupportLeaderboard = false;
    std::optional<std::string> CheckUpdateURL;
    std::optional<std::string> FeedbackURL;
    std::optional<std::string> ShareURL;
    std::string TypeName = "test";
    bool CanAutoLogin = false;
    bool SupportPay = false;
    bool SupportQuit = false;
    bool SupportReview = false;
    bool UseOrvo = false;
    std::string OrvoAppID;
    bool IsShiboyun = false;
    JArrayPtr AdHideTime; // null: none
    std::function<void()> OnChange;
    JObjectPtr NativeConfig;
    JObjectPtr ServerConfig;
    bool GMToolsOpen = false;
    std::string ShareUrl; // the build's share link until the remote configuration names one

    ClientConfig();
    ClientConfig(const ClientConfig&) = delete;
    ClientConfig& operator=(const ClientConfig&) = delete;

    // Reads "Config.json" and applies it with Set.
    [[nodiscard]] static std::unique_ptr<ClientConfig> Load();

    // The file keys; subscribes to the game-center client's configuration
    // notification (once).
    void Set(const JObjectPtr& data);
    // Nothing when absent. TypeName keeps its value when the key is absent;
    // CanAutoLogin, SupportPay, SupportQuit, SupportReview, UseOrvo and
    // IsShiboyun become false and OrvoAppID empty.
    void SetNativeConfig(const JObjectPtr& config);
    // When the configuration is present: the Support… switches, GMToolsOpen
    // and ShareUrl keep their value when absent; the two addresses are the
    // game-center client's; ShareURL falls back to Defines::GAME_SHARE_URL;
    // AdHideTime is none unless an array. OnChange is called either way.
    void OnConfigInited(const GameCenterConfig& remote);

    // {"TVMode", "Log", "ShowFPS"}.
    [[nodiscard]] JObjectPtr ToJson() const;

    [[nodiscard]] bool subscribed() const { return subscription_.active(); }

private:
    ConfigNotice::Subscription subscription_;
};

} // namespace bc
