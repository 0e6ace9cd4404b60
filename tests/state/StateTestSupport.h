#pragma once
// Helpers of the state tests: a world on the shipped assets (for the key
// resource and the tuning record), a preference store in a scratch data
// directory of its own, and a look at what the stores hold.

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/device/Screen.h"
#include "engine/device/WallClock.h"
#include "engine/io/Paths.h"
#include "engine/io/PlayerPrefs.h"
#include "framework/crypto/AESUtil.h"
#include "framework/crypto/KeyResource.h"
#include "framework/crypto/PlayerPrefsAES.h"
#include "shell/hub/Messenger.h"
#include "tests/support/FreshGlobalVariables.h"
#include "tests/support/LogLines.h"
#include "tests/support/TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bc::test {

inline const std::filesystem::path SHIPPED_ASSETS = BC_TEST_ASSETS_DIR;

// A directory removed with its content at the end of the test.
using ScratchDir = TempDir;

// Every test starts from the process-wide state a fresh process has: the
// world's assets (no directory set over them), the first global game state,
// an idle message hub, the default screen and the real clock.
class StateTest : public ::testing::Test {
protected:
    void SetUp() override {
        Paths::SetAssetsDirectory({});
        ResetGlobalVariables();
        Messenger::ResetForTesting();
        Screen::Reset();
        WallClock::Reset();
        ASSERT_TRUE(PlayerPrefs::Open(data_.path()));
        (void)Log::TakeRecent();
    }
    void TearDown() override {
        PlayerPrefs::Close();
        WallClock::Reset();
    }

    // What a later process finds: the store closed and opened again.
    void Reopen() {
        PlayerPrefs::Close();
        ASSERT_TRUE(PlayerPrefs::Open(data_.path()));
    }

    // The plain text behind an encrypted entry, decrypted with the shipped key.
    static std::optional<std::string> EncryptedPlainText(std::string_view key) {
        const std::optional<std::string> stored = PlayerPrefs::ValueText(PlayerPrefsAES::StoredKey(key));
        if (!stored) return std::nullopt;
        auto material = AESKey::Load(AESKey::DEFAULT_NAME);
        if (!material) return "<no key: " + material.error() + ">";
        auto plain = AESUtil::Decrypt(*stored, material.value().key, material.value().iv);
        return plain ? plain.value() : "<undecryptable: " + plain.error() + ">";
    }

    static std::vector<std::string> TakeLines(std::string_view level) {
        return bc::test::TakeLines(std::string(level) + " ");
    }

    ScratchDir data_;
    World world_{WorldOptions{SHIPPED_ASSETS}};
};

} // namespace bc::test
