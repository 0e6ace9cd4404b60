#pragma once
// The customer figure's wardrobe (on "CharacterHolder"): 21 looks, three per
// customer character (character c owns looks 3c .. 3c + 2), each a set of 25
// pictures that ChangeCharacter copies into the figure's 43 picture slots.

#include "engine/core/TypeRegistry.h"

#include <string>
#include <string_view>
#include <vector>

namespace bc {

class Image;

class CharacterChanger : public Component {
public:
    static constexpr int LOOKS = 21;

    struct CharacterStruct {
        std::string head, body, upperArm, lowerArm, neck, fist1, fist2, leg;
        std::string eyeOutlineNormal, eyeWhiteNormal, eyeOutlineMad, eyeWhiteMad, eyeLidOpen, eyeLidClosed;
        std::string mouthSad, mouthNormal, mouthMad, mouthHappy;
        std::string eyeBall, eyeBag, eyeBrown, nose, whiteCircle, downAccessory, upAccessory;
        friend bool operator==(const CharacterStruct&, const CharacterStruct&) = default;
    };

    // The figure's 43 picture slots (CharacterSprites), in this order.
    enum Slot : std::size_t {
        head,
        body,
        neck,
        nose,
        downAccessory,
        upAccessory,
        upperArmLeft,
        upperArmRight,
        lowerArmLeft,
        lowerArmRight,
        handLeft,
        handRight,
        handLeft2,
        handRight2,
        legRight,
        legLeft,
        EyeRightWhiteNormal,
        EyeLeftWhiteNormal,
        EyeBallRightNormal,
        EyeBallLeftNormal,
        EyeBallRightMad,
        EyeBallLeftMad,
        EyeRightOutlineNormal,
        EyeLeftOutlineNormal,
        EyeClosedRight1Normal,
        EyeClosedLeft1Normal,
        EyeClosedRight2Normal,
        EyeClosedLeft2Normal,
        EyeRightWhiteMad,
        EyeLeftWhiteMad,
        EyeRightOutlineMad,
        EyeLeftOutlineMad,
        EyeBrowRightMad,
        EyeBrowLeftMad,
        EyeBagRightMad,
        EyeBagLeftMad,
        mouthSad,
        mouthNormal,
        mouthMad,
        mouthHappy,
        shadowBig,
        shadowSmallLeft,
        shadowSmallRight,
        SLOT_COUNT
    };
    static constexpr std::size_t FIGURE_SLOTS = 43;
    static_assert(SLOT_COUNT == FIGURE_SLOTS);

    std::vector<CharacterStruct> ListOfCharacters; // 21 looks
    std::vector<Image*> CharacterSprites; // SLOT_COUNT entries in Slot order; missing ones are skipped
    // Where the looks' pictures are when the scene does not list them: look i
    // takes picture "<lookFolders[i]>/<part>" for each of its 25 parts.
    std::vector<std::string> lookFolders;

    // Otherwise the looks come from this data asset: {"looks": [{"head": "Sprites/..", ..}, ..]},
    // one object per look with its 25 pictures by name.
    std::string looksResource = "Sprites/Customers/Looks";

    // The looks of a looks document; logged and empty when it cannot be read.
    [[nodiscard]] static std::vector<CharacterStruct> LooksFromText(std::string_view text,
                                                                    std::string_view source);
    // A look whose pictures are "<folder>/head", "<folder>/body", ...
    [[nodiscard]] static CharacterStruct LookFromFolder(const std::string& folder);

    void Awake() override;
    // Copies look 0 .. 20 into the figure; another number is logged and ignored.
    void ChangeCharacter(int look);

    static void Describe(TypeInfo<CharacterChanger>& t);

private:
    void Put(Slot slot, const std::string& picture) const;
};

} // namespace bc
