/*
 * Checks the saved values of the ES kinds, which hold a value in memory and keep it in the
 * encrypted PlayerPrefsAES store under a name. Construction loads an existing entry or, with
 * auto-save on, stores the default at once; SetValue then updates memory, tells the listener and
 * saves. The tests compare the object's value, the decrypted text from EncryptedPlainText and the
 * raw PlayerPrefs entry. Reopen comes between writing and reading where a value has to survive
 * outside memory.
 */
#include "state/ESKinds.h"
#include "tests/state/StateTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace bc::test {
namespace {

using ::testing::ElementsAre;
using ::testing::Pair;

class ESDataTest : public StateTest {};

TEST_F(ESDataTest, AFreshValueStoresItsDefaultAtOnceUnderTheDigestOfItsName) {
    {
        // The inner scope ends this object before Reopen, so the second one can get 500 only from
        // the store.
        ESInt coins("game_coins", 500, true);
        EXPECT_EQ(coins.Value(), 500);
        EXPECT_EQ(coins.Name(), "game_coins");
    }
    // MD5 of "game_coins"; the plain store never sees the name or the number.
    EXPECT_TRUE(PlayerPrefs::HasKey("c32ca78e0fa959aadf622e31a1ae9515"));
    EXPECT_NE(PlayerPrefs::ValueText("c32ca78e0fa959aadf622e31a1ae9515"), "500");
    EXPECT_FALSE(PlayerPrefs::HasKey("game_coins"));
    EXPECT_EQ(EncryptedPlainText("game_coins"), "500");
    Reopen();
    // The default differs from the stored number on purpose: 123 here would mean that the entry
    // was not found.
    ESInt again("game_coins", 123, true);
    EXPECT_EQ(again.Value(), 500);
}

TEST_F(ESDataTest, AStoredValueIsLoadedAndNotWrittenBack) {
    PlayerPrefsAES::SetInt("open_game_num", 4);
    // The raw encrypted text is kept, so the later comparison covers the entry itself and not just
    // the number it decodes to.
    const std::optional<std::string> before =
        PlayerPrefs::ValueText(PlayerPrefsAES::StoredKey("open_game_num"));
    ESInt count("open_game_num", 0, true);
    EXPECT_EQ(count.Value(), 4);
    EXPECT_EQ(PlayerPrefs::ValueText(PlayerPrefsAES::StoredKey("open_game_num")), before);
}

TEST_F(ESDataTest, AStoredTextThatIsNotANumberReadsAsTheStoreDefaultNotTheConstructorDefault) {
    PlayerPrefsAES::SetString("i", "abc");
    PlayerPrefsAES::SetString("b", "maybe");
    PlayerPrefsAES::SetString("f", "x1.5");
    PlayerPrefsAES::SetString("l", "12three");
    PlayerPrefsAES::SetString("d", "");
    // The constructor defaults differ from the store's own defaults, so each result shows which
    // one was used. For "l" the text starts with digits, yet 12 is not taken from it: the whole
    // text has to be a number.
    EXPECT_EQ(ESInt("i", 500, true).Value(), 0);
    EXPECT_EQ(ESBool("b", true, true).Value(), false);
    EXPECT_EQ(ESFloat("f", 1.0f, true).Value(), 0.0f);
    EXPECT_EQ(ESLong("l", 9, true).Value(), 0);
    // An empty stored text exists as a key, so it loads (as the store's default) too.
    EXPECT_EQ(ESDouble("d", 2.5, true).Value(), 0.0);
}

TEST_F(ESDataTest, EveryAssignmentCallsTheListenerAndWritesEvenWhenTheValueIsTheSame) {
    ESInt coins("game_coins", 500, true);
    std::vector<std::pair<int, int>> heard;
    // Attached after construction, so the first pair heard is the step from the default 500 to
    // 620.
    coins.OnValueChange = [&](const int& oldValue, const int& newValue) {
        heard.emplace_back(oldValue, newValue);
    };
    coins.SetValue(620);
    EXPECT_EQ(EncryptedPlainText("game_coins"), "620");

    // Storage changed behind the value's back; assigning the same value writes it again.
    PlayerPrefsAES::SetInt("game_coins", 1);
    coins.SetValue(620);
    EXPECT_EQ(EncryptedPlainText("game_coins"), "620");
    // The second pair has 620 as its old value although the store held 1 by then: the old value
    // comes from memory.
    EXPECT_THAT(heard, ElementsAre(Pair(500, 620), Pair(620, 620)));
}

TEST_F(ESDataTest, AFlagWithDefaultFalseIsStoredAsFalseOnFirstConstruction) {
    ESBool tutorial("isShowLevel1Tutorial", false, true);
    EXPECT_FALSE(tutorial.Value());
    EXPECT_EQ(EncryptedPlainText("isShowLevel1Tutorial"), "False");
    tutorial.SetValue(true);
    EXPECT_EQ(EncryptedPlainText("isShowLevel1Tutorial"), "True");
    // The default is false, so true can come only from the entry saved above.
    EXPECT_TRUE(ESBool("isShowLevel1Tutorial", false, true).Value());
}

TEST_F(ESDataTest, EveryKindKeepsItsValueAcrossInstances) {
    {
        ESFloat sfx("sfxVol", 1.0f, true);
        ESLong end("championTimeLeft", 0, true);
        ESDouble ratio("ratio", 0.25, true);
        ESBool finger("isShowHomeFinger", true, true);
        EXPECT_EQ(EncryptedPlainText("sfxVol"), "1");
        sfx.SetValue(0.35f);
        // Too large for 32 bits, whose signed maximum is 2147483647, so any narrowing on the way
        // to the store and back would show.
        end.SetValue(1'798'000'000'123LL);
        ratio.SetValue(1.0 / 3.0);
        finger.SetValue(false);
    }
    Reopen();
    EXPECT_FLOAT_EQ(ESFloat("sfxVol", 1.0f, true).Value(), 0.35f);
    EXPECT_EQ(ESLong("championTimeLeft", 0, true).Value(), 1'798'000'000'123LL);
    // The number passes through stored text, so a difference below 1e-14 is accepted instead of
    // exact equality.
    EXPECT_NEAR(ESDouble("ratio", 0.25, true).Value(), 1.0 / 3.0, 1e-14);
    EXPECT_FALSE(ESBool("isShowHomeFinger", true, true).Value());
}

TEST_F(ESDataTest, WithoutAutoSaveNothingIsWrittenUntilSave) {
    ESInt value("manual", 7, false);
    EXPECT_EQ(value.Value(), 7);
    // With auto-save off not even the default is stored, unlike a fresh value with auto-save on.
    EXPECT_FALSE(PlayerPrefsAES::hasKey("manual"));
    value.SetValue(8);
    EXPECT_FALSE(PlayerPrefsAES::hasKey("manual"));
    value.Save();
    EXPECT_EQ(EncryptedPlainText("manual"), "8");
    EXPECT_EQ(value.Load(), 8);

    // Load reads storage without touching the value in memory.
    PlayerPrefsAES::SetInt("manual", 9);
    EXPECT_EQ(value.Load(), 9);
    EXPECT_EQ(value.Value(), 8);
}

TEST_F(ESDataTest, TwoInstancesOfOneNameAreIndependentAndTheLastSaveWins) {
    ESInt a("game_coins", 500, true);
    // The entry written by the first object already exists, so this one loads 500 instead of
    // creating it.
    ESInt b("game_coins", 500, true);
    a.SetValue(10);
    EXPECT_EQ(b.Value(), 500);
    // The second object overwrites the stored 10 without ever having seen it, and the first keeps
    // 10 in memory.
    b.SetValue(20);
    EXPECT_EQ(a.Value(), 10);
    EXPECT_EQ(EncryptedPlainText("game_coins"), "20");
}

TEST_F(ESDataTest, RenamingMovesLaterSaves) {
    ESInt value("first", 1, true);
    value.SetName("second");
    value.SetValue(2);
    // The old entry stays behind with its last value; renaming does not remove it.
    EXPECT_EQ(EncryptedPlainText("first"), "1");
    EXPECT_EQ(EncryptedPlainText("second"), "2");
}

} // namespace
} // namespace bc::test
