// Holds every SVG under assets/Sprites to what the renderer's rasteriser (nanosvg through
// SDL2_image) draws faithfully, and checks that every sprite path that a scene, a prefab or the
// customer look table names has a file. nanosvg skips what it does not know without a word, so a
// text element, a filter or a gradient it cannot resolve shows up only as a missing or flat
// picture on screen; these checks catch that at build time instead.
#include "framework/json/JArray.h"
#include "framework/json/JObject.h"
#include "framework/json/JToken.h"
#include "framework/json/JsonException.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <pugixml.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace bc {
namespace {

namespace fs = std::filesystem;

const fs::path ASSETS = BC_TEST_ASSETS_DIR;

std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A picture table, or null with a failure naming the file and the parser's
// reason (a syntax error would otherwise end the test with a bare exception).
JTokenPtr ParseTable(const fs::path& file) {
    if (!fs::exists(file)) {
        ADD_FAILURE() << file.generic_string() << ": missing";
        return nullptr;
    }
    try {
        return JToken::Parse(ReadFile(file));
    } catch (const JsonException& e) {
        ADD_FAILURE() << file.generic_string() << ": " << e.what();
        return nullptr;
    }
}

std::vector<fs::path> FilesUnder(const fs::path& folder, const std::string& extension) {
    std::vector<fs::path> found;
    if (!fs::exists(folder)) return found;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file() && entry.path().extension() == extension) found.push_back(entry.path());
    std::sort(found.begin(), found.end());
    return found;
}

bool EndsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// The id inside "url(#id)", or empty when the value is no such reference.
std::string UrlId(const std::string& value) {
    if (value.rfind("url(#", 0) != 0 || value.back() != ')') return {};
    return value.substr(5, value.size() - 6);
}

// Everything in one SVG text that the rasteriser would draw wrongly or not at all; empty when
// the file is fine.
std::vector<std::string> SvgProblems(const std::string& text) {
    std::vector<std::string> problems;
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = doc.load_string(text.c_str());
    if (!parsed) return {std::string("not well-formed XML: ") + parsed.description()};
    const pugi::xml_node root = doc.document_element();
    if (std::string(root.name()) != "svg")
        return {std::string("root element is <") + root.name() + ">, not <svg>"};

    double viewW = 0, viewH = 0;
    if (const pugi::xml_attribute viewBox = root.attribute("viewBox")) {
        std::istringstream in(viewBox.value());
        double x = 0, y = 0;
        if (!(in >> x >> y >> viewW >> viewH) || viewW <= 0 || viewH <= 0)
            problems.push_back(std::string("viewBox \"") + viewBox.value() +
                               "\" is not four numbers with a positive size");
    } else {
        problems.push_back("no viewBox");
    }
    // The intrinsic size is what the renderer keeps the aspect of; it must agree with the viewBox.
    if (viewW > 0 && viewH > 0 &&
        (root.attribute("width").as_double() != viewW || root.attribute("height").as_double() != viewH))
        problems.push_back("width/height differ from the viewBox size");

    static const std::set<std::string> UNSUPPORTED = {"text",    "tspan",    "filter",        "mask",
                                                      "image",   "style",    "foreignObject", "use",
                                                      "pattern", "clipPath", "symbol"};
    static const std::set<std::string> GRADIENT_COORDS = {"x1", "y1", "x2", "y2", "cx",
                                                          "cy", "r",  "fx", "fy"};
    std::set<std::string> ids;
    std::vector<std::pair<std::string, std::string>> references; // element, id
    std::vector<pugi::xml_node> stack{root};
    while (!stack.empty()) {
        const pugi::xml_node node = stack.back();
        stack.pop_back();
        for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling())
            if (child.type() == pugi::node_element) stack.push_back(child);
        const std::string name = node.name();
        if (UNSUPPORTED.count(name) != 0) problems.push_back("unsupported element <" + name + ">");
        const bool gradient = name == "linearGradient" || name == "radialGradient";
        const bool userSpace = std::string(node.attribute("gradientUnits").value()) == "userSpaceOnUse";
        for (const pugi::xml_attribute a : node.attributes()) {
            const std::string attr = a.name();
            const std::string value = a.value();
            if (attr == "id") ids.insert(value);
            if (attr == "style" || attr == "class")
                problems.push_back("<" + name + "> uses CSS (" + attr + ")");
            if (attr == "href" || attr == "xlink:href")
                problems.push_back("<" + name + "> refers to " + value);
            if (const std::string id = UrlId(value); !id.empty())
                references.emplace_back(name, id);
            else if (value.find("url(") != std::string::npos)
                problems.push_back("<" + name + "> " + attr + "=\"" + value + "\" is not a local url(#id)");
            // The rasteriser reads bare numbers of a bounding-box gradient as user units, which
            // flattens the gradient to one colour; fractions have to be written in percent.
            if (gradient && !userSpace && GRADIENT_COORDS.count(attr) != 0 && !EndsWith(value, "%"))
                problems.push_back("<" + name + "> " + attr + "=\"" + value + "\" is not in percent");
        }
    }
    for (const auto& [element, id] : references)
        if (ids.count(id) == 0)
            problems.push_back("<" + element + "> refers to #" + id + ", which is not defined");
    return problems;
}

std::string Joined(const std::vector<std::string>& items) {
    std::string out;
    for (const std::string& item : items)
        out += "\n  " + item;
    return out;
}

// Every string value in the tree that names a sprite.
void CollectSpritePaths(const JTokenPtr& token, std::set<std::string>& out) {
    if (!token) return;
    if (token->IsString()) {
        if (token->AsString().rfind("Sprites/", 0) == 0) out.insert(token->AsString());
    } else if (token->IsObject()) {
        for (const JObject::Member& member : token->AsObject()->Members())
            CollectSpritePaths(member.value, out);
    } else if (token->IsArray()) {
        for (const JTokenPtr& item : *token->AsArray())
            CollectSpritePaths(item, out);
    }
}

// A picture, or one of the picture tables kept beside them ("Sprites/Customers/Looks").
bool SpriteExists(const std::string& spritePath) {
    return fs::exists(ASSETS / (spritePath + ".svg")) || fs::exists(ASSETS / (spritePath + ".png")) ||
           fs::exists(ASSETS / (spritePath + ".json"));
}

// ---------------------------------------------------------------------------------------------
// The checker itself, on small files that show each fault.

struct SvgCase {
    const char* what;
    const char* svg;
    const char* expected; // a part of the one problem reported, or "" for a clean file
};

// Names the case in test listings (stable, unlike the default byte dump).
void PrintTo(const SvgCase& c, std::ostream* os) {
    *os << c.what;
}

class SvgCheckTest : public ::testing::TestWithParam<SvgCase> {};

TEST_P(SvgCheckTest, ReportsTheFault) {
    const SvgCase& c = GetParam();
    const std::vector<std::string> problems = SvgProblems(c.svg);
    if (std::string(c.expected).empty()) {
        EXPECT_TRUE(problems.empty()) << c.what << Joined(problems);
    } else {
        ASSERT_EQ(problems.size(), 1u) << c.what << Joined(problems);
        EXPECT_NE(problems[0].find(c.expected), std::string::npos) << c.what << ": " << problems[0];
    }
}

#define SVG_OPEN                                                                                             \
    R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10" viewBox="0 0 10 10">)svg"
INSTANTIATE_TEST_SUITE_P(
    Cases, SvgCheckTest,
    ::testing::Values(
        SvgCase{
            "clean file with a gradient",
            SVG_OPEN
            R"svg(<defs><linearGradient id="g" x1="0%" y1="0%" x2="0%" y2="100%"><stop offset="0" stop-color="#fff"/></linearGradient></defs><rect width="10" height="10" fill="url(#g)"/></svg>)svg",
            ""},
        SvgCase{
            "user-space gradient with plain numbers",
            SVG_OPEN
            R"svg(<defs><radialGradient id="g" gradientUnits="userSpaceOnUse" cx="5" cy="5" r="5"/></defs><circle r="5" fill="url(#g)"/></svg>)svg",
            ""},
        SvgCase{"broken XML", SVG_OPEN "<rect></svg>", "not well-formed"},
        SvgCase{"wrong root", R"svg(<html viewBox="0 0 1 1"/>)svg", "not <svg>"},
        SvgCase{
            "no viewBox",
            R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"><rect width="1" height="1"/></svg>)svg",
            "no viewBox"},
        SvgCase{
            "empty viewBox",
            R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10" viewBox="0 0 0 10"/>)svg",
            "positive size"},
        SvgCase{
            "size differs from viewBox",
            R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="10" viewBox="0 0 10 10"/>)svg",
            "width/height"},
        SvgCase{"text", SVG_OPEN "<text>Hi</text></svg>", "<text>"},
        SvgCase{"nested filter", SVG_OPEN "<defs><filter id=\"f\"/></defs></svg>", "<filter>"},
        SvgCase{"mask", SVG_OPEN "<g><mask id=\"m\"/></g></svg>", "<mask>"},
        SvgCase{"image", SVG_OPEN "<image width=\"1\" height=\"1\"/></svg>", "<image>"},
        SvgCase{"style sheet", SVG_OPEN "<style>rect{}</style></svg>", "<style>"},
        SvgCase{"foreign object", SVG_OPEN "<foreignObject/></svg>", "<foreignObject>"},
        SvgCase{"style attribute", SVG_OPEN "<rect style=\"fill:red\" width=\"1\" height=\"1\"/></svg>",
                "CSS"},
        SvgCase{"external reference", SVG_OPEN "<a href=\"http://example.org/x.svg\"/></svg>",
                "refers to http"},
        SvgCase{"undefined gradient", SVG_OPEN "<rect width=\"1\" height=\"1\" fill=\"url(#nope)\"/></svg>",
                "#nope"},
        SvgCase{"gradient in fractions",
                SVG_OPEN
                R"svg(<defs><radialGradient id="g" cx="0.5"/></defs><circle r="5" fill="url(#g)"/></svg>)svg",
                "percent"}),
    [](const ::testing::TestParamInfo<SvgCase>& param) {
        std::string name;
        bool upper = true;
        for (const char* p = param.param.what; *p != '\0'; ++p) {
            if (std::isalnum(static_cast<unsigned char>(*p)) == 0) {
                upper = true;
                continue;
            }
            name += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(*p))) : *p;
            upper = false;
        }
        return name;
    });
#undef SVG_OPEN

// ---------------------------------------------------------------------------------------------
// The game's sprites.

TEST(SpritesTest, ThereAreSprites) {
    EXPECT_FALSE(FilesUnder(ASSETS / "Sprites", ".svg").empty()) << "no SVG under " << (ASSETS / "Sprites");
}

TEST(SpritesTest, EverySvgDrawsAsWritten) {
    for (const fs::path& file : FilesUnder(ASSETS / "Sprites", ".svg")) {
        const std::vector<std::string> problems = SvgProblems(ReadFile(file));
        EXPECT_TRUE(problems.empty()) << fs::relative(file, ASSETS).generic_string() << Joined(problems);
    }
}

TEST(SpritesTest, EverySpriteNamedByAScenePrefabOrLookTableExists) {
    std::vector<fs::path> files = FilesUnder(ASSETS / "Scenes", ".json");
    for (const char* folder : {"Prefabs", "Sprites"}) {
        const std::vector<fs::path> more = FilesUnder(ASSETS / folder, ".json");
        files.insert(files.end(), more.begin(), more.end());
    }
    for (const fs::path& file : files) {
        const std::string name = fs::relative(file, ASSETS).generic_string();
        JTokenPtr doc;
        ASSERT_NO_THROW(doc = JToken::Parse(ReadFile(file))) << name;
        std::set<std::string> sprites;
        CollectSpritePaths(doc, sprites);
        for (const std::string& sprite : sprites)
            EXPECT_TRUE(SpriteExists(sprite)) << name << " names " << sprite;
    }
}

// Each of the 21 looks (three for each of the seven customers) fills the 25 pictures of a look.
TEST(SpritesTest, TheLookTableGivesEveryLookItsTwentyFivePictures) {
    static const std::vector<std::string> PARTS = {
        "head",          "body",        "upperArm",    "lowerArm",         "neck",
        "fist1",         "fist2",       "leg",         "eyeOutlineNormal", "eyeWhiteNormal",
        "eyeOutlineMad", "eyeWhiteMad", "eyeLidOpen",  "eyeLidClosed",     "mouthSad",
        "mouthNormal",   "mouthMad",    "mouthHappy",  "eyeBall",          "eyeBag",
        "eyeBrown",      "nose",        "whiteCircle", "downAccessory",    "upAccessory"};
    const JTokenPtr doc = ParseTable(ASSETS / "Sprites/Customers/Looks.json");
    ASSERT_NE(doc, nullptr);
    const JArrayPtr looks = (*doc)["looks"]->AsArray();
    ASSERT_EQ(looks->Count(), 21);
    for (int i = 0; i < looks->Count(); ++i) {
        const JTokenPtr look = (*looks)[i];
        EXPECT_EQ((*look)["look"]->AsInt(), i);
        EXPECT_EQ((*look)["character"]->AsInt(), i / 3) << "look " << i;
        for (const std::string& part : PARTS) {
            const JTokenPtr value = (*look)[part];
            ASSERT_TRUE(value->IsString()) << "look " << i << " has no " << part;
            EXPECT_TRUE(SpriteExists(value->AsString()))
                << "look " << i << " " << part << ": " << value->AsString();
        }
    }
    // The looks of one character differ in their clothes.
    for (int c = 0; c < 7; ++c)
        EXPECT_NE((*(*looks)[3 * c])["body"]->AsString(), (*(*looks)[3 * c + 1])["body"]->AsString())
            << "character " << c;
}

// Each world has the full picture set the level controller dresses the scene from, and an unlock
// picture for every unlockedItem the level file uses.
TEST(SpritesTest, TheWorldTableGivesEveryWorldItsPictureSets) {
    pugi::xml_document levels;
    ASSERT_TRUE(levels.load_file((ASSETS / "Levels/Levels.xml").c_str()));
    int highestUnlock = 0;
    for (const pugi::xpath_node& item : levels.select_nodes("/xml/level/unlockedItem"))
        highestUnlock = std::max(highestUnlock, item.node().text().as_int());
    ASSERT_GT(highestUnlock, 0);

    const JTokenPtr doc = ParseTable(ASSETS / "Sprites/Worlds.json");
    ASSERT_NE(doc, nullptr);
    for (const char* single : {"blank", "correct", "wrong"})
        EXPECT_TRUE((*doc)[single]->IsString()) << single;
    const JArrayPtr worlds = (*doc)["worlds"]->AsArray();
    ASSERT_EQ(worlds->Count(), 3);
    for (int w = 0; w < 3; ++w) {
        const JTokenPtr world = (*worlds)[w];
        EXPECT_EQ((*world)["world"]->AsInt(), w + 1);
        EXPECT_EQ((*world)["pictures"]->Count(), 10) << "world " << w + 1;
        EXPECT_EQ((*world)["orders"]->Count(), 14) << "world " << w + 1;
        EXPECT_EQ((*world)["shelf"]->Count(), 14) << "world " << w + 1;
        EXPECT_EQ((*world)["sideFoods"]->Count(), 4) << "world " << w + 1;
        EXPECT_GE((*world)["unlock"]->Count(), highestUnlock) << "world " << w + 1;
        // Ingredients 1 and 2 are the buns everywhere; the shelf shows the same ingredient as the order.
        EXPECT_EQ((*(*world)["orders"])[0]->AsString(), "Sprites/Ingredients/BottomBun");
        EXPECT_EQ((*(*world)["orders"])[1]->AsString(), "Sprites/Ingredients/TopBun");
        for (int i = 0; i < 14; ++i) {
            const std::string order = (*(*world)["orders"])[i]->AsString();
            const std::string shelf = (*(*world)["shelf"])[i]->AsString();
            EXPECT_EQ(order.substr(order.rfind('/')), shelf.substr(shelf.rfind('/')))
                << "world " << w + 1 << " ingredient " << i + 1;
        }
    }
}

// The style guide lists every sprite, so the list stays the one place to look a sprite up.
TEST(SpritesTest, TheStyleGuideListsEverySprite) {
    const std::string readme = ReadFile(ASSETS / "Sprites/README.md");
    ASSERT_FALSE(readme.empty());
    for (const fs::path& file : FilesUnder(ASSETS / "Sprites", ".svg")) {
        fs::path relative = fs::relative(file, ASSETS);
        relative.replace_extension();
        const std::string entry = "`" + relative.generic_string() + "`";
        EXPECT_NE(readme.find(entry), std::string::npos) << entry << " is missing from Sprites/README.md";
    }
}

} // namespace
} // namespace bc
