#include "engine/render/Window.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Product.h"
#include "engine/core/Weak.h"
#include "engine/core/World.h"
#include "engine/device/Application.h"
#include "engine/device/Screen.h"
#include "engine/input/InputSystem.h"
#include "engine/render/HitTest.h"
#include "engine/render/KeyMapping.h"
#include "engine/render/Layout.h"
#include "engine/render/Offscreen.h"
#include "engine/render/SdlContext.h"
#include "engine/render/UiRenderer.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"

#include <SDL.h>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string_view>
#include <vector>

namespace bc {

namespace {

constexpr double FRAME_SECONDS = 1.0 / 60.0;
// A longer frame (a stall, a debugger) counts as this much, so timed
// sequences do not jump ahead.
constexpr double MAX_FRAME_SECONDS = 0.1;

bool HeadlessDriver(std::string_view name) {
    return name == "dummy" || name == "offscreen";
}

// Whether this machine has a GPU the window could draw with: a DRM render
// node. Without one, GL would be Mesa's CPU rasteriser.
bool HasRenderNode() {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec))
        if (entry.path().filename().string().starts_with("renderD")) return true;
    return false;
}

// Whether an SDL renderer draws through a GL that rasterises on the CPU
// (llvmpipe, softpipe, swrast): slower than SDL's own software renderer for
// our quads, and it keeps a thread pool and tens of megabytes busy.
bool OnSoftwareGl(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || info.name == nullptr) return false;
    if (!std::string_view(info.name).starts_with("opengl")) return false;
    using GetString = const unsigned char* (*)(unsigned int);
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (getString == nullptr) return false;
    constexpr unsigned int GL_RENDERER_NAME = 0x1F01;
    const unsigned char* name = getString(GL_RENDERER_NAME);
    if (name == nullptr) return false;
    const std::string_view n(reinterpret_cast<const char*>(name));
    return n.find("llvmpipe") != n.npos || n.find("softpipe") != n.npos || n.find("swrast") != n.npos ||
           n.find("Software Rasterizer") != n.npos;
}

// A hardware renderer when there is one; SDL's software renderer otherwise
// (no GPU, or a GL that turns out to rasterise on the CPU).
SDL_Renderer* CreateRenderer(SDL_Window* window) {
    if (HasRenderNode()) {
        if (SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED)) {
            if (!OnSoftwareGl(r)) return r;
            SDL_DestroyRenderer(r);
        }
    }
    // The software renderer draws into the window's surface; left to itself
    // SDL would put that surface on a GL texture, loading the GL stack after all.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

class WindowRun {
public:
    WindowRun(World& world, const WindowOptions& options, std::ostream& err)
        : world_(world), options_(options), err_(err) {}
    ~WindowRun() {
        if (opened_) Application::SetHeadless(wasHeadless_);
        if (screenSaverOff_) SDL_EnableScreenSaver();
        ui_.reset();
        if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
        if (window_ != nullptr) SDL_DestroyWindow(window_);
    }

    int Run();

private:
    bool Open();
    void UpdateScreenSize();
    void Present(const std::vector<PixelBox>& drawn);
    [[nodiscard]] Vector2 ToPixels(int x, int y) const;
    [[nodiscard]] Selectable* ControlUnder(Vector2 p) const;
    void HandleEvent(const SDL_Event& e);
    void Hover(Vector2 p);
    // Typing into an input field: a click on one starts it, Return, Escape
    // or a click elsewhere ends it; meanwhile the keyboard belongs to the
    // field and the game sees no keys.
    void BeginEdit(InputField& field);
    void EndEdit();
    bool EditKey(SDL_Keycode key);
    // Keeps the screen saver away while the game asks the screen to stay on.
    void KeepAwake();

    World& world_;
    const WindowOptions& options_;
    std::ostream& err_;
    std::shared_ptr<SdlLibraries> sdl_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<UiRenderer> ui_;
    Weak<Selectable> hovered_;
    Weak<Selectable> pressed_;
    Weak<InputField> editing_;
    std::string typed_;
    bool closed_ = false;
    bool opened_ = false;
    bool redraw_ = true;
    bool software_ = false;
    std::vector<SDL_Rect> presented_;
    bool wasHeadless_ = true;
    bool screenSaverOff_ = false;
};

bool WindowRun::Open() {
    sdl_ = SdlLibraries::Acquire(true);
    if (!sdl_) {
        err_ << BC_PRODUCT_ID ": no window: " << SdlLibraries::lastError() << "\n";
        return false;
    }
    const int w = std::max(options_.width, 1), h = std::max(options_.height, 1);
    window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                               SDL_WINDOW_RESIZABLE);
    if (window_ == nullptr) {
        err_ << BC_PRODUCT_ID ": cannot open a window: " << SDL_GetError() << "\n";
        return false;
    }
    SDL_SetWindowMinimumSize(window_, 180, 320);
    renderer_ = CreateRenderer(window_);
    if (renderer_ == nullptr) {
        err_ << BC_PRODUCT_ID ": cannot draw in the window: " << SDL_GetError() << "\n";
        return false;
    }
    // SDL's software renderer draws into the window's surface, which keeps
    // its pixels between frames: only what changed is drawn and presented.
    SDL_RendererInfo info{};
    software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    ui_ = std::make_unique<UiRenderer>(renderer_, software_);
    opened_ = true;
    wasHeadless_ = Application::isHeadless();
    Application::SetHeadless(false);
    UpdateScreenSize();
    SDL_StopTextInput(); // until a field is tapped
    return true;
}

void WindowRun::UpdateScreenSize() {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) SDL_GetWindowSize(window_, &w, &h);
    // A minimised window has no size; the last one stands until it is back.
    if (w >= 1 && h >= 1) Screen::SetSize(w, h);
}

// The software renderer's frame is the window's surface: the regions drawn
// are the ones to show. A hardware renderer drew the whole frame.
void WindowRun::Present(const std::vector<PixelBox>& drawn) {
    if (!software_) {
        SDL_RenderPresent(renderer_);
        return;
    }
    SDL_RenderFlush(renderer_);
    presented_.clear();
    for (const PixelBox& b : drawn)
        presented_.push_back(SDL_Rect{b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0});
    if (SDL_UpdateWindowSurfaceRects(window_, presented_.data(), static_cast<int>(presented_.size())) != 0)
        SDL_RenderPresent(renderer_);
}

// Window coordinates to drawing pixels (they differ on high-density screens).
Vector2 WindowRun::ToPixels(int x, int y) const {
    int ww = 0, wh = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    if (SDL_GetRendererOutputSize(renderer_, &pw, &ph) != 0 || ww <= 0 || wh <= 0)
        return {static_cast<float>(x), static_cast<float>(y)};
    return {static_cast<float>(x) * static_cast<float>(pw) / static_cast<float>(ww),
            static_cast<float>(y) * static_cast<float>(ph) / static_cast<float>(wh)};
}

Selectable* WindowRun::ControlUnder(Vector2 p) const {
    const UiLayout layout = UiLayout::Compute(world_, ScreenSize());
    return ControlAt(layout, p);
}

void WindowRun::Hover(Vector2 p) {
    Selectable* now = ControlUnder(p);
    Selectable* before = hovered_.get();
    if (now == before) return;
    if (before != nullptr) before->OnPointerExit();
    if (now != nullptr) now->OnPointerEnter();
    hovered_ = Weak<Selectable>(now);
}

void WindowRun::KeepAwake() {
    const bool off = Screen::sleepTimeout() == SleepTimeout::NeverSleep;
    if (off == screenSaverOff_) return;
    screenSaverOff_ = off;
    if (off)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
}

void WindowRun::BeginEdit(InputField& field) {
    editing_ = Weak<InputField>(&field);
    typed_ = field.text();
    SDL_StartTextInput();
}

void WindowRun::EndEdit() {
    InputField* field = editing_.get();
    editing_ = Weak<InputField>();
    SDL_StopTextInput();
    // What was shown while typing is replayed as typed, so the field checks
    // every character and reports the changes and the end of the edit.
    if (field != nullptr && !field->WhyNotEditable()) (void)field->SetTextAsTyped(typed_);
}

// A key while a field is being edited; false when no field is.
bool WindowRun::EditKey(SDL_Keycode key) {
    InputField* field = editing_.get();
    if (field == nullptr) return false;
    if (key == SDLK_RETURN || key == SDLK_KP_ENTER || key == SDLK_ESCAPE) {
        EndEdit();
    } else if (key == SDLK_BACKSPACE && !typed_.empty()) {
        std::size_t end = typed_.size() - 1;
        while (end > 0 && (static_cast<unsigned char>(typed_[end]) & 0xC0u) == 0x80u)
            --end;
        typed_.erase(end);
        field->SetTextWithoutNotify(typed_);
    }
    return true;
}

void WindowRun::HandleEvent(const SDL_Event& e) {
    InputSystem& input = world_.Service<InputSystem>();
    switch (e.type) {
    case SDL_QUIT:
        closed_ = true;
        break;
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) UpdateScreenSize();
        if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
            e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SHOWN)
            redraw_ = true;
        if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) world_.SetApplicationPaused(true);
        if (e.window.event == SDL_WINDOWEVENT_RESTORED) world_.SetApplicationPaused(false);
        if (e.window.event == SDL_WINDOWEVENT_LEAVE) {
            if (Selectable* h = hovered_.get()) h->OnPointerExit();
            hovered_ = Weak<Selectable>();
        }
        break;
    case SDL_TEXTINPUT:
        if (InputField* field = editing_.get()) {
            typed_ += e.text.text;
            field->SetTextWithoutNotify(typed_);
            typed_ = field->text(); // what the field kept of it
        }
        break;
    case SDL_KEYDOWN:
        if (EditKey(e.key.keysym.sym)) break;
        if (e.key.repeat == 0)
            if (const std::optional<KeyCode> key = KeyCodeFromSdl(e.key.keysym.sym)) input.PressKey(*key);
        break;
    case SDL_KEYUP:
        if (const std::optional<KeyCode> key = KeyCodeFromSdl(e.key.keysym.sym)) input.ReleaseKey(*key);
        break;
    case SDL_MOUSEMOTION:
        Hover(ToPixels(e.motion.x, e.motion.y));
        break;
    case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT) {
            const Vector2 p = ToPixels(e.button.x, e.button.y);
            Selectable* control = ControlUnder(p);
            if (control != nullptr) control->OnPointerDown();
            pressed_ = Weak<Selectable>(control);
        }
        break;
    case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT) {
            const Vector2 p = ToPixels(e.button.x, e.button.y);
            Selectable* down = pressed_.get();
            if (down != nullptr) {
                down->OnPointerUp();
                // A press dragged off the control and released elsewhere
                // is no click, as on a touch screen.
                if (ControlUnder(p) == down) input.ClickAt(p);
            }
            pressed_ = Weak<Selectable>();
            auto* field = dynamic_cast<InputField*>(down);
            if (editing_.get() != nullptr && editing_.get() != field) EndEdit();
            if (field != nullptr && field == ControlUnder(p) && editing_.get() == nullptr &&
                !field->WhyNotEditable())
                BeginEdit(*field);
        }
        break;
    default:
        break;
    }
}

int WindowRun::Run() {
    if (!Open()) return 1;
    InstallPointerHitTest(world_);
    const Uint64 frequency = SDL_GetPerformanceFrequency();
    Uint64 last = SDL_GetPerformanceCounter();
    double ran = 0.0;
    bool shot = false;
    while (!closed_ && !world_.quitRequested()) {
        SDL_Event e;
        while (SDL_PollEvent(&e) != 0)
            HandleEvent(e);
        if (closed_) break;

        const Uint64 now = SDL_GetPerformanceCounter();
        const double elapsed = static_cast<double>(now - last) / static_cast<double>(frequency);
        last = now;
        const double step = std::clamp(elapsed, 0.0, MAX_FRAME_SECONDS);
        world_.Step(step);
        ran += step;

        if ((SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED) == 0) {
            // Only what changed since the last frame is drawn, and a frame
            // like the last one not at all: an idle menu costs next to
            // nothing. The window's own content stays, except when the
            // system asks for it again (exposed, resized).
            const UiLayout layout = UiLayout::Compute(world_, ScreenSize());
            if (redraw_) ui_->Invalidate();
            const std::vector<PixelBox>& drawn = ui_->DrawFrame(layout);
            if (!drawn.empty()) Present(drawn);
            redraw_ = false;
        }
        KeepAwake();
        if (options_.screenshot && !shot && ran >= options_.screenshotAfter) {
            std::string error;
            if (!SaveScreenshot(world_, *options_.screenshot, &error)) {
                err_ << BC_PRODUCT_ID ": screenshot: " << error << "\n";
                return 1;
            }
            shot = true;
            closed_ = true;
        }
        if (options_.runSeconds && ran >= *options_.runSeconds) closed_ = true;

        // Pace to 60 frames per second; the rest of the frame is idle.
        const double used =
            static_cast<double>(SDL_GetPerformanceCounter() - now) / static_cast<double>(frequency);
        if (used < FRAME_SECONDS) SDL_Delay(static_cast<Uint32>((FRAME_SECONDS - used) * 1000.0));
    }
    return 0;
}

} // namespace

bool WindowAvailable() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    const char* forced = std::getenv("SDL_VIDEODRIVER");
    if (forced != nullptr && HeadlessDriver(forced)) return false;
    if ((x11 == nullptr || *x11 == '\0') && (wayland == nullptr || *wayland == '\0')) return false;
    const std::shared_ptr<SdlLibraries> sdl = SdlLibraries::Acquire(true);
    if (!sdl) return false;
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver != nullptr && !HeadlessDriver(driver);
}

int RunWindowed(World& world, const WindowOptions& options, std::ostream& err) {
    WindowRun run(world, options, err);
    return run.Run();
}

} // namespace bc
