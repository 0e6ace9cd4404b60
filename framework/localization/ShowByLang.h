#pragma once
// Shows or hides objects by the current language, once, when its object
// first becomes active: the targets are active when the language is in
// `langs` (when it is not, with show false). Without targets it acts on its
// own object.
//
// In scene files a language is written by name or by value: "de" or 7000.

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "framework/localization/LanguageEnum.h"

#include <vector>

namespace bc {

template <> struct FieldCodec<LanguageEnum> {
    static bool Read(const JToken& value, LanguageEnum& out, LoadContext& ctx, std::string& error);
    static JTokenPtr Write(const LanguageEnum& value);
};

class ShowByLang : public Component {
public:
    std::vector<LanguageEnum> langs;
    bool show = true;
    std::vector<GameObject*> Targets;

    static void Describe(TypeInfo<ShowByLang>& t);

    void Awake() override;
};

} // namespace bc
