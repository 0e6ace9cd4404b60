// libFuzzer target for the asset bundle reader. The checksum in the header is made right
// before parsing, so mutations get past it to the records; an input too short for a header is
// read as it is.
//
// A bundle that is read must be written back to the same bytes (the layout has one form), and
// every asset must be found again by its name and kind; a refused one must say why.

#include "framework/res/AssetBundle.h"
#include "framework/res/ResHash.h"
#include "fuzz/FuzzSupport.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string bytes(reinterpret_cast<const char*>(data), size);
    if (bytes.size() >= bc::AssetBundle::HEADER_SIZE) {
        const std::uint32_t crc = bc::Crc32(std::span<const std::uint8_t>(
            data + bc::AssetBundle::HEADER_SIZE, size - bc::AssetBundle::HEADER_SIZE));
        for (std::size_t i = 0; i < 4; ++i)
            bytes[12 + i] = static_cast<char>((crc >> (8 * i)) & 0xffu);
    }
    std::string error;
    const std::optional<bc::AssetBundle> bundle = bc::AssetBundle::Parse(bytes, error);
    if (!bundle) {
        if (error.empty()) bc::fuzz::Fail("fuzz_bundle", "refused without a reason", "");
        return 0;
    }
    const std::optional<std::string> again = bc::AssetBundle::Write(bundle->assets(), error);
    if (!again) bc::fuzz::Fail("fuzz_bundle", "a bundle that was read cannot be written", error);
    if (*again != bytes) bc::fuzz::Fail("fuzz_bundle", "writing back changed the bytes", "");
    for (const bc::BundleAsset& asset : bundle->assets()) {
        std::string why;
        if (!bc::AssetBundle::ValidateAsset(asset, why))
            bc::fuzz::Fail("fuzz_bundle", "a bundle holds an asset it may not", why);
        (void)bc::KindName(asset.kind);
        (void)bc::KindFormats(asset.kind);
        for (const bc::ResourceType type :
             {bc::ResourceType::TextAsset, bc::ResourceType::Sprite, bc::ResourceType::AudioClip,
              bc::ResourceType::Font, bc::ResourceType::Prefab, bc::ResourceType::Scene})
            if (bc::KindServes(asset.kind, type) && bundle->Find(asset.name, type) == nullptr)
                bc::fuzz::Fail("fuzz_bundle", "an asset is not found by its own name", asset.name);
    }
    (void)bundle->GetAllScenePaths();
    return 0;
}
