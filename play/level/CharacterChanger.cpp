/*
 * Dresses a customer figure by copying the picture names of one look into its image slots. Awake
 * fills the list of looks from the first source that has any: looks already present, then folder
 * names, then a JSON document. ChangeCharacter later picks a look by index and spreads its
 * pictures over the slots. One macro list of parts drives both loaders, so a part's field name is
 * also its file name and its JSON key.
 */
#include "play/level/CharacterChanger.h"

#include "engine/core/Log.h"
#include "engine/io/Resources.h"
#include "engine/ui/Image.h"
#include "framework/json/JArray.h"
#include "framework/json/JObject.h"

namespace bc {
namespace {

// Each part of a look with its name, for the folder convention.
// clang-format off
#define BC_LOOK_PARTS(X) \
    X(head) X(body) X(upperArm) X(lowerArm) X(neck) X(fist1) X(fist2) X(leg) \
    X(eyeOutlineNormal) X(eyeWhiteNormal) X(eyeOutlineMad) X(eyeWhiteMad) \
    X(eyeLidOpen) X(eyeLidClosed) X(mouthSad) X(mouthNormal) X(mouthMad) X(mouthHappy) \
    X(eyeBall) X(eyeBag) X(eyeBrown) X(nose) X(whiteCircle) X(downAccessory) X(upAccessory)
// clang-format on

} // namespace

// A slot beyond the end of CharacterSprites, or one holding null, is skipped, so a partly wired
// figure still takes the pictures it has room for.
void CharacterChanger::Put(Slot slot, const std::string& picture) const {
    if (slot < CharacterSprites.size() && CharacterSprites[slot] != nullptr)
        CharacterSprites[slot]->sprite = picture;
}

// The macro makes one assignment per part: folder "A/B" gives head the name "A/B/head". Renaming a
// field therefore changes the picture asked for. Whether the picture exists is not checked here.
CharacterChanger::CharacterStruct CharacterChanger::LookFromFolder(const std::string& folder) {
    CharacterStruct look;
#define BC_PART(name) look.name = folder + "/" #name;
    BC_LOOK_PARTS(BC_PART)
#undef BC_PART
    return look;
}

std::vector<CharacterChanger::CharacterStruct> CharacterChanger::LooksFromText(std::string_view text,
                                                                               std::string_view source) {
    std::vector<CharacterStruct> looks;
    // Each step passes null on to the next, so a missing root object, a missing "looks" key and a
    // value that is not an array all end in the one error below.
    JTokenPtr document = JToken::OptParse(text, nullptr);
    JObjectPtr root = document != nullptr ? document->GetObject() : nullptr;
    JTokenPtr list = root != nullptr ? root->Find("looks") : nullptr;
    JArrayPtr entries = list != nullptr ? list->GetArray() : nullptr;
    if (entries == nullptr) {
        Log::Error("[CharacterChanger] " + std::string(source) +
                   ": not a looks document ({\"looks\": [..]})");
        return looks;
    }
    for (int i = 0; i < entries->Count(); ++i) {
        JTokenPtr entry = (*entries)[i];
        JObjectPtr object = entry != nullptr ? entry->GetObject() : nullptr;
        CharacterStruct look;
        bool complete = object != nullptr;
        // Runs once per part of the entry. A part without a string leaves its field empty and
        // clears complete, so a look gets a single warning however many parts it lacks.
        auto part = [&](std::string& out, const char* name) {
            JTokenPtr value = object != nullptr ? object->Find(name) : nullptr;
            std::optional<std::string> picture = value != nullptr ? value->GetString() : std::nullopt;
            if (picture)
                out = *picture;
            else
                complete = false;
        };
#define BC_PART(name) part(look.name, #name);
        BC_LOOK_PARTS(BC_PART)
#undef BC_PART
        if (!complete)
            Log::Warning("[CharacterChanger] " + std::string(source) + ": look " + std::to_string(i) +
                         " lacks pictures; those slots keep what they show");
        // Even an incomplete entry is added, because looks are chosen by position. If entry 4 were
        // dropped, index 5 would show entry 6, and the customer that owns looks 3 to 5 would wear
        // one of the next customer's.
        looks.push_back(std::move(look));
    }
    return looks;
}

void CharacterChanger::Awake() {
    // Looks that are already there win, which also makes a second Awake harmless to the list.
    if (!ListOfCharacters.empty()) return;
    for (const std::string& folder : lookFolders)
        ListOfCharacters.push_back(LookFromFolder(folder));
    // The document is read only if no folder was named. Each folder adds exactly one look, so
    // folder i becomes look i.
    if (!ListOfCharacters.empty() || looksResource.empty()) return;
    if (std::optional<std::string> text = Resources::LoadText(looksResource))
        ListOfCharacters = LooksFromText(*text, looksResource);
    else
        Log::Error("[CharacterChanger] no looks at " + looksResource);
}

void CharacterChanger::ChangeCharacter(int look) {
    // The limit is the number of looks actually loaded, not LOOKS. With all 21 present, the last
    // customer, 6, uses 18 to 20 and 21 is refused.
    if (look < 0 || look >= static_cast<int>(ListOfCharacters.size())) {
        Log::Warning("[CharacterChanger] no look " + std::to_string(look) + " among " +
                     std::to_string(ListOfCharacters.size()));
        return;
    }
    const CharacterStruct& c = ListOfCharacters[static_cast<std::size_t>(look)];
    // The first argument is a Slot enumerator and the second a string of the look; some, such as
    // head, share a spelling. Left and right slots take the same picture, eyeBall serves four
    // slots and whiteCircle three. The pictures for every mood are set together, and choosing
    // which mood shows is not done here.
    Put(head, c.head);
    Put(body, c.body);
    Put(neck, c.neck);
    Put(nose, c.nose);
    Put(downAccessory, c.downAccessory);
    Put(upAccessory, c.upAccessory);
    Put(upperArmLeft, c.upperArm);
    Put(upperArmRight, c.upperArm);
    Put(lowerArmLeft, c.lowerArm);
    Put(lowerArmRight, c.lowerArm);
    Put(handLeft, c.fist1);
    Put(handRight, c.fist1);
    Put(handLeft2, c.fist2);
    Put(handRight2, c.fist2);
    Put(legRight, c.leg);
    Put(legLeft, c.leg);
    Put(EyeRightWhiteNormal, c.eyeWhiteNormal);
    Put(EyeLeftWhiteNormal, c.eyeWhiteNormal);
    Put(EyeBallRightNormal, c.eyeBall);
    Put(EyeBallLeftNormal, c.eyeBall);
    Put(EyeBallRightMad, c.eyeBall);
    Put(EyeBallLeftMad, c.eyeBall);
    Put(EyeRightOutlineNormal, c.eyeOutlineNormal);
    Put(EyeLeftOutlineNormal, c.eyeOutlineNormal);
    Put(EyeClosedRight1Normal, c.eyeLidOpen);
    Put(EyeClosedLeft1Normal, c.eyeLidOpen);
    Put(EyeClosedRight2Normal, c.eyeLidClosed);
    Put(EyeClosedLeft2Normal, c.eyeLidClosed);
    Put(EyeRightWhiteMad, c.eyeWhiteMad);
    Put(EyeLeftWhiteMad, c.eyeWhiteMad);
    Put(EyeRightOutlineMad, c.eyeOutlineMad);
    Put(EyeLeftOutlineMad, c.eyeOutlineMad);
    Put(EyeBrowRightMad, c.eyeBrown);
    Put(EyeBrowLeftMad, c.eyeBrown);
    Put(EyeBagRightMad, c.eyeBag);
    Put(EyeBagLeftMad, c.eyeBag);
    Put(mouthSad, c.mouthSad);
    Put(mouthNormal, c.mouthNormal);
    Put(mouthMad, c.mouthMad);
    Put(mouthHappy, c.mouthHappy);
    Put(shadowBig, c.whiteCircle);
    Put(shadowSmallLeft, c.whiteCircle);
    Put(shadowSmallRight, c.whiteCircle);
}

void CharacterChanger::Describe(TypeInfo<CharacterChanger>& t) {
    t.Field("lookFolders", &CharacterChanger::lookFolders);
    t.Field("looksResource", &CharacterChanger::looksResource);
    t.Field("CharacterSprites", &CharacterChanger::CharacterSprites);
    t.Method("ChangeCharacter", &CharacterChanger::ChangeCharacter);
}

} // namespace bc
