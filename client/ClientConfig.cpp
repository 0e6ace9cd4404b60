/*
 * Fills one set of public fields from the packaged file, the native host and the remote
 * configuration, each source writing its own fields through its own setter. Load decrypts and
 * parses the file and hands the object to Set, which also subscribes to the remote configuration.
 * From then on OnConfigInited can run at any notice and calls OnChange; the other two setters do
 * not. The setters differ in whether an absent key resets a field or leaves it alone.
 */
#include "client/ClientConfig.h"

#include "client/Defines.h"
#include "client/StreamedText.h"
#include "engine/core/Log.h"
#include "engine/device/BuildSettings.h"
#include "framework/crypto/DESUtil.h"
#include "framework/json/Json.h"

#include <exception>

namespace bc {
namespace {

constexpr const char* LOG_PREFIX = "[ClientConfig] ";

// The file's JSON object, or an empty one with the reason in the log.
JObjectPtr ReadFile() {
    std::string error;
    const std::optional<std::string> text = ReadStreamedText(ClientConfig::FILE_NAME, error);
    if (!text) {
        Log::Error(std::string(LOG_PREFIX) + ClientConfig::FILE_NAME + " cannot be read (" + error +
                   "); using the defaults");
        return std::make_shared<JObject>();
    }
    // The text passes three gates in turn: readable, decryptable, a JSON object. Each failure
    // returns an empty object and not null, so Set still runs and gives the file's fields their
    // defaults.
    const CryptoResult<std::string> plain = DESUtil::DefaultDecrypt(*text);
    if (!plain.ok()) {
        Log::Error(std::string(LOG_PREFIX) + ClientConfig::FILE_NAME + " cannot be decrypted (" +
                   plain.error() + "); using the defaults");
        return std::make_shared<JObject>();
    }
    JTokenPtr parsed;
    try {
        parsed = JToken::Parse(plain.value());
    } catch (const std::exception&) {
        // A parse error becomes null, so broken text and valid JSON of another kind, such as
        // [1,2], share the check below.
        parsed = nullptr;
    }
    if (parsed == nullptr || !parsed->IsObject()) {
        Log::Error(std::string(LOG_PREFIX) + ClientConfig::FILE_NAME +
                   " does not hold a JSON object; using the defaults");
        return std::make_shared<JObject>();
    }
    return parsed->AsObject();
}

} // namespace

// Both objects start empty, not null, and the setters below ignore a null configuration, so
// neither pointer is set to null here.
ClientConfig::ClientConfig()
    : NativeConfig(std::make_shared<JObject>()), ServerConfig(std::make_shared<JObject>()),
      ShareUrl(BuildSettings::Get("shareUrl")) {}

std::unique_ptr<ClientConfig> ClientConfig::Load() {
    auto config = std::make_unique<ClientConfig>();
    // The subscription made in Set captures this, so the object must stay at its address; it is on
    // the heap and cannot be copied.
    config->Set(ReadFile());
    return config;
}

void ClientConfig::Set(const JObjectPtr& data) {
    // Null data leaves the fields as they are but still subscribes. An object without
    // "VersionCode" sets it back to 0, even after an earlier Set gave it a value.
    if (data != nullptr) {
        const JObject& d = *data;
        Version = d["Version"]->OptString("");
        VersionCode = d["VersionCode"]->OptInt(0);
        TVMode = d["TVMode"]->OptBool(false);
        Log = d["Log"]->OptBool(false);
        ShowFPS = d["ShowFPS"]->OptBool(false);
    }
    // A repeated Set keeps the running subscription, so a notice is not handled twice.
    if (!subscription_.active())
        subscription_ =
            ConfigNotice::Subscribe([this](const GameCenterConfig& remote) { OnConfigInited(remote); });
}

void ClientConfig::SetNativeConfig(const JObjectPtr& config) {
    if (config == nullptr) return;
    const JObject& c = *config;
    // The field is its own fallback here, unlike the lines below. {"SupportPay":true} leaves
    // TypeName at "test", turns SupportPay on and turns UseOrvo off.
    TypeName = c["TypeName"]->OptString(TypeName);
    CanAutoLogin = c["CanAutoLogin"]->OptBool(false);
    SupportPay = c["SupportPay"]->OptBool(false);
    SupportQuit = c["SupportQuit"]->OptBool(false);
    SupportReview = c["SupportReview"]->OptBool(false);
    UseOrvo = c["UseOrvo"]->OptBool(false);
    OrvoAppID = c["OrvoAppID"]->OptString("");
    IsShiboyun = c["IsShiboyun"]->OptBool(false);
    // The whole object is kept, so keys without a field of their own can still be looked up.
    NativeConfig = config;
}

void ClientConfig::OnConfigInited(const GameCenterConfig& remote) {
    if (remote.config != nullptr) {
        const JObject& c = *remote.config;
        SupportIAP = c["SupportIAP"]->OptBool(SupportIAP);
        SupportFeedback = c["SupportFeedback"]->OptBool(SupportFeedback);
        SupportUserCenter = c["SupportUserCenter"]->OptBool(SupportUserCenter);
        SupportCDKey = c["SupportCDKey"]->OptBool(SupportCDKey);
        SupportQRCode = c["SupportQRCode"]->OptBool(SupportQRCode);
        SupportShare = c["SupportShare"]->OptBool(SupportShare);
        SupportLeaderboard = c["SupportLeaderboard"]->OptBool(SupportLeaderboard);
        GMToolsOpen = c["GMToolsOpen"]->OptBool(GMToolsOpen);
        ShareUrl = c["ShareUrl"]->OptString(ShareUrl);
        // These two come from the notice itself, not from its JSON object, and replace the old
        // values even when they are empty.
        CheckUpdateURL = remote.checkUpdateURL;
        FeedbackURL = remote.feedbackURL;
        // ShareURL and ShareUrl are separate fields with separate keys. Without "share_url" this
        // one returns to the constant, while ShareUrl keeps its last value.
        ShareURL = c["share_url"]->OptString(Defines::GAME_SHARE_URL);
        AdHideTime = c["AdHideTime"]->GetArray();
        ServerConfig = remote.config;
    }
    // Called after all fields are set, so the listener sees the new values together; with no
    // remote object it sees the old ones.
    if (OnChange) OnChange();
}

// Holds just the three switches read from the file; Version and VersionCode are left out.
JObjectPtr ClientConfig::ToJson() const {
    auto json = std::make_shared<JObject>();
    json->Add("TVMode", TVMode);
    json->Add("Log", Log);
    json->Add("ShowFPS", ShowFPS);
    return json;
}

} // namespace bc
