#pragma once
// Helpers of the localisation tests: a temporary assets folder that the
// engine's resources read from, the log lines of a kind, and a clean
// localisation state (language, table, sources, backend) per test.

#include "engine/core/Log.h"
#include "engine/io/Paths.h"
#include "framework/localization/LResources.h"
#include "framework/localization/LanguageSources.h"
#include "framework/localization/Localization.h"
#include "framework/localization/LocalizedDict.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bc::test {

// Log lines since the last call that start with the level ("ERROR ", "INFO ").
inline std::vector<std::string> TakeLines(std::string_view level) {
    std::vector<std::string> lines;
    for (std::string& line : Log::TakeRecent())
        if (line.starts_with(level)) lines.push_back(std::move(line));
    return lines;
}

inline bool AnyLineContains(const std::vector<std::string>& lines, std::string_view text) {
    for (const std::string& line : lines)
        if (line.find(text) != std::string::npos) return true;
    return false;
}

// A folder under the temporary directory, set as the assets directory, and a
// data directory beside it; both removed with the object.
class TempAssets {
public:
    TempAssets() {
        const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = std::filesystem::temp_directory_path() /
               ("bc-l10n-" + std::string(info->test_suite_name()) + "-" + info->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_ / "StreamingAssets");
        Paths::SetAssetsDirectory(dir_);
        // What the game writes (preferences, downloads) stays inside the test too.
        dataDir_ = dir_.string() + "-data";
        std::filesystem::remove_all(dataDir_);
        Paths::SetDataDirectory(dataDir_);
    }
    ~TempAssets() {
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
        std::filesystem::remove_all(dataDir_, ignored);
    }
    TempAssets(const TempAssets&) = delete;
    TempAssets& operator=(const TempAssets&) = delete;

    [[nodiscard]] const std::filesystem::path& dir() const { return dir_; }
    [[nodiscard]] const std::filesystem::path& dataDir() const { return dataDir_; }
    void Write(const std::string& relativePath, std::string_view text) const {
        const std::filesystem::path file = dir_ / relativePath;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }

private:
    std::filesystem::path dir_;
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
