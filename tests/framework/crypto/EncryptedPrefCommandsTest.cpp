/*
 * Runs short "epref" scripts through a Driver and checks the status, the printed output, the error
 * text and what the preference store holds afterwards. The fixture installs the commands on its
 * own driver, then opens the store in a scratch directory for the test and closes it again. A
 * script that succeeds gives 0 and a mistake gives 2. A derived fixture runs the commands on an
 * assets directory without key resources.
 */
#include "framework/crypto/EncryptedPrefCommands.h"

#include "CryptoTestSupport.h"
#include "engine/driver/Driver.h"
#include "engine/io/PlayerPrefs.h"
#include "framework/crypto/PlayerPrefsAES.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sstream>

namespace bc::test {
namespace {

using ::testing::HasSubstr;

class EncryptedPrefCommandsTest : public ::testing::Test {
protected:
    // withKeys false: an assets directory without the key resources.
    explicit EncryptedPrefCommandsTest(bool withKeys = true)
        : world_(WorldOptions{withKeys ? SHIPPED_ASSETS : emptyAssets_.path()}) {
        InstallEncryptedPrefCommands(driver_);
    }
    void SetUp() override { ASSERT_TRUE(PlayerPrefs::Open(data_.path())); }
    void TearDown() override { PlayerPrefs::Close(); }

    // Feeds the text as a stream, so no script file is needed. Output gathers in out_ and err_
    // over several calls until a test clears them.
    int Run(const std::string& script) {
        std::istringstream in(script);
        return driver_.Run(in, "epref.scenario");
    }

    // Members are built in this order: emptyAssets_ must exist before world_ takes its path, and
    // world_ and both streams before driver_ receives them.
    ScratchDir data_;
    ScratchDir emptyAssets_;
    World world_;
    std::ostringstream out_;
    std::ostringstream err_;
    Driver driver_{world_, out_, err_};
};

TEST_F(EncryptedPrefCommandsTest, SetsAndGetsByThePlainKey) {
    PlayerPrefsAES::SetBool("adsRemoved", true);
    ASSERT_EQ(Run("epref set lang \"zh cn\"\n"
                  "epref get lang\n"
                  "epref set coins 250\n"
                  "epref get adsRemoved\n"
                  "epref get never-set\n"
                  "epref del lang\n"
                  "epref get lang\n"),
              0)
        << err_.str();
    // Four gets give four lines: the quoted text without its quotes, the bool stored directly
    // through PlayerPrefsAES, a key never set, and the deleted key.
    EXPECT_EQ(out_.str(), "zh cn\nTrue\n(none)\n(none)\n");
    // What the script wrote is what the game reads, under the hashed key only.
    EXPECT_EQ(PlayerPrefsAES::GetInt("coins", 0), 250);
    EXPECT_TRUE(PlayerPrefs::HasKey(PlayerPrefsAES::StoredKey("coins")));
    EXPECT_FALSE(PlayerPrefs::HasKey("coins"));
    EXPECT_FALSE(PlayerPrefsAES::hasKey("lang"));
}

TEST_F(EncryptedPrefCommandsTest, ADamagedValuePrintsAsNone) {
    // Planted through the plain store under the hashed key. The percent sign is outside the Base64
    // alphabet, so decoding fails.
    PlayerPrefs::SetString(PlayerPrefsAES::StoredKey("deviceId"), "%%%");
    ASSERT_EQ(Run("epref get deviceId\n"), 0) << err_.str();
    EXPECT_EQ(out_.str(), "(none)\n");
}

TEST_F(EncryptedPrefCommandsTest, MistakesAreScriptErrors) {
    const struct {
        const char* script;
        const char* message;
    } cases[] = {
        {"epref\n", "'epref' takes"},
        {"epref get\n", "'epref' takes"},
        {"epref frob lang\n", "epref: unknown action 'frob'"},
        {"epref get lang extra\n", "epref get takes only a key"},
        {"epref set lang\n", "epref set takes a key and a value"},
        {"epref del lang extra\n", "epref del takes only a key"},
    };
    for (const auto& c : cases) {
        // Without this reset the second case could pass on the text left by the first, since both
        // expect the same message.
        err_.str("");
        EXPECT_EQ(Run(c.script), 2) << c.script;
        EXPECT_THAT(err_.str(), HasSubstr(c.message)) << c.script;
    }
}

class EncryptedPrefCommandsWithoutKeyTest : public EncryptedPrefCommandsTest {
protected:
    EncryptedPrefCommandsWithoutKeyTest() : EncryptedPrefCommandsTest(false) {}
};

TEST_F(EncryptedPrefCommandsWithoutKeyTest, AWriteThatStoresNothingStopsTheScript) {
    EXPECT_EQ(Run("epref set lang en\n"), 2);
    EXPECT_THAT(err_.str(), HasSubstr("epref set lang: nothing was stored"));
    EXPECT_EQ(PlayerPrefs::pendingCount(), 0u);
}

} // namespace
} // namespace bc::test
