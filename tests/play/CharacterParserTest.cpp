/*
 * Feeds character XML to CharacterParser, mostly as in-memory text, and checks both the parsed
 * list and the errors that reach the log. The text tests hand ParseText a local vector and then
 * read the log through TakeErrors, so list and messages are judged separately. The last test goes
 * through a World instead: a CharacterParser component fills the process-wide list from a file in
 * a temporary assets directory. The fixture empties that list around each test and drains the log
 * beforehand, since several tests compare exact counts.
 */
#include "play/definitions/CharacterParser.h"

#include "engine/core/World.h"
#include "engine/io/Paths.h"
#include "tests/play/DefinitionTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace bc::test {
namespace {

using ::testing::AllOf;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::SizeIs;

// Passed along with the text as its source name; the tests expect to find it in front of the line
// number in error messages.
constexpr std::string_view SOURCE = "Characters/Characters.xml";

// The head is pasted unescaped into the opening tag, so callers write the whole attribute; an
// empty head still gives well-formed XML. The trailing newline puts one character on each line,
// which the line numbers expected below depend on.
std::string Character(const std::string& head, const std::string& maxtip, const std::string& patience) {
    return "<character " + head + "><maxtip>" + maxtip + "</maxtip><patience>" + patience +
           "</patience></character>\n";
}

class CharacterParserTest : public ::testing::Test {
protected:
    // The shared list and the assets directory are process-wide: each test
    // starts with an empty list on the world's assets.
    void SetUp() override {
        Paths::SetAssetsDirectory({});
        CharacterParser::ListOfCharacters().clear();
        (void)Log::TakeRecent();
    }
    // Clearing here too keeps these characters from reaching other suites that run in the same
    // process.
    void TearDown() override { CharacterParser::ListOfCharacters().clear(); }
};

TEST_F(CharacterParserTest, ReadsNameTipAndPatienceInDocumentOrder) {
    // The input covers three tolerances: spaces around a number (" 10 "), a leading plus sign
    // ("+10"), and a character nested in a <group>, which must not be picked up because it is not
    // a direct child of the root.
    const std::string text = "<xml>\n" + Character("name=\"School boy\"", "5", " 10 ") + "<group>" +
                             Character("name=\"Nested\"", "1", "1") + "</group>\n" +
                             Character("name=\"Opera singer\"", "+10", "9") + "</xml>";
    std::vector<CharacterStruct> characters;
    ASSERT_TRUE(CharacterParser::ParseText(text, SOURCE, characters));
    EXPECT_THAT(characters,
                ElementsAre(CharacterStruct{"School boy", 5, 10}, CharacterStruct{"Opera singer", 10, 9}));
    EXPECT_THAT(TakeErrors(), IsEmpty());
}

// One bad entry fails the parse as a whole but doesn't cost its neighbours: the list still has
// three entries, so the positions of later characters don't shift.
TEST_F(CharacterParserTest, ABadCharacterIsReportedAndKeepsItsPlace) {
    struct Case {
        const char* what;
        std::string second;
        std::string mention;
    };
    const std::vector<Case> cases = {
        {"no name", Character("", "5", "10"), "character 2: attribute \"name\" is missing"},
        {"a tip that is a word", Character("name=\"Chef\"", "many", "10"),
         "character 2 (name=\"Chef\"): <maxtip> \"many\" is not an integer"},
        {"no patience", "<character name=\"Chef\"><maxtip>5</maxtip></character>\n",
         "character 2 (name=\"Chef\"): element <patience> is missing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string text = "<xml>\n" + Character("name=\"A\"", "1", "2") + c.second +
                                 Character("name=\"C\"", "3", "4") + "</xml>";
        std::vector<CharacterStruct> characters;
        EXPECT_FALSE(CharacterParser::ParseText(text, SOURCE, characters));
        ASSERT_THAT(characters, SizeIs(3));
        EXPECT_EQ(characters[0], (CharacterStruct{"A", 1, 2}));
        EXPECT_EQ(characters[2], (CharacterStruct{"C", 3, 4}));
        const std::vector<std::string> errors = TakeErrors();
        ASSERT_THAT(errors, SizeIs(1));
        EXPECT_THAT(errors[0], AllOf(HasSubstr("[CharacterParser]"),
                                     HasSubstr("Characters/Characters.xml:3:"), HasSubstr(c.mention)));
    }
}

// Unlike a single bad character, a fault in the document itself leaves the list empty, even where
// a complete character A comes before the fault.
TEST_F(CharacterParserTest, BrokenDocumentsLoadNothing) {
    struct Case {
        const char* what;
        std::string text;
        std::string mention;
    };
    const std::vector<Case> cases = {
        // Character B, on line 3, is cut short; the parser notices at </xml>.
        {"malformed", "<xml>\n" + Character("name=\"A\"", "1", "2") + "<character name=\"B\"><maxtip>1</xml>",
         "Characters/Characters.xml:3:"},
        {"wrong root", "<characters>" + Character("name=\"A\"", "1", "2") + "</characters>",
         "expected <xml>"},
        {"no characters", "<xml/>", "no <character> elements"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<CharacterStruct> characters;
        EXPECT_FALSE(CharacterParser::ParseText(c.text, SOURCE, characters));
        EXPECT_THAT(characters, IsEmpty());
        EXPECT_THAT(TakeErrors(), Contains(AllOf(HasSubstr("[CharacterParser]"), HasSubstr(c.mention))));
    }
}

TEST_F(CharacterParserTest, MalformedXmlNamesTheCharacterItBreaks) {
    const std::string text =
        "<xml>\n" + Character("name=\"A\"", "1", "2") + Character("name=\"B\"", "1", "2") +
        "<character name=\"C\"><maxtip>1</maxtip><patience>2</patiense></character>\n</xml>";
    std::vector<CharacterStruct> characters;
    EXPECT_FALSE(CharacterParser::ParseText(text, SOURCE, characters));
    EXPECT_THAT(TakeErrors(),
                ElementsAre(AllOf(HasSubstr("Characters/Characters.xml:4:"), HasSubstr("in character 3"))));
}

// The shared list is process-wide, so everything about it is one test.
TEST_F(CharacterParserTest, TheHolderLoadsTheSharedListWhenItStartsAndOnlyOnce) {
    // Declared before the world and therefore destroyed after it, so the assets object outlives
    // the world that points at its directory.
    TempAssets assets;
    assets.Write("Characters/Characters.xml",
                 "<xml>" + Character("name=\"A\"", "1", "2") + Character("name=\"B\"", "3", "4") + "</xml>");
    World world(WorldOptions{.assetsDir = assets.dir()});
    ASSERT_THAT(CharacterParser::ListOfCharacters(), IsEmpty());

    world.CreateObject("CharactersHolder")->AddComponent<CharacterParser>();
    EXPECT_THAT(CharacterParser::ListOfCharacters(), IsEmpty()); // not before its start step
    world.Step();
    EXPECT_THAT(CharacterParser::ListOfCharacters(),
                ElementsAre(CharacterStruct{"A", 1, 2}, CharacterStruct{"B", 3, 4}));

    // A second holder gets its own start step; if it appended the file again, the list would hold
    // four entries instead of two.
    world.CreateObject("CharactersHolder")->AddComponent<CharacterParser>();
    world.Step();
    EXPECT_THAT(CharacterParser::ListOfCharacters(), SizeIs(2));
    EXPECT_THAT(TakeErrors(), IsEmpty());
}

} // namespace
} // namespace bc::test
