/*
 * Exercises the writing of a frame to a PNG file, through the script command and through direct
 * calls. Each test has a folder of its own and a red box at the centre of the canvas. Where a shot
 * should succeed, the file is decoded again and its size or centre pixel checked. Failures are
 * judged by the false result and error text of SaveScreenshot, or by the script's exit code 2.
 */
#include "engine/core/Time.h"
#include "engine/device/Screen.h"
#include "engine/driver/Driver.h"
#include "engine/render/RenderCommands.h"
#include "engine/render/SdlContext.h"
#include "tests/engine/render/RenderFixture.h"

#include <SDL_image.h>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace bc::test {
namespace {

class Screenshots : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        // Process id and test name together keep tests that run side by side out of each other's
        // folder.
        dir = std::filesystem::temp_directory_path() /
              ("bc-render-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir);
        AddImage(Place(canvas, "Box", {200, 100}), RED);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // The PNG's size and the colour at a point; the file must be readable.
    struct Png {
        int width = 0, height = 0;
        Rgba centre;
    };
    // Decodes the file and picks the pixel at half the width and height, (270, 480) in a 540 × 960
    // shot. A file that doesn't load fails the check and returns a Png of size 0.
    Png Read(const std::filesystem::path& file) {
        // Held until the function returns, so the libraries stay up while the surfaces are in use.
        auto sdl = SdlLibraries::Acquire(false);
        Png png;
        SDL_Surface* s = IMG_Load(file.c_str());
        EXPECT_NE(s, nullptr) << IMG_GetError();
        if (s == nullptr) return png;
        // ABGR8888 puts the bytes in memory in the order r, g, b, a on a little-endian machine,
        // which the reads by index below count on.
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ABGR8888, 0);
        png.width = rgba->w;
        png.height = rgba->h;
        const auto* px =
            static_cast<const std::uint8_t*>(rgba->pixels) + (rgba->h / 2) * rgba->pitch + (rgba->w / 2) * 4;
        png.centre = {px[0], px[1], px[2], px[3]};
        SDL_FreeSurface(rgba);
        SDL_FreeSurface(s);
        return png;
    }
    // Feeds the script to a new Driver on the same world and returns its exit code; errText
    // receives the error output followed by the normal output.
    int RunScript(const std::string& script, std::string* errText = nullptr) {
        std::ostringstream out, err;
        Driver driver(world, out, err);
        InstallRenderCommands(driver);
        std::istringstream in(script);
        const int code = driver.Run(in, "test");
        if (errText != nullptr) *errText = err.str() + out.str();
        return code;
    }

    std::filesystem::path dir;
};

TEST_F(Screenshots, TheCommandWritesAPngOfTheCurrentFrameWithoutADisplay) {
    const std::filesystem::path file = dir / "frame.png";
    ASSERT_EQ(RunScript("frames 2\nscreenshot " + file.string() + "\n"), 0);
    const Png png = Read(file);
    EXPECT_EQ(png.width, 540);
    EXPECT_EQ(png.height, 960);
    EXPECT_TRUE(IsRed(png.centre));
}

TEST_F(Screenshots, TheFrameHasTheScreensSize) {
    Screen::SetSize(720, 1280);
    const std::filesystem::path file = dir / "big.png";
    std::string error;
    ASSERT_TRUE(SaveScreenshot(world, file, &error)) << error;
    const Png png = Read(file);
    EXPECT_EQ(png.width, 720);
    EXPECT_EQ(png.height, 1280);
}

TEST_F(Screenshots, AFileThatCannotBeWrittenIsAScriptErrorNamingTheFile) {
    const std::filesystem::path file = dir / "no-such-folder" / "frame.png";
    std::string err;
    EXPECT_EQ(RunScript("screenshot " + file.string() + "\n", &err), 2);
    EXPECT_NE(err.find(file.string()), std::string::npos) << err;
    EXPECT_FALSE(std::filesystem::exists(file));
}

// The PNG once went through a stdio stream whose failed flush nobody saw: a
// full disk gave a "saved" screenshot of nothing.
TEST_F(Screenshots, AWriteThatFailsIsReportedWithTheSystemsReason) {
    // /dev/full opens like a file but refuses each write for lack of space, so it tests the write
    // itself rather than the opening.
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
    std::string error;
    EXPECT_FALSE(SaveScreenshot(world, "/dev/full", &error));
    EXPECT_EQ(error, "cannot write /dev/full: No space left on device");
    std::string err;
    EXPECT_EQ(RunScript("screenshot /dev/full\n", &err), 2);
    EXPECT_NE(err.find("No space left on device"), std::string::npos) << err;
}

TEST_F(Screenshots, AFolderIsNoPlaceForAScreenshot) {
    std::string error;
    EXPECT_FALSE(SaveScreenshot(world, dir, &error));
    EXPECT_EQ(error, "cannot write " + dir.string() + ": it is a folder");
    EXPECT_TRUE(std::filesystem::is_directory(dir));
}

TEST_F(Screenshots, ANewShotReplacesTheOldFileWhole) {
    const std::filesystem::path file = dir / "frame.png";
    {
        // The block closes the stream, so the old content is in the file before the shot is saved
        // over it.
        std::ofstream old(file);
        old << "an older picture";
    }
    std::string error;
    ASSERT_TRUE(SaveScreenshot(world, file, &error)) << error;
    EXPECT_TRUE(IsRed(Read(file).centre));
    EXPECT_FALSE(std::filesystem::exists(dir / "frame.png.tmp"));
}

TEST_F(Screenshots, TheCommandTakesExactlyOneFile) {
    EXPECT_EQ(RunScript("screenshot\n"), 2);
    EXPECT_EQ(RunScript("screenshot a.png b.png\n"), 2);
}

TEST_F(Screenshots, RunThenScreenshotPlaysTheGivenTimeFirst) {
    // The box turns green after one second of game time.
    struct Turn : Component {
        Image* image = nullptr;
        void Update() override {
            if (Time::time >= 1.0) image->color = GREEN;
        }
    };
    canvas->AddComponent<Turn>()->image = canvas->Find("Box")->GetComponent<Image>();
    const std::filesystem::path file = dir / "later.png";
    std::string error;
    // Playing 1.5 seconds passes the one-second mark at which the box changes; a shot taken before
    // playing would still show red.
    ASSERT_TRUE(RunThenScreenshot(world, file, 1.5, &error)) << error;
    EXPECT_GE(Time::time, 1.5 - 1e-3);
    EXPECT_TRUE(IsGreen(Read(file).centre));
}

} // namespace
} // namespace bc::test
