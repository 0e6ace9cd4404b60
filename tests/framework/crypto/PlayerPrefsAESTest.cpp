/*
 * Writes typed values through PlayerPrefsAES and checks both what its getters return and what the
 * plain PlayerPrefs store really holds. On the way in a value becomes text, is encrypted with the
 * AES key of the current World's assets, and is stored as Base64 under the MD5 of its key; reads
 * go the opposite way and fall back to the caller's default when a step fails. The store must be
 * open and a World alive for this to work. The fixture supplies both, while the last two tests
 * manage them by hand so that they can change assets under one open store.
 */
#include "framework/crypto/PlayerPrefsAES.h"

#include "CryptoTestSupport.h"
#include "engine/core/Log.h"
#include "engine/io/PlayerPrefs.h"
#include "framework/crypto/AESUtil.h"
#include "framework/crypto/KeyResource.h"

#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>

namespace bc::test {
namespace {

// A world on the shipped assets and a preference store in a scratch directory.
class PlayerPrefsAESTest : public ::testing::Test {
protected:
    // A failed ASSERT here makes the framework skip the test body, so no test runs on a store that
    // did not open.
    void SetUp() override {
        ASSERT_TRUE(PlayerPrefs::Open(data_.path()));
        (void)Log::TakeRecent();
    }
    void TearDown() override { PlayerPrefs::Close(); }

    // The plain store's value under the key, decrypted here with the shipped key.
    static std::string StoredPlainText(std::string_view key) {
        // Goes around the PlayerPrefsAES getters, which would hide a failure behind a default.
        // Each failing step returns its own marker text instead, so a mismatch shows which step
        // broke.
        const std::optional<std::string> stored = PlayerPrefs::ValueText(PlayerPrefsAES::StoredKey(key));
        if (!stored) return "<absent>";
        auto material = AESKey::Load(AESKey::DEFAULT_NAME);
        if (!material) return "<no key: " + material.error() + ">";
        auto plain = AESUtil::Decrypt(*stored, material.value().key, material.value().iv);
        return plain ? plain.value() : "<undecryptable: " + plain.error() + ">";
    }

    ScratchDir data_;
    World world_{WorldOptions{SHIPPED_ASSETS}};
};

TEST_F(PlayerPrefsAESTest, TypedSettersStoreTheirTextForms) {
    PlayerPrefsAES::SetInt("i", -42);
    PlayerPrefsAES::SetInt("imax", std::numeric_limits<std::int32_t>::max());
    // This is 2^53 + 1, which a double cannot hold. A conversion by way of double would store
    // 9007199254740992.
    PlayerPrefsAES::SetLong("l", 9'007'199'254'740'993LL);
    PlayerPrefsAES::SetLong("lmin", std::numeric_limits<std::int64_t>::min());
    PlayerPrefsAES::SetFloat("f", 1.5f);
    PlayerPrefsAES::SetFloat("f01", 0.1f);
    PlayerPrefsAES::SetFloat("fbig", 1e20f);
    // Seven significant digits do not bring this float back exactly, so only its stored text is
    // compared and there is no equality check on reading.
    PlayerPrefsAES::SetFloat("fthird", 1.0f / 3.0f);
    PlayerPrefsAES::SetDouble("d01", 0.1);
    PlayerPrefsAES::SetDouble("dthird", 1.0 / 3.0);
    PlayerPrefsAES::SetDouble("dsmall", 2.5e-7);
    PlayerPrefsAES::SetBool("t", true);
    PlayerPrefsAES::SetBool("n", false);

    const struct {
        std::string_view key, text;
    } cases[] = {
        {"i", "-42"},
        {"imax", "2147483647"},
        {"l", "9007199254740993"},
        {"lmin", "-9223372036854775808"},
        {"f", "1.5"},
        {"f01", "0.1"},
        {"fbig", "1E+20"},
        {"fthird", "0.3333333"},
        {"d01", "0.1"},
        {"dthird", "0.333333333333333"},
        {"dsmall", "2.5E-07"},
        {"t", "True"},
        {"n", "False"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StoredPlainText(c.key), c.text) << c.key;

    // Each default differs from the expected value, so a read that fell back to it would fail the
    // check.
    EXPECT_EQ(PlayerPrefsAES::GetInt("i", 0), -42);
    EXPECT_EQ(PlayerPrefsAES::GetInt("imax", 0), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(PlayerPrefsAES::GetLong("l", 0), 9'007'199'254'740'993LL);
    EXPECT_EQ(PlayerPrefsAES::GetLong("lmin", 0), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(PlayerPrefsAES::GetFloat("f", 0.0f), 1.5f);
    EXPECT_EQ(PlayerPrefsAES::GetFloat("f01", 0.0f), 0.1f);
    EXPECT_EQ(PlayerPrefsAES::GetFloat("fbig", 0.0f), 1e20f);
    EXPECT_EQ(PlayerPrefsAES::GetDouble("d01", 0.0), 0.1);
    // The fifteen stored digits fall short of 1/3 by about 3.3e-16, which is inside the tolerance
    // but would fail an exact comparison.
    EXPECT_NEAR(PlayerPrefsAES::GetDouble("dthird", 0.0), 1.0 / 3.0, 1e-15);
    EXPECT_TRUE(PlayerPrefsAES::GetBool("t", false));
    EXPECT_FALSE(PlayerPrefsAES::GetBool("n", true));
}

TEST_F(PlayerPrefsAESTest, GettersReadTheTextFormsInTheirLooserSpellings) {
    // The store keeps only text, so the getter decides how it is read. "4.5" is not cut to 4 and
    // "99999999999" does not wrap; both give the default 7. Numbers are no booleans either: "42"
    // gives the bool default.
    const struct {
        std::string_view stored;
        bool asBool;        // GetBool(key, false)
        std::int32_t asInt; // GetInt(key, 7)
    } cases[] = {
        {"true", true, 7}, {"TRUE", true, 7},         {"False", false, 7},
        {"42", false, 42}, {" 42 ", false, 42},       {"abc", false, 7},
        {"4.5", false, 7}, {"99999999999", false, 7}, // out of the 32-bit range
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(PlayerPrefsAES::SetString("k", c.stored));
        EXPECT_EQ(PlayerPrefsAES::GetBool("k", false), c.asBool) << c.stored;
        EXPECT_EQ(PlayerPrefsAES::GetInt("k", 7), c.asInt) << c.stored;
        // The string getter does not trim: " 42 " keeps the spaces that GetInt skipped.
        EXPECT_EQ(PlayerPrefsAES::GetString("k", "x"), c.stored);
    }
    // The same text that was too large for GetInt fits in 64 bits, so GetLong reads it.
    ASSERT_TRUE(PlayerPrefsAES::SetString("k", "99999999999"));
    EXPECT_EQ(PlayerPrefsAES::GetLong("k", 0), 99'999'999'999LL);
    ASSERT_TRUE(PlayerPrefsAES::SetString("k", "nope"));
    EXPECT_EQ(PlayerPrefsAES::GetFloat("k", 2.5f), 2.5f);
    EXPECT_EQ(PlayerPrefsAES::GetDouble("k", -1.0), -1.0);
    EXPECT_EQ(PlayerPrefsAES::GetLong("k", 5), 5);
}

TEST_F(PlayerPrefsAESTest, KeysAreStoredUnderTheirMd5AndValuesNeverInTheClear) {
    ASSERT_TRUE(PlayerPrefsAES::SetString("lang", "english"));
    ASSERT_TRUE(PlayerPrefsAES::SetString("Lang", "deutsch"));

    // The digest is fixed as a literal because existing saves are found only through it. Hashing
    // the key differently would make their entries unreachable.
    EXPECT_EQ(PlayerPrefsAES::StoredKey("lang"), "7572559ca86e781ba8fe8073a0b725c6");
    EXPECT_EQ(PlayerPrefsAES::StoredKey("Lang"), "263ab2eac2168d940fe76675ef8b3081");
    EXPECT_TRUE(PlayerPrefs::HasKey("7572559ca86e781ba8fe8073a0b725c6"));
    EXPECT_FALSE(PlayerPrefs::HasKey("lang"));
    EXPECT_FALSE(PlayerPrefs::HasKey("Lang"));
    EXPECT_EQ(PlayerPrefs::TypeOf("7572559ca86e781ba8fe8073a0b725c6"), PrefType::String);

    // Two keys that differ in letter case are two entries.
    EXPECT_EQ(PlayerPrefsAES::GetString("lang"), "english");
    EXPECT_EQ(PlayerPrefsAES::GetString("Lang"), "deutsch");

    const std::string stored = PlayerPrefs::GetString("7572559ca86e781ba8fe8073a0b725c6");
    // The seven bytes of "english" are padded to one block of 16, and Base64 turns 16 bytes into
    // 24 characters.
    EXPECT_EQ(stored.find("english"), std::string::npos);
    EXPECT_EQ(stored.size(), 24u) << "one AES block in Base64: " << stored;
    EXPECT_TRUE(PlayerPrefsAES::hasKey("lang"));
    // The lookup hashes the key as it is spelled, so a third spelling finds neither entry.
    EXPECT_FALSE(PlayerPrefsAES::hasKey("LANG"));

    PlayerPrefsAES::DeleteKey("lang");
    EXPECT_FALSE(PlayerPrefsAES::hasKey("lang"));
    EXPECT_TRUE(PlayerPrefsAES::hasKey("Lang"));
}

// With zero padding an empty value needs no block, so the stored text is empty too. The entry
// exists for hasKey, but the getters treat it like a key that was never set.
TEST_F(PlayerPrefsAESTest, AnEmptyValueReadsAsAbsent) {
    ASSERT_TRUE(PlayerPrefsAES::SetString("name", ""));
    EXPECT_TRUE(PlayerPrefsAES::hasKey("name"));
    // The "?" default tells an entry that holds an empty text from a missing entry.
    EXPECT_EQ(PlayerPrefs::GetString(PlayerPrefsAES::StoredKey("name"), "?"), "");
    EXPECT_EQ(PlayerPrefsAES::GetString("name", "x"), "x");
    EXPECT_EQ(PlayerPrefsAES::GetInt("name", 3), 3);
    EXPECT_FALSE(PlayerPrefsAES::TryGetString("name").has_value());
    EXPECT_EQ(PlayerPrefsAES::GetString("never-set", "d"), "d");
}

TEST_F(PlayerPrefsAESTest, ZeroPaddingDropsTrailingZeroBytes) {
    using namespace std::string_view_literals;
    // The sv suffix keeps the full length of four bytes; a plain literal would end at its first
    // zero. Once encrypted, these zeros look the same as padding, so reading drops them.
    ASSERT_TRUE(PlayerPrefsAES::SetString("z", "ab\0\0"sv));
    EXPECT_EQ(PlayerPrefsAES::GetString("z", "x"), "ab");
    // Zeros inside the value stay; only the trailing ones go.
    ASSERT_TRUE(PlayerPrefsAES::SetString("z", "a\0b\0"sv));
    EXPECT_EQ(PlayerPrefsAES::GetString("z", "x"), "a\0b"sv);
    // Nothing but zeros decrypts to nothing: the default.
    ASSERT_TRUE(PlayerPrefsAES::SetString("z", "\0\0\0"sv));
    EXPECT_EQ(PlayerPrefsAES::GetString("z", "x"), "x");
    // A value of whole blocks gets no extra block.
    ASSERT_TRUE(PlayerPrefsAES::SetString("z", "0123456789abcdef"));
    // Sixteen bytes fill one block, which gives 24 Base64 characters. A second block would make it
    // 32 bytes and 44 characters.
    EXPECT_EQ(PlayerPrefs::GetString(PlayerPrefsAES::StoredKey("z")).size(), 24u);
    EXPECT_EQ(PlayerPrefsAES::GetString("z"), "0123456789abcdef");
}

TEST_F(PlayerPrefsAESTest, ADamagedStoredValueReadsAsTheDefaultAndIsLogged) {
    const std::string_view damaged[] = {
        "not base64 at all!",               // outside the alphabet
        "QUJD",                             // Base64 of 3 bytes: not a whole block
        "AAAAAAAAAAAAAAAAAAAAAA",           // 22 characters: not a whole Base64 quantum
        "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAA==", // 22 bytes: not whole blocks
    };
    for (std::string_view value : damaged) {
        // Written through the plain store, because the encrypting setter could not produce such a
        // value.
        PlayerPrefs::SetString(PlayerPrefsAES::StoredKey("coins"), value);
        (void)Log::TakeRecent();
        // The defaults 11, "d" and true are not zero, empty or false, so a getter that returned a
        // blank value on failure would be caught.
        EXPECT_EQ(PlayerPrefsAES::GetInt("coins", 11), 11) << value;
        EXPECT_EQ(PlayerPrefsAES::GetString("coins", "d"), "d") << value;
        EXPECT_TRUE(PlayerPrefsAES::GetBool("coins", true)) << value;
        // The message carries the hashed key, the name under which the entry can be found in the
        // store.
        EXPECT_TRUE(Log::RecentContains(PlayerPrefsAES::StoredKey("coins"))) << value;
        EXPECT_TRUE(Log::RecentContains("reads as absent")) << value;
    }
    // The damaged entry is left as it is; writing a new value heals it.
    ASSERT_TRUE(PlayerPrefsAES::SetInt("coins", 5));
    EXPECT_EQ(PlayerPrefsAES::GetInt("coins", 11), 5);
}

TEST_F(PlayerPrefsAESTest, ValuesSurviveClosingAndReopeningTheStore) {
    ASSERT_TRUE(PlayerPrefsAES::SetDouble("best", 12.75));
    // The literal is split because a hex escape takes every hex digit that follows; an "f"
    // directly after A9 would become part of the escape.
    ASSERT_TRUE(PlayerPrefsAES::SetString("user", "ch\xC3\xA9"
                                                  "f"));
    // The entries are saved before the store closes, and the second Open uses the same directory,
    // so the reads below depend on what was kept there.
    PlayerPrefs::Save();
    PlayerPrefs::Close();
    ASSERT_TRUE(PlayerPrefs::Open(data_.path()));
    EXPECT_EQ(PlayerPrefsAES::GetDouble("best", 0.0), 12.75);
    EXPECT_EQ(PlayerPrefsAES::GetString("user"), "ch\xC3\xA9"
                                                 "f");
}

TEST_F(PlayerPrefsAESTest, NaNAndInfinitiesRoundTrip) {
    ASSERT_TRUE(PlayerPrefsAES::SetFloat("nan", std::numeric_limits<float>::quiet_NaN()));
    ASSERT_TRUE(PlayerPrefsAES::SetDouble("inf", -std::numeric_limits<double>::infinity()));
    EXPECT_EQ(StoredPlainText("nan"), "NaN");
    EXPECT_EQ(StoredPlainText("inf"), "-Infinity");
    // NaN equals nothing, itself included, so isnan is the only useful check. The default is an
    // ordinary number, so falling back to it would fail.
    EXPECT_TRUE(std::isnan(PlayerPrefsAES::GetFloat("nan", 1.0f)));
    EXPECT_EQ(PlayerPrefsAES::GetDouble("inf", 0.0), -std::numeric_limits<double>::infinity());
}

// Uses no fixture, because the World has to change while the store stays open. Each block destroys
// its World before the next one is built.
TEST(PlayerPrefsAESKeyTest, WithoutTheKeyResourceNothingIsStoredAndReadsGiveTheDefault) {
    ScratchDir data;
    ScratchDir emptyAssets;
    ASSERT_TRUE(PlayerPrefs::Open(data.path()));
    {
        World world(WorldOptions{emptyAssets.path()});
        (void)Log::TakeRecent();
        // The setters report the missing key through their result, and the checks below make sure
        // that no entry was left behind, not even an unreadable one.
        EXPECT_FALSE(PlayerPrefsAES::SetString("lang", "en"));
        EXPECT_FALSE(PlayerPrefsAES::SetInt("coins", 3));
        EXPECT_TRUE(Log::RecentContains("\"AESKey\""));
        EXPECT_FALSE(PlayerPrefsAES::hasKey("lang"));
        EXPECT_EQ(PlayerPrefs::pendingCount(), 0u);
    }
    {
        // A value written with the shipped key, then read where the key is missing.
        World world(WorldOptions{SHIPPED_ASSETS});
        ASSERT_TRUE(PlayerPrefsAES::SetString("lang", "en"));
    }
    {
        World world(WorldOptions{emptyAssets.path()});
        (void)Log::TakeRecent();
        EXPECT_EQ(PlayerPrefsAES::GetString("lang", "zh"), "zh");
        EXPECT_TRUE(Log::RecentContains("\"AESKey\""));
        // hasKey needs only the hash of the key and no decryption, so it finds the entry even
        // where GetString has to return the default.
        EXPECT_TRUE(PlayerPrefsAES::hasKey("lang"));
    }
    PlayerPrefs::Close();
}

// Guards against key material being kept from an earlier World. Such a key would make the second
// write equal the first, and the comparison with storedUnderA would fail.
TEST(PlayerPrefsAESKeyTest, TheKeyIsTheOneOfTheCurrentAssets) {
    ScratchDir data;
    ScratchDir assetsA;
    ScratchDir assetsB;
    WriteFile(assetsA / "AESKey.json", KeyAsset("0123456789abcdef", "fedcba9876543210"));
    // This key has 32 characters against 16 in the first assets, while the IV is the same, so a
    // different ciphertext comes from the key alone.
    WriteFile(assetsB / "AESKey.json", KeyAsset("ABCDEFGHIJKLMNOPQRSTUVWXYZ012345", "fedcba9876543210"));
    ASSERT_TRUE(PlayerPrefs::Open(data.path()));
    std::string storedUnderA;
    {
        World world(WorldOptions{assetsA.path()});
        ASSERT_TRUE(PlayerPrefsAES::SetString("device", "abcdef"));
        storedUnderA = PlayerPrefs::GetString(PlayerPrefsAES::StoredKey("device"));
        // Decrypts with the literal key instead of calling the getter, which would succeed with
        // any key as long as writing and reading agreed on it.
        auto plain = AESUtil::Decrypt(storedUnderA, "0123456789abcdef", "fedcba9876543210");
        ASSERT_TRUE(plain.ok()) << plain.error();
        EXPECT_EQ(plain.value(), "abcdef");
    }
    {
        World world(WorldOptions{assetsB.path()});
        ASSERT_TRUE(PlayerPrefsAES::SetString("device", "abcdef"));
        EXPECT_NE(PlayerPrefs::GetString(PlayerPrefsAES::StoredKey("device")), storedUnderA);
        auto plain = AESUtil::Decrypt(PlayerPrefs::GetString(PlayerPrefsAES::StoredKey("device")),
                                      "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345", "fedcba9876543210");
        ASSERT_TRUE(plain.ok()) << plain.error();
        EXPECT_EQ(plain.value(), "abcdef");
    }
    PlayerPrefs::Close();
}

} // namespace
} // namespace bc::test
