#pragma once
#include <chrono>
#include <future>
#include <memory>
#include <optional>
#include <string>

#include "app/app_delegate.h"
#include "desktop/command_line.h"
#include "desktop/data_folder_lock.h"
#include "desktop/host_signals.h"
#include "desktop/keyboard_host.h"
#include "desktop/script_runner.h"
#include "engine/sdl/backend.h"

class KeyboardControl;
class LinkNotice;
class LinkOutcomes;
class Solitaire;
struct AAssetManager;

// Runs the app on the desktop: the window (or an offscreen surface), the
// frame loop, the lifecycle mapping and scripted input.
class DesktopHost : public ScriptHost, public KeyboardHost {
public:
    explicit DesktopHost(CommandLine options);
    ~DesktopHost() override;

    // Process exit code: 0, 1 when the game could not start or a file asked for
    // at quit could not be written, 2 for a bad argument or script, an
    // unusable data folder or one another copy runs on. SIGTERM, SIGINT and
    // SIGHUP save and quit as closing the window does.
    int run();

    // ScriptHost
    void touch(Phase phase, float x, float y) override;
    void wheel(float x, float y, float steps) override;
    void pointer(std::optional<std::pair<float, float>> at) override;
    void mousePress(float x, float y) override;
    std::optional<std::pair<float, float>> freePointOfCard(int id) override;
    bool cardsMoving() override;
    std::optional<std::pair<float, float>> itemPoint(const std::string& callback, int nth,
                                                     std::string& available) override;
    void resize(int width, int height) override;
    void showPopup(int type) override;
    void background() override;
    void foreground() override;
    bool screenshot(const std::string& path) override;
    bool dump(const std::string& path) override;
    bool awaitSolver() override;
    double fixedStepMs() override { return options_.fixedStepMs; }
    void key(const std::string& name) override;

    // KeyboardHost
    Solitaire* keyboardGame() override { return game(); }
    void keyboardTouch(KeyboardHost::TouchPhase phase, float x, float y) override;
    std::optional<std::pair<float, float>> keyboardCardPoint(int id) override { return freePointOfCard(id); }
    float keyboardHeight() override;
    bool keyboardCardsMoving() override { return cardsMoving(); }
    void toggleFullscreen() override;
    void quit() override { quitAsked_ = true; }

private:
    // The window title follows the deal on the table.
    void showTitle();
    std::string shownTitle_;
    // Nothing when the game runs; else the exit code.
    std::optional<int> start();
    // The assets folder, the script and the news feed, read before any file
    // is written: 0, or the exit code after a stderr line.
    int checkArguments();
    bool readScript();
    // The --news file, handed to the game once it runs; false (with a message)
    // when it cannot be read.
    bool readNews();
    // Everything before the display and the sound: files, clock, the Java
    // side, the window's size and its launch picture. Touches no SDL, so it
    // runs while SDL's video starts. Nothing when the game may go on, else
    // the exit code (after a stderr line) of setUpFiles.
    std::optional<int> prepare(std::shared_ptr<engine::sdl::LaunchImage>& launchImage);
    // The data folder, made and locked for this copy. Else the exit code: 2
    // when it cannot be made or written or another copy holds it (that copy's
    // window is sent forward instead, and 0 returned, for a windowed start).
    std::optional<int> setUpFiles();
    // What a start does when another copy runs on the data folder; the exit code.
    int answerSecondStart(const DataFolderLock::Holder& holder);
    void setUpClock();
    void setUpSound();
    // The window as it was left, unless --size chose one (window_placement.cpp).
    void useSavedWindowSize();
    engine::sdl::WindowOptions windowOptions() const;
    // Keeps the window's size, place and fullscreen for the next start; a
    // failed write says so and keeps the old file.
    void keepWindowPlacement();
    // The window, or the offscreen surface; null (with a stderr line) when it cannot be made.
    std::unique_ptr<engine::sdl::Backend> openBackend();
    void frame(double dtMs);
    // Shows the last address no browser opened, if one failed since the last frame.
    void showFailedLinks();
    // Scripted, counted and fixed-step runs: a frame every animation interval
    // (or every fixed step), so their frame counts and results stay put.
    // Returns the exit code.
    int runPaced();
    // The game as a player runs it: frames at the animation interval while
    // something moves, otherwise asleep until an input or the next moment the
    // game set for itself (host.cpp).
    void runSleeping();
    // Asleep until an event is pending (true) or the deadline has passed (false).
    bool waitForEvent(std::chrono::steady_clock::time_point deadline);
    // Window events and keys of one pass of the loop; true when any reached
    // the game or the window needs drawing.
    bool handleEvents();
    // The mouse pointer (drawn pixels, origin top left; nothing = outside the
    // window) over the footer's band or not; true when that changed.
    bool pointerAt(std::optional<std::pair<float, float>> at);
    // A mouse press about to reach the scene: a footer still sliding in
    // under it is put in place, so the press reaches its button.
    void pressedAt(float x, float y);
    // Writes the dump and screenshot asked for, then leaves as the app does;
    // false (with a stderr line) when one of them could not be written.
    bool finish();
    Solitaire* game() const;
    // After a frame: the first long rest after an input lets decoded images
    // keep only what the screen shows and gives back what the input freed (a
    // closed window), once, so an idle game costs nothing.
    void restAfterInput(double secondsUntilNextFrame);

    CommandLine options_;
    std::unique_ptr<engine::sdl::Backend> backend_;
    AppDelegate app_;
    // Decoding while the window opens, held until the scene holds them;
    // started (on the launch picture's thread) when decodingStarted_ is ready.
    std::vector<engine::Ref<engine::Texture>> decodingAhead_;
    std::future<void> decodingStarted_;
    std::optional<Script> parsedScript_;  // until the game runs it
    std::optional<std::string> news_;
    std::unique_ptr<ScriptRunner> script_;
    std::unique_ptr<KeyboardControl> keyboard_;
    std::shared_ptr<LinkOutcomes> links_;
    engine::Ref<LinkNotice> linkNotice_;
    bool quitAsked_ = false;
    std::optional<engine::sdl::WindowPlacement> savedPlacement_;
    bool inBackground_ = false;
    std::unique_ptr<HostSignals> signals_;
    DataFolderLock folderLock_;
    int broughtForward_ = 0;  // times a second start sent this window forward
    // Set by input (the start counts as one), cleared by restAfterInput.
    bool inputSinceRest_ = true;
    AAssetManager* assets_ = nullptr;  // lives as long as the process: the sound threads read through it
};
