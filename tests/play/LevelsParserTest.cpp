/*
 * Checks how the level XML is turned into a list of LevelStruct records and what is reported when
 * the text is wrong. Small helpers build the XML from the inside out, and most tests hand it to
 * ParseText with a list of their own; later ones go through files, the assets folder and the
 * shared list. Two kinds of fault are kept apart: broken XML loads nothing, while a bad field
 * spoils just its own level, which stays in the list so that the positions of the others do not
 * shift. The parser reports through its return value and through the log, which the tests read
 * with TakeErrors. Levels are later looked up by position, counted from 1, and not by the number
 * in the file.
 */
#include "play/definitions/LevelsParser.h"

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
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::SizeIs;

// Only a label for the error lines: ParseText gets its text directly, so no file of this name has
// to exist.
constexpr std::string_view SOURCE = "Levels/Levels.xml";

// The children of a level element with every field present.
std::string Fields(const std::string& goal, const std::string& item = "0", const std::string& title1 = "",
                   const std::string& message1 = "") {
    // Values go in unescaped, so a test can pass broken numbers as they are. No line breaks are
    // added, which keeps a level on one line and makes the line numbers in the error checks
    // predictable. Worlds 2 and 3 get fixed texts that differ, so a mix-up between fields shows.
    return "<goal>" + goal + "</goal><unlockedItem>" + item + "</unlockedItem>" + "<unlockedTitleWorld1>" +
           title1 + "</unlockedTitleWorld1>" + "<unlockedMessageWorld1>" + message1 +
           "</unlockedMessageWorld1>" + "<unlockedTitleWorld2>T2</unlockedTitleWorld2>" +
           "<unlockedMessageWorld2>M2</unlockedMessageWorld2>" +
           "<unlockedTitleWorld3>T3</unlockedTitleWorld3>" +
           "<unlockedMessageWorld3>M3</unlockedMessageWorld3>";
}

std::string Level(const std::string& number, const std::string& children) {
    // The number is a string so that a test can write one that is not a number. The line break at
    // the end gives each level its own line.
    return "<level number=\"" + number + "\">" + children + "</level>\n";
}

std::string Document(const std::string& levels) {
    return "<xml>\n" + levels + "</xml>\n";
}

// Gives each test a clean shared list, and an empty log so that TakeErrors returns only what the
// test itself caused.
class LevelsParserTest : public ::testing::Test {
protected:
    // The shared list and the assets directory are process-wide: each test
    // starts with an empty list on the world's assets.
    void SetUp() override {
        Paths::SetAssetsDirectory({});
        LevelsParser::ListOfLevels().clear();
        (void)Log::TakeRecent();
    }
    // Cleared again afterwards, so that tests of other fixtures in the same process do not find
    // these levels.
    void TearDown() override { LevelsParser::ListOfLevels().clear(); }
};

TEST_F(LevelsParserTest, ReadsEveryFieldInDocumentOrder) {
    // Level 2 has a different value in every field, so two fields read into each other's place
    // would fail a check.
    const std::string text =
        Document(Level("1", Fields("30")) +
                 Level("2", Fields("45", "3", "New food unlocked: Ketchup", "Every burger tastes better")));
    std::vector<LevelStruct> levels;
    ASSERT_TRUE(LevelsParser::ParseText(text, SOURCE, levels));
    ASSERT_THAT(levels, SizeIs(2));
    EXPECT_EQ(levels[0].levelNumber, 1);
    EXPECT_EQ(levels[0].levelGoal, 30);
    EXPECT_EQ(levels[0].levelUnlockedItem, 0);
    EXPECT_EQ(levels[1].levelNumber, 2);
    EXPECT_EQ(levels[1].levelGoal, 45);
    EXPECT_EQ(levels[1].levelUnlockedItem, 3);
    EXPECT_EQ(levels[1].levelUnlockedTitleWorld1, "New food unlocked: Ketchup");
    EXPECT_EQ(levels[1].levelUnlockedMessageWorld1, "Every burger tastes better");
    EXPECT_EQ(levels[1].levelUnlockedTitleWorld2, "T2");
    EXPECT_EQ(levels[1].levelUnlockedMessageWorld2, "M2");
    EXPECT_EQ(levels[1].levelUnlockedTitleWorld3, "T3");
    EXPECT_EQ(levels[1].levelUnlockedMessageWorld3, "M3");
    // The world 1 texts of level 1 are present but empty, and that is no fault; only an absent
    // element is.
    EXPECT_THAT(TakeErrors(), IsEmpty());
}

TEST_F(LevelsParserTest, AppendsBehindWhatTheListAlreadyHolds) {
    // Starts with one record whose goal cannot come from the text, to show that parsing neither
    // clears nor overwrites the list.
    std::vector<LevelStruct> levels(1);
    levels[0].levelGoal = 999;
    ASSERT_TRUE(LevelsParser::ParseText(Document(Level("1", Fields("30"))), SOURCE, levels));
    ASSERT_THAT(levels, SizeIs(2));
    EXPECT_EQ(levels[0].levelGoal, 999);
    EXPECT_EQ(levels[1].levelGoal, 30);
}

TEST_F(LevelsParserTest, TextsAreTakenAsTheyStandAndIncludeNestedText) {
    // Inner text is the text of the element and all its descendants; nothing
    // is trimmed, entities and CDATA are resolved.
    const std::string children = "<goal> <b>1</b>2 </goal><unlockedItem>\n7\n</unlockedItem>"
                                 "<unlockedTitleWorld1>  Fish &amp; <i>chips</i>! </unlockedTitleWorld1>"
                                 "<unlockedMessageWorld1>   </unlockedMessageWorld1>"
                                 "<unlockedTitleWorld2><![CDATA[a<b>]]></unlockedTitleWorld2>"
                                 "<unlockedMessageWorld2/>"
                                 "<unlockedTitleWorld3>x</unlockedTitleWorld3>"
                                 "<unlockedMessageWorld3>y</unlockedMessageWorld3>";
    std::vector<LevelStruct> levels;
    ASSERT_TRUE(LevelsParser::ParseText(Document(Level("1", children)), SOURCE, levels));
    ASSERT_THAT(levels, SizeIs(1));
    // The pieces " ", "1" and "2 " join to " 12 ", and the spaces around a number are allowed.
    EXPECT_EQ(levels[0].levelGoal, 12);
    EXPECT_EQ(levels[0].levelUnlockedItem, 7);
    EXPECT_EQ(levels[0].levelUnlockedTitleWorld1, "  Fish & chips! ");
    // Text made only of spaces is kept as it is and not dropped as blank.
    EXPECT_EQ(levels[0].levelUnlockedMessageWorld1, "   ");
    EXPECT_EQ(levels[0].levelUnlockedTitleWorld2, "a<b>");
    // A self-closing element counts as present with empty text, so it raises no error.
    EXPECT_EQ(levels[0].levelUnlockedMessageWorld2, "");
}

TEST_F(LevelsParserTest, TheFirstChildOfANameCounts) {
    // The repeated goal is ignored silently: the parse still succeeds, and 99 does not replace 30.
    const std::string children = Fields("30") + "<goal>99</goal>";
    std::vector<LevelStruct> levels;
    ASSERT_TRUE(LevelsParser::ParseText(Document(Level("1", children)), SOURCE, levels));
    EXPECT_EQ(levels.at(0).levelGoal, 30);
}

TEST_F(LevelsParserTest, OnlyLevelElementsDirectlyUnderTheXmlRootAreRead) {
    // The level inside the group is passed over without an error, and so is the unknown element.
    // The third level therefore becomes the second record.
    const std::string text = "<xml>\n" + Level("1", Fields("10")) + "<group>" + Level("2", Fields("20")) +
                             "</group>\n" + "<other/>" + Level("3", Fields("30")) + "</xml>";
    std::vector<LevelStruct> levels;
    ASSERT_TRUE(LevelsParser::ParseText(text, SOURCE, levels));
    ASSERT_THAT(levels, SizeIs(2));
    EXPECT_EQ(levels[0].levelGoal, 10);
    EXPECT_EQ(levels[1].levelGoal, 30);
}

TEST_F(LevelsParserTest, ADocumentElementOtherThanXmlLoadsNothing) {
    std::vector<LevelStruct> levels;
    // The level inside is good, but with the wrong root it is not read at all. The error names
    // both the root found and the one expected.
    EXPECT_FALSE(
        LevelsParser::ParseText("<levels>" + Level("1", Fields("10")) + "</levels>", SOURCE, levels));
    EXPECT_THAT(levels, IsEmpty());
    EXPECT_THAT(TakeErrors(), Contains(AllOf(HasSubstr("[LevelsParser]"), HasSubstr("Levels/Levels.xml"),
                                             HasSubstr("<levels>"), HasSubstr("expected <xml>"))));
}

TEST_F(LevelsParserTest, ADocumentWithoutLevelsIsReported) {
    std::vector<LevelStruct> levels;
    // Well-formed XML can still be a failure: without any level the call returns false, so an
    // empty list is never taken for a good load.
    EXPECT_FALSE(LevelsParser::ParseText("<xml><!-- nothing yet --></xml>", SOURCE, levels));
    EXPECT_THAT(levels, IsEmpty());
    EXPECT_THAT(TakeErrors(),
                Contains(AllOf(HasSubstr("Levels/Levels.xml"), HasSubstr("no <level> elements"))));
}

// One broken document, with a name for the failure output and the pieces of text its error line
// has to contain.
struct MalformedCase {
    const char* what;
    std::string text;
    std::vector<std::string> mentions; // every one must appear in the error line
};

TEST_F(LevelsParserTest, MalformedXmlLoadsNothingAndNamesTheSpot) {
    // A good level stands before the fault in the first three cases. It must not be loaded either,
    // because broken XML is all or nothing.
    const std::string good = Level("1", Fields("10"));
    const std::vector<MalformedCase> cases = {
        {"a mismatched closing tag in level 2",
         "<xml>\n" + good + "<level number=\"2\">\n<goal>20</goals>\n</level>\n</xml>",
         {"Levels/Levels.xml:4:11:", "malformed XML", "in level 2", "nothing loaded"}}, // at "goals"
        {"an attribute without quotes in level 3",
         "<xml>\n" + good + good + "<level number=3>" + Fields("30") + "</level>\n</xml>",
         {"Levels/Levels.xml:4:", "malformed XML", "in level 3"}},
        {"a document cut short",
         "<xml>\n" + good + "<level number=\"2\"><goal>2",
         {"Levels/Levels.xml:3:", "malformed XML", "in level 2"}},
        {"an empty file", "", {"Levels/Levels.xml:1:1", "malformed XML"}},
        {"plain text", "not xml at all", {"Levels/Levels.xml:1:", "malformed XML"}},
    };
    for (const MalformedCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<LevelStruct> levels;
        EXPECT_FALSE(LevelsParser::ParseText(c.text, SOURCE, levels));
        EXPECT_THAT(levels, IsEmpty());
        const std::vector<std::string> errors = TakeErrors();
        // Broken XML gives one line for the whole document, unlike bad fields, which are reported
        // one by one.
        ASSERT_THAT(errors, SizeIs(1));
        for (const std::string& mention : c.mentions)
            EXPECT_THAT(errors[0], HasSubstr(mention));
    }
}

// One faulty level to put between two good ones, with the words its error line has to contain.
struct FieldFault {
    const char* what;
    std::string level2;  // the whole second level element
    std::string mention; // what the error line says about the field
};

// One bad level is reported with the file, its line and its position, keeps
// its place with the bad field at 0 or empty, and the levels around it load.
TEST_F(LevelsParserTest, ABadFieldIsReportedAndTheOtherLevelsStillLoad) {
    const std::string full = Fields("20", "4", "Title", "Message");
    // Cuts one element, tags included, out of the full set. The name must be one that Fields
    // writes: otherwise find returns npos and erase throws.
    auto without = [&](const std::string& element) {
        std::string children = full;
        const std::string open = "<" + element + ">";
        const std::string close = "</" + element + ">";
        const std::size_t from = children.find(open);
        const std::size_t to = children.find(close, from) + close.size();
        children.erase(from, to - from);
        return children;
    };
    // Each entry has exactly one fault. "2O" ends in the letter O, and 2147483648 is one more than
    // a 32-bit integer can hold. Both " -40 " and 0 are readable numbers that fail only because a
    // goal has to be at least 1.
    const std::vector<FieldFault> cases = {
        {"no number", "<level>" + full + "</level>\n", "attribute \"number\" is missing"},
        {"a number that is a word", Level("two", full), "attribute \"number\" \"two\" is not an integer"},
        {"no goal", Level("2", without("goal")), "element <goal> is missing"},
        {"a goal that is not a number", Level("2", Fields("2O", "4", "Title", "Message")),
         "<goal> \"2O\" is not an integer"},
        {"a goal beyond 32 bits", Level("2", Fields("2147483648", "4", "Title", "Message")),
         "<goal> \"2147483648\" is out of the 32-bit integer range"},
        {"no unlockedItem", Level("2", without("unlockedItem")), "element <unlockedItem> is missing"},
        {"a fractional unlockedItem", Level("2", Fields("20", "1.5", "Title", "Message")),
         "<unlockedItem> \"1.5\" is not an integer"},
        {"no world 1 title", Level("2", without("unlockedTitleWorld1")),
         "element <unlockedTitleWorld1> is missing"},
        {"no world 3 message", Level("2", without("unlockedMessageWorld3")),
         "element <unlockedMessageWorld3> is missing"},
        {"a goal of nothing to collect", Level("2", Fields("0", "4", "Title", "Message")),
         "<goal> 0 is below 1"},
        {"a negative goal", Level("2", Fields(" -40 ", "4", "Title", "Message")), "<goal> -40 is below 1"},
    };
    for (const FieldFault& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string text =
            "<xml>\n" + Level("1", Fields("10")) + c.level2 + Level("3", Fields("30")) + "</xml>";
        std::vector<LevelStruct> levels;
        EXPECT_FALSE(LevelsParser::ParseText(text, SOURCE, levels));
        // The bad level still takes up the second place. If it were dropped, level 3 would move up
        // and be found as level 2.
        ASSERT_THAT(levels, SizeIs(3));
        EXPECT_EQ(levels[0].levelGoal, 10);
        EXPECT_EQ(levels[2].levelGoal, 30);
        EXPECT_EQ(levels[2].levelNumber, 3);
        EXPECT_TRUE(levels[0].valid);
        EXPECT_FALSE(levels[1].valid) << "a bad level cannot be played";
        EXPECT_TRUE(levels[2].valid);
        // The record remembers its file and line, without the column, so that a later refusal to
        // play it can point back to the text.
        EXPECT_EQ(levels[1].source, "Levels/Levels.xml:3");
        const std::vector<std::string> errors = TakeErrors();
        ASSERT_THAT(errors, SizeIs(1));
        // "level 2" is the position in the file. It is expected even in the cases where the number
        // attribute is missing or reads "two".
        EXPECT_THAT(errors[0], AllOf(HasSubstr("[LevelsParser]"), HasSubstr("Levels/Levels.xml:3:"),
                                     HasSubstr("level 2"), HasSubstr(c.mention)));
    }
}

TEST_F(LevelsParserTest, EveryFaultOfALevelIsReportedAndTheGoodFieldsAreKept) {
    const std::string children = "<goal>lots</goal><unlockedItem>5</unlockedItem>"
                                 "<unlockedTitleWorld1>Kept</unlockedTitleWorld1>";
    std::vector<LevelStruct> levels;
    EXPECT_FALSE(LevelsParser::ParseText(Document(Level("1", children)), SOURCE, levels));
    ASSERT_THAT(levels, SizeIs(1));
    EXPECT_EQ(levels[0].levelNumber, 1);
    // Unreadable text leaves the goal at 0, but that 0 is not reported a second time as being
    // below 1; the count of six errors at the end depends on this.
    EXPECT_EQ(levels[0].levelGoal, 0);
    EXPECT_EQ(levels[0].levelUnlockedItem, 5);
    EXPECT_EQ(levels[0].levelUnlockedTitleWorld1, "Kept");
    // The goal and the five absent texts.
    EXPECT_THAT(TakeErrors(), SizeIs(6));
}

TEST_F(LevelsParserTest, IntegersAreDecimalWithOptionalSpaceAndSign) {
    struct Case {
        const char* text;
        std::optional<int> value; // none: rejected
    };
    // Leading zeros do not mean octal, so "007" is 7. The smallest value is written as -2147483647
    // - 1 because 2147483648 by itself does not fit an int. The last text is too long even for 64
    // bits and must be refused rather than wrapped.
    const std::vector<Case> cases = {
        {"42", 42},
        {" 42 ", 42},
        {"\n\t-7\r\n", -7},
        {"+5", 5},
        {"0", 0},
        {"-0", 0},
        {"007", 7},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"4 2", std::nullopt},
        {"42abc", std::nullopt},
        {"0x10", std::nullopt},
        {"1.5", std::nullopt},
        {"1e3", std::nullopt},
        {"+", std::nullopt},
        {"-", std::nullopt},
        {"+-5", std::nullopt},
        {"--5", std::nullopt},
        {"+ 5", std::nullopt},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"99999999999999999999", std::nullopt},
    };
    for (const Case& c : cases) {
        // The unlock index takes any integer at load; the goal must be 1 or more.
        SCOPED_TRACE(std::string("unlockedItem text \"") + c.text + "\"");
        std::vector<LevelStruct> levels;
        const bool clean =
            LevelsParser::ParseText(Document(Level("1", Fields("10", c.text))), SOURCE, levels);
        ASSERT_THAT(levels, SizeIs(1));
        if (c.value) {
            EXPECT_TRUE(clean);
            EXPECT_EQ(levels[0].levelUnlockedItem, *c.value);
            EXPECT_THAT(TakeErrors(), IsEmpty());
        } else {
            EXPECT_FALSE(clean);
            // A rejected text leaves the same 0 that "0" or "-0" gives, so only the return value
            // and the error tell the two apart.
            EXPECT_EQ(levels[0].levelUnlockedItem, 0);
            EXPECT_THAT(TakeErrors(), SizeIs(1));
        }
    }
}

TEST_F(LevelsParserTest, AMissingFileIsReportedByItsPath) {
    // An existing but empty folder, so the file is what is missing.
    TempAssets assets;
    std::vector<LevelStruct> levels;
    EXPECT_FALSE(LevelsParser::ParseFile(assets.dir() / "Levels" / "Levels.xml", levels));
    EXPECT_THAT(levels, IsEmpty());
    EXPECT_THAT(TakeErrors(), Contains(AllOf(HasSubstr("cannot open"), HasSubstr("Levels.xml"))));
}

TEST_F(LevelsParserTest, FileErrorsNameTheFileTheyCameFrom) {
    TempAssets assets;
    assets.Write("Levels/Levels.xml", Document(Level("1", Fields("ten"))));
    std::vector<LevelStruct> levels;
    EXPECT_FALSE(LevelsParser::ParseFile(assets.dir() / "Levels" / "Levels.xml", levels));
    EXPECT_THAT(levels, SizeIs(1));
    // ParseFile puts the real path into the error where ParseText used the label it was given.
    EXPECT_THAT(TakeErrors(),
                Contains(AllOf(HasSubstr((assets.dir() / "Levels" / "Levels.xml").string() + ":2:"),
                               HasSubstr("level 1"), HasSubstr("<goal> \"ten\""))));
}

TEST_F(LevelsParserTest, AnAssetsFolderWithoutTheLevelResourceLoadsNothingAndSaysWhere) {
    TempAssets assets;
    // The folder exists and holds a valid level file under another name, which must not be picked
    // up in its place.
    assets.Write("Levels/Other.xml", Document(Level("1", Fields("10"))));
    World world(WorldOptions{.assetsDir = assets.dir()});
    EXPECT_FALSE(LevelsParser::ParseXML());
    EXPECT_THAT(LevelsParser::ListOfLevels(), IsEmpty());
    // The resource is named without its extension, and the folder that was searched is added so
    // the reader knows where to look.
    EXPECT_THAT(TakeErrors(), Contains(AllOf(HasSubstr("[LevelsParser]"), HasSubstr("\"Levels/Levels\""),
                                             HasSubstr(assets.dir().string()))));
}

TEST_F(LevelsParserTest, ARefusedLevelKeepsItsPlaceButHasNoRecordToPlay) {
    // Goal 0 makes the second level unplayable, so the load as a whole returns false although all
    // three records are in the shared list. The errors of the load are then dropped, which leaves
    // only those of the lookup for the check below.
    ASSERT_FALSE(LevelsParser::ParseText(
        Document(Level("1", Fields("10")) + Level("2", Fields("0")) + Level("3", Fields("30"))), SOURCE,
        LevelsParser::ListOfLevels()));
    (void)TakeErrors();
    EXPECT_FALSE(LevelsParser::IsPlayable(2));
    // The record is in the list, but the lookup returns null for it and logs why, with the line it
    // came from.
    EXPECT_EQ(LevelsParser::Level(2), nullptr);
    EXPECT_THAT(TakeErrors(),
                Contains(AllOf(HasSubstr("level 2 (Levels/Levels.xml:3)"), HasSubstr("cannot be played"))));
    ASSERT_NE(LevelsParser::Level(3), nullptr);
    EXPECT_EQ(LevelsParser::Level(3)->levelGoal, 30);
}

// The shared list is process-wide, so everything about it is one test.
TEST_F(LevelsParserTest, TheHolderLoadsTheSharedListOnceAndLevelsAreFoundByPosition) {
    ASSERT_THAT(LevelsParser::ListOfLevels(), IsEmpty());
    {
        // This world lives only in the inner block, so it is gone before the one with assets is
        // created.
        World noAssets;
        EXPECT_FALSE(LevelsParser::ParseXML());
        EXPECT_THAT(TakeErrors(), Contains(AllOf(HasSubstr("[LevelsParser]"), HasSubstr("\"Levels/Levels\""),
                                                 HasSubstr("no assets folder"))));
        // A failed load leaves the list empty, which lets the load further down still fill it.
        EXPECT_THAT(LevelsParser::ListOfLevels(), IsEmpty());
    }

    TempAssets assets;
    // Numbers in the file do not decide which record belongs to a level.
    assets.Write("Levels/Levels.xml", Document(Level("5", Fields("50")) + Level("6", Fields("60"))));
    World world(WorldOptions{.assetsDir = assets.dir()});
    // Adding the component is enough to load the list; the test makes no ParseXML call of its own
    // here.
    world.CreateObject("LevelsHolder")->AddComponent<LevelsParser>();
    ASSERT_THAT(LevelsParser::ListOfLevels(), SizeIs(2));
    // Positions start at 1, so this is the first record, although the file gives it the number 5.
    const LevelStruct* first = LevelsParser::Level(1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->levelNumber, 5);
    EXPECT_EQ(first->levelGoal, 50);
    ASSERT_NE(LevelsParser::Level(2), nullptr);
    EXPECT_EQ(LevelsParser::Level(2)->levelGoal, 60);
    EXPECT_THAT(TakeErrors(), IsEmpty());

    // A level beyond the file, or before the first, has no record.
    EXPECT_EQ(LevelsParser::Level(3), nullptr);
    EXPECT_EQ(LevelsParser::Level(0), nullptr);
    // The message counts the levels loaded, which tells a level beyond the end from a list that
    // was never filled.
    EXPECT_THAT(TakeErrors(), Contains(HasSubstr("no definition for level 3 (2 levels loaded)")));
    EXPECT_FALSE(LevelsParser::IsPlayable(3));
    EXPECT_TRUE(LevelsParser::IsPlayable(2));

    // The holder of the next scene load finds the list filled: every level
    // still gives the same record, even after the file changed underneath.
    const std::vector<LevelStruct> before = LevelsParser::ListOfLevels();
    // The new file has one level with a goal of 1. A reload or an append would change the list, so
    // the comparison below would catch either.
    assets.Write("Levels/Levels.xml", Document(Level("1", Fields("1"))));
    world.CreateObject("LevelsHolder")->AddComponent<LevelsParser>();
    // With the list already filled, the call reports success and leaves it alone.
    EXPECT_TRUE(LevelsParser::ParseXML());
    EXPECT_EQ(LevelsParser::ListOfLevels(), before);
}

} // namespace
} // namespace bc::test
