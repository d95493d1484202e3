#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/geometry.h"
#include "engine/texture.h"

// The SDL2 backend: draws the director's running scene into a window or an
// offscreen surface, turns mouse input into the engine's one touch and
// reports window events to the host. It knows nothing of the game.
namespace engine::sdl {

// SceneInput: a touch move or end, or the wheel, reached the scene (a frame
// should follow). Exposed: the window's pixels must be drawn again.
enum class HostEventType {
    Quit,
    Minimized,
    Restored,
    Resized,
    Key,
    PointerPressed,
    PointerMoved,  // the mouse moved with no button held: x, y
    PointerLeft,   // the mouse left the window
    SceneInput,
    Exposed
};

// A key press: the key's name (one of keyNames()) and the modifiers held.
struct KeyPress {
    std::string name;
    bool ctrl = false;
    bool shift = false;
    bool repeat = false;  // sent again while the key is held
};

// Every name a key press can have: "a" to "z", "escape", "enter", "space",
// "tab", the arrows "up", "down", "left", "right", "f11", "pageup",
// "pagedown", "home", "end".
std::vector<std::string> keyNames();

struct HostEvent {
    HostEvent(HostEventType t, int w = 0, int h = 0) : type(t), width(w), height(h) {}
    HostEventType type;
    int width = 0, height = 0;  // Resized: the new size in drawn pixels
    float x = 0, y = 0;         // PointerMoved: drawn pixels, origin top left
    KeyPress key;               // Key
};

// A window's size and place on the desktop outside fullscreen, in the
// window manager's units (not pixels on a high-density screen).
struct WindowPlacement {
    int width = 0, height = 0;
    bool positioned = false;  // x and y hold a place; else the window manager chooses
    int x = 0, y = 0;
    bool fullscreen = false;
};

struct WindowOptions {
    std::string title;
    WindowPlacement placement;
    int minWidth = 0, minHeight = 0;
    std::string iconPath;  // a PNG; empty or unreadable: the window manager's default
};

enum class TouchPhase { Began, Moved, Ended, Cancelled };

// A box of drawn pixels, origin top left.
struct PixelBox {
    int x = 0, y = 0, width = 0, height = 0;
};

// Starts decoding a file texture on a thread of its own, in the form the hint
// gives, so that its first draw by any backend finds it decoded
// (TextureCache::setDecodeAhead). Needs no backend yet: it runs while the
// window is still being opened.
void decodeAhead(const Texture& texture, const TextureDrawHint& hint);

// A picture made ready for a window's first frame (launch_image.cpp).
struct LaunchImage;
// Starts decoding the image at `path` and scaling it to cover a window of
// width x height pixels, on a thread of its own; SDL need not have started.
// Then, on that thread, calls then (if any): work that should not hold the
// first picture up. Null when no thread is free (then is not called).
std::shared_ptr<LaunchImage> prepareLaunchImage(const std::string& path, int width, int height,
                                                std::function<void()> then = {});

// Ends SDL once no backend and no audio device is left (at the process's end).
void shutDown();

class Backend {
public:
    // A resizable window; the engine's rasterizer draws into SDL's window
    // surface (small and display-independent under Xvfb). Null, with the SDL
    // error on stderr, when no window can be made.
    static std::unique_ptr<Backend> createWindow(const WindowOptions& options);
    static std::unique_ptr<Backend> createWindow(const std::string& title, int width, int height);
    // Whether a window could be opened, asked before anything else starts
    // (sound would otherwise fill the terminal first). False with the reason.
    static bool probeDisplay(std::string& why);
    // No display at all: the scene is drawn onto a surface in memory.
    static std::unique_ptr<Backend> createOffscreen(int width, int height);
    ~Backend();

    bool isOffscreen() const;
    // Drawn pixels (= engine points): on a high-density screen more than the
    // window manager's units; pointer input is scaled to match.
    int getWidth() const;
    int getHeight() const;
    // Window mode only; offscreen these do nothing.
    void setFullscreen(bool on);
    void setTitle(const std::string& title);
    bool isFullscreen() const;
    WindowPlacement getPlacement() const;
    // Offscreen: a new surface size (a window changes size through the user).
    void resize(int width, int height);

    // Window mode: handles pending SDL events. Mouse input goes to the
    // director's touch dispatcher; window events come back to the host, which
    // maps them to the app: Resized -> Director::setWinSize and the delegate's
    // screen-size change; Minimized / Restored -> background / foreground.
    // Restored comes only after Minimized. Offscreen: always empty.
    // Key presses come back as Key events; a left button press, after it
    // reached the scene (cancelling a touch the keyboard held), as PointerPressed.
    // The pointer's moves without a button come back as PointerMoved, its
    // leaving the window as PointerLeft.
    std::vector<HostEvent> pollEvents();
    // Called with a left button press (drawn pixels, origin top left) right
    // before the scene hears of it: what the host shows under the pointer
    // is then in place for the press.
    void setPressHook(std::function<void(float x, float y)> hook);
    // Window mode: blocks until an event is pending or timeoutMs passed
    // (< 0: no limit), and says whether one is pending; it takes none from
    // the queue. False means none was when it last looked, right before
    // returning. Offscreen: sleeps the timeout (a second when unlimited) and
    // says false, or true as soon as wake() is called.
    bool waitEvents(int timeoutMs);
    // Safe from any thread: ends the current or next waitEvents at once (the
    // host was told something outside the window's events, such as a signal).
    void wake();
    // Window mode: shows the window again if it was minimised and raises it
    // over the others; offscreen nothing.
    void bringToFront();

    // Touch input in drawn pixels, origin top left (scripted and keyboard input).
    void injectTouch(TouchPhase phase, float x, float y);
    // Mouse wheel at a window pixel; dy > 0 = wheel up.
    void injectScroll(float x, float y, float dy);

    // Window mode: fills the window with the launch image and presents it at
    // once (waiting for it to be ready): what the player sees while the scene
    // is still being made. Touches nothing of the engine's, so it may run
    // while another thread makes the scene. False (and nothing drawn) when
    // the image could not be read.
    bool showLaunchImage(LaunchImage& image);

    // Draws (and presents in a window) when the scene changed since the last
    // draw or force is set. True when it drew. Only what changed since the
    // last frame is drawn and presented, unless force is set or the window
    // was resized or exposed.
    bool render(bool force = false);
    // Draws the whole running scene now, regardless of changes (benchmarks).
    void drawScene();
    // What the last draw drew and presented, whole tiles merged into a few
    // boxes; empty when nothing on screen changed (tests, benchmarks).
    std::vector<PixelBox> getLastDrawnAreas() const;
    // Writes the last drawn frame as PNG. False (with a stderr line) on failure.
    bool saveScreenshot(const std::string& path);
    // RGBA of a pixel of the last drawn frame (tests), origin top left.
    Color4B readPixel(int x, int y) const;

    // The screen stands still and will for a while: decoded images keep only
    // the part of them the frames since the last rest showed (a later draw
    // past it decodes that image whole again, and it then stays whole),
    // those not drawn since the rest before that are let go until drawn
    // again, and so are the lines of text and scaled copies the last frame
    // did not draw.
    void atRest();

    // Textures, fonts and text images held for drawing.
    std::size_t getTextureCount() const;
    std::size_t getCachedTextCount() const;

    struct Impl;

private:
    explicit Backend(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine::sdl
