#pragma once
// What the fuzz targets share: a scratch folder laid out like assets/ (the game's own prefabs,
// sprites and animations linked in, so inputs can name them), a quiet log, and a clear way to
// fail.

#include "engine/core/Log.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>
#include <unistd.h>

namespace bc::fuzz {

[[noreturn]] inline void Fail(const char* target, const char* what, const std::string& detail) {
    std::fprintf(stderr, "%s: %s\n%s\n", target, what, detail.c_str());
    std::abort();
}

// The game's messages about bad input are expected by the thousand; libFuzzer's own reports
// do not go through std::cerr and stay visible.
inline void QuietLog() {
    std::cerr.setstate(std::ios::failbit);
    (void)Log::TakeRecent();
}

// A folder of this process under the temporary directory, holding links to the packaged
// content folders that are named; made on first use.
inline const std::filesystem::path& ScratchAssets(std::initializer_list<const char*> linked) {
    static const std::filesystem::path dir = [&] {
        namespace fs = std::filesystem;
        const fs::path d = fs::temp_directory_path() / ("bc-fuzz-" + std::to_string(::getpid()));
        fs::remove_all(d);
        fs::create_directories(d);
        for (const char* name : linked)
            fs::create_directory_symlink(fs::path(BC_ASSETS_DIR) / name, d / name);
        return d;
    }();
    return dir;
}

inline void WriteFile(const std::filesystem::path& file, std::string_view bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out.flush()) Fail("fuzz", "cannot write the scratch file", file.string());
}

} // namespace bc::fuzz
