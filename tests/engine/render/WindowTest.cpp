// The window loop on SDL's dummy video driver: a real window object and
// event queue, nothing shown, no display needed.
#include "engine/render/Window.h"

#include "engine/core/Time.h"
#include "engine/device/Application.h"
#include "engine/device/Screen.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/InputField.h"
#include "tests/engine/render/RenderFixture.h"

#include <SDL.h>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace bc::test {
namespace {

// Each test builds its scene in the fixture's world and hands that world to the window loop
// through Run. Run returns the loop's exit code, and err collects the messages that the assertions
// print when the code is not 0.
class Windows : public RenderTest {
protected:
    void SetUp() override {
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        // SDL reads the driver name from the environment when its video part starts, so the
        // variable has to be set before anything starts SDL. The last argument, 1, replaces a
        // value already present in the environment.
        RenderTest::SetUp();
    }
    int Run(const WindowOptions& options) { return RunWindowed(world, options, err); }

    // The first pixel where the window's surface differs from a whole
    // drawing of the world now; "" when none does.
    std::string CompareWindowWithWholeDrawing() {
        SDL_Window* window = SDL_GetWindowFromID(windowId);
        // SDL gives no window the id 0, so the first call finds nothing by windowId and tries the
        // ids from 1 up to 4095. The id that works is kept, which makes later calls direct and
        // lets a test address the window through windowId.
        for (Uint32 id = 1; window == nullptr && id < 4096; ++id)
            if ((window = SDL_GetWindowFromID(id)) != nullptr) windowId = id;
        SDL_Surface* shown = window != nullptr ? SDL_GetWindowSurface(window) : nullptr;
        // Failures come back as text too, so a comparison that could not be made is never taken
        // for a match.
        if (shown == nullptr) return "no window surface";
        OffscreenRenderer whole;
        if (!whole.Render(world)) return whole.error();
        // Sizes are compared first, which also keeps the loop below within both pictures.
        if (whole.width() != shown->w || whole.height() != shown->h)
            return "the window is " + std::to_string(shown->w) + " x " + std::to_string(shown->h);
        for (int y = 0; y < shown->h; ++y)
            for (int x = 0; x < shown->w; ++x) {
                Uint32 value = 0;
                // Rows lie pitch bytes apart, which may be more than the width times 4. With a
                // pitch of 2160 the pixel at 2,1 starts at byte 2168. The copy reads four bytes
                // for each pixel, so the surface must have 32-bit pixels.
                SDL_memcpy(&value, static_cast<const Uint8*>(shown->pixels) + y * shown->pitch + x * 4, 4);
                Rgba p;
                // The surface's own format decides where the channels sit in the value, so the
                // test does not depend on their order. Alpha takes no part in the comparison.
                SDL_GetRGB(value, shown->format, &p.r, &p.g, &p.b);
                const Rgba w = whole.PixelAt(x, y);
                if (p.r != w.r || p.g != w.g || p.b != w.b)
                    return "at " + std::to_string(x) + "," + std::to_string(y);
            }
        return "";
    }

    std::ostringstream err;
    Uint32 windowId = 0;
};

// Runs a function in the Update of the given frame.
struct AtFrame : Component {
    long frame = 1;
    std::function<void()> fn;
    void Update() override {
        // An empty fn is skipped. Events pushed from here wait in SDL's queue until the loop next
        // reads it, which is why the tests look for their effect one frame later.
        if (Time::frameCount == frame && fn) fn();
    }
};

// SDL copies the event into its queue, so passing a local one is fine. It returns 1 on success, 0
// when a filter drops the event and a negative number on error. A failed assertion leaves only
// this function; the test itself carries on, marked as failed.
void Push(SDL_Event e) {
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

// The position is in window coordinates, counted from the top left corner, so 270,480 is the
// middle of the 540 x 960 window. All fields not set here stay zero.
SDL_Event Mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// Only the key code is filled in. The repeat field stays zero, so the event counts as a first
// press and not as one repeated by a held key.
SDL_Event Key(Uint32 type, SDL_Keycode key) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    return e;
}

TEST_F(Windows, ThereIsNoWindowToShowOnTheDummyDriver) {
    EXPECT_FALSE(WindowAvailable());
}

TEST_F(Windows, TheLoopRunsFramesForTheGivenTimeAndKeepsThePortraitSize) {
    WindowOptions options;
    options.runSeconds = 0.25;
    ASSERT_EQ(Run(options), 0) << err.str();
    // Ten frames in a quarter of a second is 40 frames a second. This is a lower bound, as the
    // exact count depends on the machine.
    EXPECT_GE(Time::frameCount, 10);
    EXPECT_GE(Time::time, 0.25);
    EXPECT_EQ(Screen::width(), 540);
    EXPECT_EQ(Screen::height(), 960);
}

TEST_F(Windows, TheGameQuittingClosesTheWindowAndTheAppIsHeadlessOnlyOutsideIt) {
    Application::SetHeadless(true);
    // Starts as true so that the test also fails if the callback never runs.
    bool headlessInside = true;
    auto* quit = canvas->AddComponent<AtFrame>();
    quit->frame = 3;
    quit->fn = [&] {
        headlessInside = Application::isHeadless();
        world.Quit();
    };
    ASSERT_EQ(Run(WindowOptions{}), 0) << err.str();
    // Quit is called in the Update of frame 3, and the count stays at 3: no further frame begins.
    EXPECT_EQ(Time::frameCount, 3);
    EXPECT_FALSE(headlessInside);
    EXPECT_TRUE(Application::isHeadless());
}

TEST_F(Windows, AScreenshotIsWrittenAfterTheGivenTimeAndTheWindowCloses) {
    AddImage(Place(canvas, "Box", {200, 100}), RED);
    // The process id in the name keeps test processes running side by side from writing to the
    // same file.
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("bc-window-" + std::to_string(::getpid()) + ".png");
    WindowOptions options;
    // No run time is set and nothing quits the world, so it is the screenshot that has to end the
    // loop.
    options.screenshot = file;
    options.screenshotAfter = 0.2;
    ASSERT_EQ(Run(options), 0) << err.str();
    EXPECT_GE(Time::time, 0.2);
    EXPECT_TRUE(std::filesystem::exists(file));
    std::filesystem::remove(file);
}

TEST_F(Windows, APointerPressAndReleaseOnAButtonClicksIt) {
    int clicks = 0;
    Button* button = AddButton(Place(canvas, "Play", {200, 100}), WHITE);
    button->onClick.AddListener([&clicks] { ++clicks; });
    bool pressedTint = false;
    auto* script = canvas->AddComponent<AtFrame>();
    script->frame = 2;
    // The press is queued in frame 2 and has reached the button by frame 3, where the pressed
    // state is read and the release is queued. The release lies 5 to the right and 2 down, which
    // shows that a small movement on the button still gives a click.
    script->fn = [&] { Push(Mouse(SDL_MOUSEBUTTONDOWN, 270, 480)); };
    auto* check = canvas->AddComponent<AtFrame>();
    check->frame = 3;
    check->fn = [&] {
        pressedTint = button->currentState() == Selectable::State::Pressed;
        Push(Mouse(SDL_MOUSEBUTTONUP, 275, 482));
    };
    // A press that leaves the button before the release is no click.
    auto* away = canvas->AddComponent<AtFrame>();
    // By frame 6 the first click is complete. Both events of this second press are queued together
    // and taken in order, so the click count has to stay at 1 and the button has to return to
    // Normal.
    away->frame = 6;
    away->fn = [&] {
        Push(Mouse(SDL_MOUSEBUTTONDOWN, 270, 480));
        Push(Mouse(SDL_MOUSEBUTTONUP, 20, 20));
    };
    WindowOptions options;
    // The run has to last past frame 6, or the press that leaves the button would not be tested.
    options.runSeconds = 0.2;
    ASSERT_EQ(Run(options), 0) << err.str();
    EXPECT_TRUE(pressedTint);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(button->currentState(), Selectable::State::Normal);
}

TEST_F(Windows, KeysReachTheInputAsTheGameKnowsThem) {
    InputSystem& input = world.Service<InputSystem>();
    std::vector<std::string> seen;
    auto* press = canvas->AddComponent<AtFrame>();
    press->frame = 2;
    press->fn = [&] {
        Push(Key(SDL_KEYDOWN, SDLK_BACKSPACE));
        Push(Key(SDL_KEYDOWN, SDLK_RCTRL));
    };
    struct Watch : Component {
        InputSystem* input = nullptr;
        std::vector<std::string>* seen = nullptr;
        void Update() override {
            // The three questions are asked in a fixed order, so entries of the same frame appear
            // in that order whatever the order of the events.
            if (input->GetBackKeyDown()) seen->push_back("back down " + std::to_string(Time::frameCount));
            if (input->GetKeyDown(KeyCode::Menu))
                seen->push_back("menu down " + std::to_string(Time::frameCount));
            if (input->GetBackKeyUp()) seen->push_back("back up " + std::to_string(Time::frameCount));
        }
    };
    auto* watch = canvas->AddComponent<Watch>();
    watch->input = &input;
    watch->seen = &seen;
    auto* release = canvas->AddComponent<AtFrame>();
    release->frame = 4;
    release->fn = [&] { Push(Key(SDL_KEYUP, SDLK_BACKSPACE)); };
    auto* quit = canvas->AddComponent<AtFrame>();
    quit->frame = 6;
    quit->fn = [this] { world.Quit(); };
    ASSERT_EQ(Run(WindowOptions{}), 0) << err.str();
    // Keys pushed in frame 2 are reported in frame 3, and the release pushed in frame 4 in frame
    // 5. Back is held through frame 4 and Menu is never released, yet each gives a single down
    // entry: a key counts as going down for one frame only.
    EXPECT_EQ(seen, (std::vector<std::string>{"back down 3", "menu down 3", "back up 5"}));
}

SDL_Event Typed(const char* text) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    // The event holds its text in a fixed array. A longer text is cut to fit and still ends in a
    // zero byte.
    SDL_strlcpy(e.text.text, text, sizeof e.text.text);
    return e;
}

TEST_F(Windows, AClickOnAnInputFieldLetsThePlayerTypeIntoIt) {
    GameObject* o = Place(canvas, "Name", {400, 100});
    AddImage(o, WHITE);
    auto* field = o->AddComponent<InputField>();
    field->characterLimit = 5;
    std::vector<std::string> ended;
    field->onEndEdit.AddListener([&ended](std::string text) { ended.push_back(std::move(text)); });
    bool backSeen = false;
    struct Watch : Component {
        bool* seen = nullptr;
        void Update() override {
            if (World::Current().Service<InputSystem>().GetBackKeyDown()) *seen = true;
        }
    };
    canvas->AddComponent<Watch>()->seen = &backSeen;
    std::string shown;
    auto* tap = canvas->AddComponent<AtFrame>();
    tap->frame = 2;
    // The click is queued a frame ahead of the typing, so the field has been selected by the time
    // the text arrives.
    tap->fn = [] {
        Push(Mouse(SDL_MOUSEBUTTONDOWN, 270, 480));
        Push(Mouse(SDL_MOUSEBUTTONUP, 270, 480));
    };
    auto* type = canvas->AddComponent<AtFrame>();
    type->frame = 3;
    type->fn = [] {
        // The field goes from three letters to "Ch" after Backspace, then takes "efs" to reach the
        // limit of 5 and drops both exclamation marks, leaving "Chefs".
        Push(Typed("Ch\xC3\xA9"));
        Push(Key(SDL_KEYDOWN, SDLK_BACKSPACE)); // takes the two-byte letter back
        Push(Typed("efs!!"));                   // stops at five characters
    };
    auto* look = canvas->AddComponent<AtFrame>();
    look->frame = 4;
    look->fn = [&] {
        // Read before Return is queued, so this shows that the text changes during editing and not
        // just when it ends. Return is handled in frame 5, ahead of the quit in frame 6.
        shown = field->text();
        Push(Key(SDL_KEYDOWN, SDLK_RETURN));
    };
    auto* quit = canvas->AddComponent<AtFrame>();
    quit->frame = 6;
    quit->fn = [this] { world.Quit(); };
    ASSERT_EQ(Run(WindowOptions{}), 0) << err.str();
    EXPECT_EQ(shown, "Chefs");
    EXPECT_EQ(field->text(), "Chefs");
    EXPECT_EQ(ended, (std::vector<std::string>{"Chefs"}));
    EXPECT_FALSE(backSeen); // Backspace edited the text; it was no back key
}

// The window, on SDL's software renderer, draws only what changed into the
// frame its surface keeps: what it shows must still be, pixel for pixel, a
// whole drawing of the frame, while things move, change and go, and after
// the window is resized.
TEST_F(Windows, TheWindowShowsEachFrameAsAWholeDrawingOfItWould) {
    AddImage(Stretch(canvas, "Backdrop"), Color{0.2f, 0.3f, 0.4f, 1.0f});
    GameObject* box = Place(canvas, "Box", {200, 100}, {-100, 200});
    // With an alpha of 0.6 the result depends on what lies beneath. Drawing the box again over its
    // own old pixels, without restoring the backdrop first, would give a different colour.
    Image* boxImage = AddImage(box, Color{1.0f, 0.0f, 0.0f, 0.6f});
    GameObject* label = Place(canvas, "Label", {500, 120}, {0, -200});
    auto* text = label->AddComponent<Text>();
    text->text = "10";
    text->fontSize = 80;
    text->color = WHITE;
    // The order matters. The resize is the sixth change, in frame 18, and needs the windowId that
    // the first comparison found in frame 5. It also happens while the box is hidden, so the box
    // comes back in a window of another size.
    const std::function<void()> changes[] = {
        [&] { box->rectTransform.anchoredPosition.x += 37; },
        [&] { text->text = "11"; },
        [&] { boxImage->color = GREEN; },
        [&] { box->rectTransform.anchoredPosition.y -= 300; },
        [&] { box->SetActive(false); },
        [&] { SDL_SetWindowSize(SDL_GetWindowFromID(windowId), 600, 1000); },
        [&] { box->SetActive(true); },
    };
    constexpr std::size_t count = std::size(changes);
    std::vector<std::string> differences;
    // Every third frame changes something; two frames on (the window has
    // seen the events of the change, a resize among them, and drawn) the
    // window's surface is compared with a whole drawing.
    struct Script : Component {
        std::function<void()> fn;
        // Called without a check, and calling an empty std::function throws, so fn has to be set
        // before the loop runs.
        void Update() override { fn(); }
    };
    auto* script = canvas->AddComponent<Script>();
    script->fn = [&] {
        const auto frame = static_cast<std::size_t>(Time::frameCount);
        // With seven changes, frame 3 makes the first and frame 21 the last. The comparisons fall
        // in frames 5, 8 and so on up to 23, and frame 24 quits because 24 / 3 = 8 is more than 7.
        // Frame 2 is left out, as nothing has changed by then.
        if (frame >= 3 && frame % 3 == 0 && frame / 3 <= count) changes[frame / 3 - 1]();
        if (frame % 3 == 2 && frame > 2) differences.push_back(CompareWindowWithWholeDrawing());
        if (frame / 3 > count) world.Quit();
    };
    ASSERT_EQ(Run(WindowOptions{}), 0) << err.str();
    // Stops the test when a comparison is missing, because the loop below indexes the list by
    // change number.
    ASSERT_EQ(differences.size(), count);
    for (std::size_t i = 0; i < count; ++i)
        EXPECT_EQ(differences[i], "") << "after change " << i + 1;
}

TEST_F(Windows, ResizingTheWindowResizesTheScreen) {
    auto* resize = canvas->AddComponent<AtFrame>();
    resize->frame = 2;
    resize->fn = [] {
        SDL_Window* w = SDL_GetWindowFromID(1);
        // If the window does not have the id 1, the one with the keyboard focus is taken.
        if (w == nullptr) w = SDL_GetKeyboardFocus();
        ASSERT_NE(w, nullptr);
        SDL_SetWindowSize(w, 600, 1000);
    };
    auto* quit = canvas->AddComponent<AtFrame>();
    // Leaves frames after the resize for the loop to read its event and update the screen size.
    quit->frame = 5;
    quit->fn = [this] { world.Quit(); };
    ASSERT_EQ(Run(WindowOptions{}), 0) << err.str();
    EXPECT_EQ(Screen::width(), 600);
    EXPECT_EQ(Screen::height(), 1000);
}

} // namespace
} // namespace bc::test
