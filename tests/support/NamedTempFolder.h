#pragma once
// A folder under the system's temporary directory named after the running
// test ("<prefix><suite>-<test>"), emptied on creation and removed with the
// object, with a helper to write files into it.

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <string_view>

namespace bc::test {

class NamedTempFolder {
public:
    explicit NamedTempFolder(std::string_view prefix) {
        const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = std::filesystem::temp_directory_path() /
               (std::string(prefix) + info->test_suite_name() + "-" + info->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    ~NamedTempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
    NamedTempFolder(const NamedTempFolder&) = delete;
    NamedTempFolder& operator=(const NamedTempFolder&) = delete;

    [[nodiscard]] const std::filesystem::path& dir() const { return dir_; }
    // Writes the file at the path under the folder, making its parent folders.
    void Write(const std::string& relativePath, std::string_view text) const {
        const std::filesystem::path file = dir_ / relativePath;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }

private:
    std::filesystem::path dir_;
};

} // namespace bc::test
