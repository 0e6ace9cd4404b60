#pragma once
// Helpers of the localisation tests: a temporary assets folder that the
// engine's resources read from, and a clean localisation state (language,
// table, sources, backend) per test. The log lines of a kind come from
// tests/support/LogLines.h.

#include "engine/core/Log.h"
#include "engine/io/Paths.h"
#include "framework/localization/LResources.h"
#include "framework/localization/LanguageSources.h"
#include "framework/localization/Localization.h"
#include "framework/localization/LocalizedDict.h"
#include "tests/support/LogLines.h"
#include "tests/support/NamedTempFolder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace bc::test {

// The assets folder of a test (a NamedTempFolder), set as the assets
// directory with a StreamingAssets folder in it, and a data directory beside
// it; both removed with the object.
class TempAssets : public NamedTempFolder {
public:
    TempAssets() : NamedTempFolder("bc-l10n-") {
        std::filesystem::create_directories(dir() / "StreamingAssets");
        Paths::SetAssetsDirectory(dir());
        // What the game writes (preferences, downloads) stays inside the test too.
        dataDir_ = dir().string() + "-data";
        std::filesystem::remove_all(dataDir_);
        Paths::SetDataDirectory(dataDir_);
    }
    ~TempAssets() {
        std::error_code ignored;
        std::filesystem::remove_all(dataDir_, ignored);
    }
    TempAssets(const TempAssets&) = delete;
    TempAssets& operator=(const TempAssets&) = delete;

    [[nodiscard]] const std::filesystem::path& dataDir() const { return dataDir_; }

private:
    std::filesystem::path dataDir_;
};

// Every test starts from the state of a fresh process.
class LocalizationTest : public ::testing::Test {
protected:
    void SetUp() override { Clean(); }
    void TearDown() override { Clean(); }

    static void Clean() {
        Localization::Reset();
        LocalizedDict::Ins().UnLoad();
        LanguageSources::Set(LanguageSources::Defaults());
        LResources::SetBackend(nullptr);
        (void)Log::TakeRecent();
    }

    // Sources with fixed answers: the stored preference, language.txt, the device.
    static void UseSources(std::optional<std::string> stored, std::optional<std::string> file,
                           std::string device) {
        LanguageSources s;
        s.storedLanguage = [stored] { return stored; };
        s.languageFile = [file] { return file; };
        s.systemLanguage = [device] { return device; };
        LanguageSources::Set(std::move(s));
    }
};

} // namespace bc::test
