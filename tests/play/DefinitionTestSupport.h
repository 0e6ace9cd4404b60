#pragma once
// Helpers shared by the definition parser tests: the error lines the log
// took since the last call, and a temporary assets folder.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"

namespace bc::test {

inline std::vector<std::string> TakeErrors() {
    std::vector<std::string> errors;
    for (std::string& line : Log::TakeRecent())
        if (line.starts_with("ERROR ")) errors.push_back(std::move(line));
    return errors;
}

// A folder under the system's temporary directory, removed with the object.
class TempAssets {
public:
    TempAssets() {
        const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = std::filesystem::temp_directory_path() /
               ("bc-play-" + std::string(info->test_suite_name()) + "-" + info->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    ~TempAssets() {
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
    TempAssets(const TempAssets&) = delete;
    TempAssets& operator=(const TempAssets&) = delete;

    [[nodiscard]] const std::filesystem::path& dir() const { return dir_; }
    void Write(const std::string& relativePath, std::string_view text) const {
        const std::filesystem::path file = dir_ / relativePath;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }

private:
    std::filesystem::path dir_;
};

} // namespace bc::test
