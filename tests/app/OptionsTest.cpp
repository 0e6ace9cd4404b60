#include <gtest/gtest.h>

#include "app/Options.h"

namespace bc {
namespace {

TEST(Options, HelpAndVersionAreRecognised) {
    EXPECT_TRUE(ParseOptions({"--help"}).options.help);
    EXPECT_TRUE(ParseOptions({"-h"}).options.help);
    EXPECT_TRUE(ParseOptions({"--version"}).options.version);
    EXPECT_FALSE(ParseOptions({}).error.has_value());
}

TEST(Options, UnknownOptionIsAnErrorNamingIt) {
    const OptionsResult r = ParseOptions({"--frobnicate"});
    ASSERT_TRUE(r.error.has_value());
    EXPECT_NE(r.error->find("--frobnicate"), std::string::npos);
}

} // namespace
} // namespace bc
