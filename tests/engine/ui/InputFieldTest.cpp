/*
 * Checks the path of text into an input field: what the filter keeps for each content type, which
 * events typing and setting raise, and what the label and placeholder then show. Filter is tested
 * alone through a table of cases. The other tests use a fixture whose listeners write change
 * events into changes and end-of-edit events into ends, so a test can compare both their values
 * and their order. SetTextAsTyped plays the part of a player typing, while SetText and
 * SetTextWithoutNotify stand for code and loading.
 */
#include "engine/ui/InputField.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTypes.h"
#include "tests/support/Widgets.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace bc::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using Type = InputField::ContentType;

// One row of the filter table. A limit of 0 means no limit, as the rows with longer kept text
// show.
struct FilterCase {
    Type type;
    int limit;
    const char* typed;
    const char* kept;
};

class InputFilter : public ::testing::TestWithParam<FilterCase> {};

TEST_P(InputFilter, KeepsWhatTheFieldAccepts) {
    const FilterCase& c = GetParam();
    EXPECT_EQ(InputField::Filter(c.typed, c.type, c.limit), c.kept)
        << "type " << static_cast<int>(c.type) << ", limit " << c.limit << ", typed \"" << c.typed << "\"";
}

// A minus sign counts only in front and towards the limit: "-12a3-4" gives "-1234", and "-123" cut
// to 2 gives "-1". Decimals keep the first separator, comma or point, so "2,5.0" gives "2,50".
// Names lose leading and doubled spaces, get a capital at the start of each word and lower case
// after it, and drop the second apostrophe. Some literals are split because a \x escape takes in
// every hex digit that follows, so "\x89" joined to "abc" would be read as one oversized escape.
INSTANTIATE_TEST_SUITE_P(ContentTypes, InputFilter,
                         ::testing::Values(FilterCase{Type::Standard, 0, "Chef Bob <3", "Chef Bob <3"},
                                           FilterCase{Type::Standard, 0, "line\nbreak\ttab", "linebreaktab"},
                                           FilterCase{Type::Standard, 4, "burger", "burg"},
                                           // The limit counts characters: "é" and "汉" are one each.
                                           FilterCase{Type::Standard, 3,
                                                      "\xc3\xa9\xe6\xb1\x89"
                                                      "abc",
                                                      "\xc3\xa9\xe6\xb1\x89"
                                                      "a"},
                                           // Bytes that are no character are dropped.
                                           FilterCase{Type::Standard, 0,
                                                      "a\xff"
                                                      "b\xc3",
                                                      "ab"},
                                           FilterCase{Type::IntegerNumber, 0, "-12a3-4", "-1234"},
                                           FilterCase{Type::IntegerNumber, 0, "1.5", "15"},
                                           FilterCase{Type::IntegerNumber, 2, "-123", "-1"},
                                           FilterCase{Type::DecimalNumber, 0, "-3.14.15", "-3.1415"},
                                           FilterCase{Type::DecimalNumber, 0, "2,5.0", "2,50"},
                                           FilterCase{Type::Pin, 0, "12-34", "1234"},
                                           FilterCase{Type::Alphanumeric, 0, "Abc 123_x\xc3\xa9", "Abc123x"},
                                           FilterCase{Type::Name, 0, "  jOHN  o'neil's", "John O'neils"},
                                           FilterCase{Type::EmailAddress, 0, "chef@@burger..shop!",
                                                      "chef@burger.shop!"},
                                           FilterCase{Type::EmailAddress, 0, "a b(c)@d", "abc@d"},
                                           FilterCase{Type::Password, 0, "s3cr3t pw", "s3cr3t pw"},
                                           FilterCase{Type::Custom, 0, "tab\there", "tab\there"}));

class InputFields : public ::testing::Test {
protected:
    // Runs after the member initialisers, so label and hint exist when they are wired to the
    // field. The log is emptied last, which keeps messages from the setup out of the tests' own
    // log checks.
    void SetUp() override {
        RegisterUiTypes();
        field->textComponent = label;
        field->placeholder = hint;
        field->onValueChanged.AddListener([this](std::string v) { changes.push_back(v); });
        field->onEndEdit.AddListener([this](std::string v) { ends.push_back(v); });
        (void)Log::TakeRecent();
    }
    World world;
    GameObject* canvas = MakeCanvas(world);
    // The label and the placeholder below are created as children of this field's object, so the
    // declarations must keep this order.
    InputField* field = MakeControl<InputField>(canvas, "Code");
    Text* label = field->gameObject()->CreateChild("Text")->AddComponent<Text>();
    Text* hint = field->gameObject()->CreateChild("Placeholder")->AddComponent<Text>();
    std::vector<std::string> changes;
    std::vector<std::string> ends;
};

TEST_F(InputFields, TypingReportsEachAcceptedCharacterThenTheEnd) {
    field->contentType = Type::IntegerNumber;
    EXPECT_TRUE(field->SetTextAsTyped("12a3"));
    EXPECT_EQ(field->text(), "123");
    // The rejected 'a' raises no event of its own: four characters typed, three changes reported,
    // then a single end with the final text.
    EXPECT_THAT(changes, ElementsAre("1", "12", "123"));
    EXPECT_THAT(ends, ElementsAre("123"));
}

TEST_F(InputFields, TypingReplacesWhatWasThere) {
    field->SetTextWithoutNotify("old");
    EXPECT_TRUE(field->SetTextAsTyped("ab"));
    // The first report is "a", neither "olda" nor an empty text: the old content gives way without
    // a separate event.
    EXPECT_THAT(changes, ElementsAre("a", "ab"));
    EXPECT_EQ(field->text(), "ab");
}

TEST_F(InputFields, TypingNothingAcceptableClearsTheField) {
    field->contentType = Type::IntegerNumber;
    field->SetTextWithoutNotify("42");
    EXPECT_TRUE(field->SetTextAsTyped("abc"));
    EXPECT_EQ(field->text(), "");
    // With no accepted character there is nothing to report step by step, so the loss of "42" is
    // reported once as an empty text. The call still returns true, because the field could be
    // typed into.
    EXPECT_THAT(changes, ElementsAre(""));
    EXPECT_THAT(ends, ElementsAre(""));
}

TEST_F(InputFields, TypingStopsAtTheLimit) {
    field->characterLimit = 3;
    // Hitting the limit is no refusal: the call returns true, and d, e and f are dropped without
    // change events.
    EXPECT_TRUE(field->SetTextAsTyped("abcdef"));
    EXPECT_EQ(field->text(), "abc");
    EXPECT_EQ(changes.size(), 3u);
}

TEST_F(InputFields, FieldThatCannotBeTypedIntoRefusesAndSaysWhy) {
    const struct {
        const char* name;
        std::function<void(InputField&)> arrange;
        const char* why;
    } cases[] = {
        {"not interactable", [](InputField& f) { f.interactable = false; }, "not interactable"},
        {"read-only", [](InputField& f) { f.readOnly = true; }, "read-only"},
        {"inactive", [](InputField& f) { f.gameObject()->SetActive(false); }, "inactive"},
        {"group", [](InputField& f) { AddGroup(f.gameObject()->parent(), false); }, "canvas group /Canvas"},
    };
    for (const auto& c : cases) {
        // Each case gets a parent object of its own. The "group" case puts its canvas group on
        // that parent, and on the shared canvas it would block the fields of later cases too.
        auto* f = MakeControl<InputField>(canvas->CreateChild(c.name), "Field");
        f->SetTextWithoutNotify("kept");
        c.arrange(*f);
        EXPECT_FALSE(f->SetTextAsTyped("new")) << c.name;
        EXPECT_EQ(f->text(), "kept") << c.name;
        EXPECT_THAT(*f->WhyNotEditable(), HasSubstr(c.why)) << c.name;
        // The log is emptied after each case, so a message left by one refusal cannot satisfy the
        // check for the next.
        EXPECT_TRUE(Log::RecentContains("cannot type into it")) << c.name;
        (void)Log::TakeRecent();
    }
}

TEST_F(InputFields, LabelShowsTheTextMaskedForSecretsAndThePlaceholderOnlyWhenEmpty) {
    EXPECT_TRUE(hint->enabled());
    field->SetText("pw\xc3\xa9");
    EXPECT_EQ(label->text, "pw\xc3\xa9");
    EXPECT_FALSE(hint->enabled());
    field->contentType = Type::Password;
    field->SetText("s3cr\xc3\xa9t");
    // The mask has one star for each character, not each byte: "é" takes two bytes, so the text
    // has seven bytes but six characters.
    EXPECT_EQ(label->text, "******");
    field->SetText("");
    EXPECT_TRUE(hint->enabled());
}

TEST_F(InputFields, PlayersMarkupIsShownAsText) {
    field->SetText("<b>me</b>");
    // The field itself switches rich text off on its label. Otherwise the typed tags would be read
    // as markup and vanish from the visible text.
    EXPECT_FALSE(label->richText);
    EXPECT_EQ(label->VisibleText(), "<b>me</b>");
}

TEST_F(InputFields, SetTextFiltersAndReportsOnlyChanges) {
    field->contentType = Type::Alphanumeric;
    field->SetText("a-b");
    field->SetText("ab");
    // "a-b" is filtered to "ab" before it is compared and reported, so setting "ab" afterwards
    // changes nothing and raises no second event.
    EXPECT_THAT(changes, ElementsAre("ab"));
    EXPECT_TRUE(ends.empty()) << "code setting the text is no edit";
}

TEST_F(InputFields, TextFromContentIsCheckedAgainstTheFinalSettingsOnAwake) {
    GameObject* o = canvas->CreateChild("Loaded");
    // Kept inactive while it is put together, so that Awake waits until SetActive(true) below,
    // when both text and limit are set. Only then is "12345" cut to "12".
    o->SetActive(false);
    o->AddComponent<Image>();
    auto* f = o->AddComponent<InputField>();
    f->SetTextWithoutNotify("12345"); // read before the limit, as a file may list it
    f->characterLimit = 2;
    o->SetActive(true);
    EXPECT_EQ(f->text(), "12");
}

} // namespace
} // namespace bc::test
