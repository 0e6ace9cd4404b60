#pragma once
// One customer character as the character file describes it. The list is
// loaded and kept for content tools and future rules; play itself pays a
// fixed tip and takes the patience from the patience bar's own settings.

#include <cstdint>
#include <string>

namespace bc {

struct CharacterStruct {
    std::string characterName;
    std::int32_t maxTip = 0;
    std::int32_t patience = 0;

    friend bool operator==(const CharacterStruct&, const CharacterStruct&) = default;
};

} // namespace bc
