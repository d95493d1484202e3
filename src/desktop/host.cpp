#include "desktop/host.h"

#include "android/native_handlers.h"

#include "android/java_bridge.h"
#include "desktop/asset_location.h"
#include "desktop/data_folder.h"
#include "desktop/desktop_java_side.h"
#include "desktop/free_memory.h"
#include "desktop/keyboard_control.h"
#include "desktop/link_notice.h"
#include "desktop/link_outcomes.h"
#include "desktop/state_dump.h"
#include "desktop/window_title.h"
#include "engine/clock.h"
#include "engine/director.h"
#include "engine/files.h"
#include "engine/key_value_store.h"
#include "engine/sdl/video_environment.h"
#include "engine/view.h"
#include "game/deal_number.h"
#include "game/solitaire.h"
#include "platform/asset/asset_folder.h"
#include "platform/opensles/audio_output.h"
#include "records/settings.h"
#include "shell/help_menu.h"
#include "sound/api/dnsound.h"
#include "sound/facade/dnsound_manager.h"

#include <signal.h>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <future>
#include <system_error>
#include <thread>

namespace {

constexpr const char* kSettingsFile = "settings.json";
// A far deadline (a veil that lasts until the next action) is looked at again after an hour.
constexpr double kLongestSleepSeconds = 3600;
// A rest at least this long after an input gives back the memory it freed;
// shorter ones are the gaps of an animation still running.
constexpr double kRestSeconds = 0.5;
// While a browser is being started, the host looks this often whether it failed.
constexpr double kLinkWatchSeconds = 0.2;
// Above the keyboard's cursor and everything of the game.
constexpr int kNoticeDepth = 10001;

using SteadyClock = std::chrono::steady_clock;

double msBetween(SteadyClock::time_point from, SteadyClock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// Relative answers are fine here: Files makes the folder absolute once, at start.
std::string defaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/verdanell";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/verdanell";
    return ".verdanell";
}

// A run without a window is a test or a look at the game: it must neither
// use up the player's first-start notice nor replace the saved deal.
std::string newHeadlessDataDir(std::string& problem) {
    std::error_code ec;
    const auto parent = std::filesystem::temp_directory_path(ec);
    if (ec) {
        const char* named = std::getenv("TMPDIR");
        problem = std::string(named && *named ? named : "the temporary folder") + ": " + ec.message();
        return {};
    }
    std::string pattern = (parent / "verdanell-headless-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        problem = parent.string() + ": " + std::strerror(errno);
        return {};
    }
    return pattern;
}

// SDL would otherwise fall back to a driver that shows nothing.
bool hasDisplay() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"})
        if (const char* value = std::getenv(name); value && *value) return true;
    return false;
}

}  // namespace

DesktopHost::DesktopHost(CommandLine options)
    : options_(std::move(options)),
      keyboard_(std::make_unique<KeyboardControl>(*this)),
      links_(std::make_shared<LinkOutcomes>()) {}

DesktopHost::~DesktopHost() {
    // A start that gave up early may have left the decodes being started.
    if (decodingStarted_.valid()) decodingStarted_.wait();
    // Its wake reaches into the backend.
    signals_.reset();
    engine::Director::getInstance().end();
    // Joins the sound threads before the process tears down what they use.
    DNSoundManager::getInstance()->end();
    // The window goes before SDL itself, which then frees what it keeps.
    backend_.reset();
    engine::sdl::shutDown();
}

std::optional<int> DesktopHost::setUpFiles() {
    engine::Files::setAssetsRoot(options_.assetsDir);
    std::string problem;
    std::string dir = options_.dataDir;
    const bool ownFolder = dir.empty() && options_.headless;
    if (ownFolder && (dir = newHeadlessDataDir(problem)).empty()) {
        std::fprintf(stderr,
                     "verdanell: cannot make a folder for a headless run (%s); name one with --data-dir\n",
                     problem.c_str());
        return 2;
    }
    if (dir.empty()) dir = defaultDataDir();
    auto refuse = [&dir](const std::string& why) {
        std::fprintf(
            stderr,
            "verdanell: cannot keep the game's files in %s (%s); choose another folder with --data-dir\n",
            dir.c_str(), why.c_str());
        return 2;
    };
    if (std::string refused = refusedDataFolder(dir); !refused.empty()) return refuse(refused);
    // A game that cannot be saved would lose the player's deal at the first quit.
    if (!engine::Files::setWritableDir(dir, &problem)) return refuse(problem);
    // Two copies on one folder would write over each other's saves.
    DataFolderLock::Holder holder;
    switch (folderLock_.acquire(engine::Files::writablePath(), !options_.headless, holder, problem)) {
    case DataFolderLock::Result::Held: break;
    case DataFolderLock::Result::Failed: return refuse(problem);
    case DataFolderLock::Result::Busy: return answerSecondStart(holder);
    }
    if (ownFolder)
        std::fprintf(stderr,
                     "verdanell: headless, so the game's files are in %s, not the player's (--data-dir names "
                     "a folder)\n",
                     engine::Files::writablePath().c_str());
    engine::KeyValueStore::getInstance().open(engine::Files::writablePath() + kSettingsFile);
    return std::nullopt;
}

int DesktopHost::answerSecondStart(const DataFolderLock::Holder& holder) {
    const std::string dir = engine::Files::writablePath();
    const std::string process = holder.pid > 0 ? " (process " + std::to_string(holder.pid) + ")" : "";
    if (!options_.headless && holder.windowed && holder.pid > 0 &&
        ::kill(holder.pid, HostSignals::kRaiseSignal) == 0) {
        std::fprintf(stderr, "verdanell: the game already runs on %s%s; its window was brought forward\n",
                     dir.c_str(), process.c_str());
        return 0;
    }
    std::fprintf(
        stderr,
        "verdanell: another copy of the game runs on %s%s%s; quit it first or choose another folder with "
        "--data-dir\n",
        dir.c_str(), process.c_str(), holder.windowed ? "" : " without a window");
    return 2;
}

void DesktopHost::setUpClock() {
    if (options_.fixedStepMs > 0)
        engine::Clock::useVirtual(*options_.startTimeMs);
    else if (options_.startTimeMs)
        engine::Clock::useWallFrom(*options_.startTimeMs);
}

void DesktopHost::setUpSound() {
    audio_out::OutputOptions output;
    output.sink = options_.headless ? audio_out::SinkKind::Null : audio_out::SinkKind::Device;
    audio_out::setOutputOptions(output);
    assets_ = verdanell_asset_manager_create(engine::Files::assetsRoot().c_str());
    DNSoundManager::setAssetManager(assets_);
    // The sound thread opens the audio device as it starts, and SDL's set-up
    // is not safe on two threads at once: the window waits for that (a few
    // milliseconds). The scene's own load then finds the engine running.
    if (!DNSoundManager::getInstance()->init(Solitaire::kSoundTable)) return;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (dnsound::DNSound::getSystemStatus() == dnsound::kStatusStarting &&
           std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::microseconds(100));
}

std::unique_ptr<engine::sdl::Backend> DesktopHost::openBackend() {
    if (options_.headless) {
        auto backend = engine::sdl::Backend::createOffscreen(options_.width, options_.height);
        if (!backend) std::fprintf(stderr, "verdanell: could not create the offscreen surface\n");
        return backend;
    }
    auto backend = engine::sdl::Backend::createWindow(windowOptions());
    if (!backend)
        std::fprintf(stderr, "verdanell: could not open a window; to run without one, use --headless\n");
    return backend;
}

// The feed's bytes go to the game unchanged; the game decides what they mean.
bool DesktopHost::readNews() {
    constexpr std::size_t kLargestFeed = 1 << 20;
    auto read = engine::Files::readBounded(options_.newsFile, kLargestFeed);
    if (read.status != engine::Files::Read::Status::Read) {
        std::fprintf(stderr, "verdanell: cannot read the news feed %s (a file of at most 1 MiB)\n",
                     options_.newsFile.c_str());
        return false;
    }
    news_ = std::string(read.bytes.begin(), read.bytes.end());
    return true;
}

std::optional<int> DesktopHost::prepare(std::shared_ptr<engine::sdl::LaunchImage>& launchImage) {
    if (auto refused = setUpFiles()) return refused;
    setUpClock();
    HelpMenu::setShowsKeys(true);  // this game has a keyboard
    // A browser that cannot start, or gives up, is told on screen with the address.
    desktop::DesktopJavaSide::Spawner opener =
        LinkOutcomes::watching(links_, desktop::DesktopJavaSide::spawnWatched);
    if (options_.headless) {
        // A headless run has nobody to show a browser to: say what would open.
        opener = [](const std::vector<std::string>& argv) {
            std::fprintf(stderr, "verdanell: would open %s\n", argv.back().c_str());
            return true;
        };
    }
    auto service = std::make_shared<desktop::LocalGameService>(engine::Files::writablePath(),
                                                               desktop::accountPlayerName(), opener);
    bridge::install(std::make_shared<desktop::DesktopJavaSide>(options_.lang, opener, std::move(service)));
    if (options_.headless) return std::nullopt;
    useSavedWindowSize();
    // The first frame waits for these most: they decode while SDL starts,
    // once the launch picture, which the window shows first, is ready.
    auto started = std::make_shared<std::promise<void>>();
    decodingStarted_ = started->get_future();
    auto startDecoding = [this, started, width = options_.width, height = options_.height] {
        decodingAhead_ = AppDelegate::decodeFirstImagesAhead(width, height);
        started->set_value();
    };
    // The window shows it the moment it opens.
    if (const std::string picture = Solitaire::launchImage(); !picture.empty())
        launchImage =
            engine::sdl::prepareLaunchImage(picture, options_.width, options_.height, startDecoding);
    if (!launchImage) startDecoding();
    return std::nullopt;
}

int DesktopHost::checkArguments() {
    if (options_.assetsDir.empty()) {
        options_.assetsDir = assetsBesideBinary();
        if (options_.assetsDir.empty()) {
            std::fprintf(
                stderr,
                "verdanell: cannot find the game's assets beside the program; name them with --assets\n");
            return 1;
        }
    } else if (!isAssetsFolder(options_.assetsDir)) {
        std::fprintf(stderr, "verdanell: %s is not the game's assets folder (it has no menu.plist)\n",
                     options_.assetsDir.c_str());
        return 2;
    }
    if (!options_.scriptFile.empty() && !readScript()) return 2;
    if (!options_.newsFile.empty() && !readNews()) return 2;
    return 0;
}

bool DesktopHost::readScript() {
    // A script is a few kilobytes of commands; a pipe or a device is none.
    constexpr std::size_t kLargestScript = std::size_t{16} << 20;
    auto read = engine::Files::readBounded(options_.scriptFile, kLargestScript);
    if (read.status != engine::Files::Read::Status::Read) {
        std::fprintf(stderr, "verdanell: cannot read the script %s\n", options_.scriptFile.c_str());
        return false;
    }
    std::string error;
    parsedScript_ = parseScript(std::string(read.bytes.begin(), read.bytes.end()), error);
    if (!parsedScript_) {
        std::fprintf(stderr, "verdanell: %s:%s\n", options_.scriptFile.c_str(), error.c_str());
        return false;
    }
    return true;
}

std::optional<int> DesktopHost::start() {
    // Everything the player named is checked before a file is touched.
    if (int refused = checkArguments()) return refused;
    signals_ = std::make_unique<HostSignals>();
    std::shared_ptr<engine::sdl::LaunchImage> launchImage;
    engine::TextureCache::getInstance().setDecodeAhead(engine::sdl::decodeAhead);
    if (options_.headless) {
        if (auto refused = prepare(launchImage)) return refused;
    } else {
        // SDL's video start mostly waits for the display server's answers:
        // the files and the launch picture are made ready meanwhile. Asked
        // before the sound starts, which would otherwise fill the terminal first.
        std::optional<int> refused;
        bool shown = false;
        std::string why = "DISPLAY is not set";
        {
            engine::sdl::QuietVideoEnvironment quiet;  // before the other thread reads the environment
            std::thread preparing;
            try {
                preparing = std::thread([&] { refused = prepare(launchImage); });
            } catch (const std::system_error&) {
                refused = prepare(launchImage);
            }
            shown = hasDisplay() && engine::sdl::Backend::probeDisplay(why);
            if (preparing.joinable()) preparing.join();
        }
        if (refused) return refused;
        if (!shown) {
            std::fprintf(stderr, "verdanell: no display to open a window on (%s); run with --headless\n",
                         why.c_str());
            return 1;
        }
    }
    setUpSound();
    // The window touches nothing of the engine's: it opens first when the
    // launch picture's thread is still busy (and may not be disturbed).
    const bool pictureBusy = decodingStarted_.valid() &&
                             decodingStarted_.wait_for(std::chrono::seconds(0)) != std::future_status::ready;
    if (pictureBusy) backend_ = openBackend();
    // Before anything else touches the engine.
    if (decodingStarted_.valid()) decodingStarted_.wait();

    auto& director = engine::Director::getInstance();
    auto size = engine::Size(static_cast<float>(options_.width), static_cast<float>(options_.height));
    director.setWinSize(size);
    director.setView(engine::View::create(kGameName, size));
    // The scene is made while the window opens and shows the launch
    // picture: the window touches nothing of the engine's, the scene calls no
    // SDL, and the join hands the scene back to this thread before anything
    // uses it.
    std::thread launch([this] { app_.applicationDidFinishLaunching(); });
    if (!pictureBusy) backend_ = openBackend();
    // The stored theme's backdrop stands in the window until the table exists.
    if (backend_ && launchImage) backend_->showLaunchImage(*launchImage);
    launch.join();
    decodingAhead_.clear();  // the scene's sprites hold them now
    if (!backend_) return 1;
    signals_->setWake([backend = backend_.get()] { backend->wake(); });
    backend_->setPressHook([this](float x, float y) { pressedAt(x, y); });
    if (backend_->getWidth() != options_.width || backend_->getHeight() != options_.height)
        resize(backend_->getWidth(), backend_->getHeight());  // the window manager chose another size
    // What the Java side delivers once the game runs: the ad network's answer and the news.
    desktop::DesktopJavaSide::answerAppListStatus();
    if (news_) bridge::dispatchNewsFeed(std::move(*news_));
    if (options_.deal != 0) {
        // Whether a number below the seeds names a deal, only the table the game read can tell.
        Solitaire* g = game();
        if (g && !g->startNumberedDeal(options_.deal)) {
            std::fprintf(stderr,
                         "verdanell: there is no deal %u (numbers below %u are winnable deals, and the table "
                         "is shorter)\n",
                         options_.deal, deal_number::kFirstSeed);
            return 2;
        }
    } else if (options_.newDeal) {
        if (Solitaire* g = game()) g->restartGame(false);
    }
    showTitle();
    if (parsedScript_) script_ = std::make_unique<ScriptRunner>(std::move(*parsedScript_), *this);
    return std::nullopt;
}

Solitaire* DesktopHost::game() const { return AppDelegate::gameLayer(); }

void DesktopHost::showFailedLinks() {
    const std::vector<std::string> failed = links_->takeFailures();
    Solitaire* g = game();
    if (failed.empty() || !g) return;
    if (!linkNotice_) linkNotice_ = LinkNotice::create();
    if (linkNotice_->getParent() != g) {
        if (linkNotice_->getParent()) linkNotice_->removeFromParent();
        g->addChild(linkNotice_, kNoticeDepth);
    }
    linkNotice_->show(failed.back(), engine::Director::getInstance().getWinSize(), Settings::getLang());
}

void DesktopHost::frame(double dtMs) {
    auto& director = engine::Director::getInstance();
    showFailedLinks();
    if (engine::Clock::isVirtual()) engine::Clock::advance(dtMs);
    director.step(static_cast<float>(dtMs / 1000.0));
    keyboard_->update();
    showTitle();
    backend_->render();
}

void DesktopHost::showTitle() {
    Solitaire* g = game();
    std::string title = g ? windowTitle(*g) : kGameName;
    if (title == shownTitle_) return;
    shownTitle_ = title;
    backend_->setTitle(title);
}

int DesktopHost::run() {
    if (auto failed = start()) return *failed;
    // Only the open-ended game in real time sleeps: a script, a frame count
    // and a fixed step all count frames.
    int exitCode = 0;
    if (options_.fixedStepMs > 0 || script_ || options_.frames >= 0)
        exitCode = runPaced();
    else
        runSleeping();
    if (!finish() && exitCode == 0) exitCode = 1;
    return exitCode;
}

int DesktopHost::runPaced() {
    using clock = std::chrono::steady_clock;
    const auto interval = std::chrono::duration<double, std::milli>(
        engine::Director::getInstance().getAnimationInterval() * 1000.0);
    auto last = clock::now();
    auto nextFrame = last;
    long frames = 0;
    for (;;) {
        if (handleEvents()) inputSinceRest_ = true;
        if (quitAsked_) break;
        if (script_) {
            auto status = script_->beforeFrame();
            if (status == ScriptRunner::Status::Failed) {
                std::fprintf(stderr, "verdanell: %s:%s\n", options_.scriptFile.c_str(),
                             script_->error().c_str());
                return 2;
            }
            if (status == ScriptRunner::Status::Finished) break;
        }
        if (options_.fixedStepMs > 0) {
            frame(options_.fixedStepMs);
        } else {
            std::this_thread::sleep_until(nextFrame);
            auto now = clock::now();
            frame(std::chrono::duration<double, std::milli>(now - last).count());
            last = now;
            nextFrame += std::chrono::duration_cast<clock::duration>(interval);
            if (nextFrame < now) nextFrame = now;  // fell behind: do not try to catch up
        }
        if (inputSinceRest_) restAfterInput(engine::Director::getInstance().secondsUntilNextFrame());
        if (options_.frames >= 0 && ++frames >= options_.frames) break;
    }
    return 0;
}

void DesktopHost::runSleeping() {
    auto& director = engine::Director::getInstance();
    const auto interval = std::chrono::duration_cast<SteadyClock::duration>(
        std::chrono::duration<double>(director.getAnimationInterval()));
    auto last = SteadyClock::now();  // the last step
    auto next = last;                // the earliest moment of the next frame
    auto deadline = last;            // asleep: the moment the next frame is due
    bool moving = true;              // frames at the interval, events wait for them
    for (;;) {
        // A wait that ended without an event looked at the window's events
        // last thing: there is nothing to pump until the next frame.
        bool pump = true;
        if (moving) {
            std::this_thread::sleep_until(next);
        } else if (!waitForEvent(deadline)) {
            pump = false;
        } else if (SteadyClock::now() - last > interval) {
            // Time passed without frames. The engine catches up on it before
            // the input is handled, so that what the input starts (an
            // animation, a delayed call) begins now instead of leaping by the
            // time slept.
            const auto now = SteadyClock::now();
            director.step(static_cast<float>(msBetween(last, now) / 1000.0));
            last = now;
        }
        const bool handled = pump && handleEvents();
        if (quitAsked_) break;
        const auto now = SteadyClock::now();
        // Woken by something the game ignores, such as the pointer passing over.
        if (!moving && !handled && now < deadline && director.secondsUntilNextFrame() > 0) continue;
        frame(msBetween(last, now));
        next = moving ? next + interval : now + interval;
        if (next < now) next = now;  // fell behind: do not try to catch up
        last = now;
        // A frame follows every frame that handled input: the windows' updates
        // poll what a handler changed.
        double wait = handled ? 0 : director.secondsUntilNextFrame();
        if (links_->waiting()) wait = std::min(wait, kLinkWatchSeconds);
        moving = wait <= 0;
        if (handled) inputSinceRest_ = true;
        if (moving) continue;
        restAfterInput(wait);
        const auto sleep = std::chrono::duration<double>(std::min(wait, kLongestSleepSeconds));
        deadline = wait == engine::kNoDeadline
                       ? SteadyClock::time_point::max()
                       : std::max(next, SteadyClock::now() +
                                            std::chrono::duration_cast<SteadyClock::duration>(sleep));
    }
}

void DesktopHost::restAfterInput(double secondsUntilNextFrame) {
    if (!inputSinceRest_ || secondsUntilNextFrame < kRestSeconds) return;
    inputSinceRest_ = false;
    backend_->atRest();
    returnFreeMemory();
}

bool DesktopHost::waitForEvent(SteadyClock::time_point deadline) {
    for (;;) {
        if (deadline == SteadyClock::time_point::max()) {
            if (backend_->waitEvents(-1)) return true;
            continue;
        }
        const double left = msBetween(SteadyClock::now(), deadline);
        if (left <= 0) return backend_->waitEvents(0);
        // Whole milliseconds rounded up: waking before the deadline would only mean waking again.
        if (backend_->waitEvents(static_cast<int>(std::ceil(left)))) return true;
        // Timed out: the queue was just looked at, an event after it waits for the next wake.
        if (SteadyClock::now() >= deadline) return false;
    }
}

bool DesktopHost::finish() {
    bool written = true;
    if (!options_.dumpStateFile.empty() && !dump(options_.dumpStateFile)) {
        std::fprintf(stderr, "verdanell: could not write the state dump %s\n",
                     options_.dumpStateFile.c_str());
        written = false;
    }
    if (!options_.screenshotFile.empty() && !screenshot(options_.screenshotFile)) {
        std::fprintf(stderr, "verdanell: could not write the screenshot %s\n",
                     options_.screenshotFile.c_str());
        written = false;
    }
    // Leaving the app goes through the background first, so the deal is saved.
    if (!inBackground_) background();
    keepWindowPlacement();
    return written;
}

bool DesktopHost::awaitSolver() {
    constexpr double kLongestVerdictMs = 60'000;  // far past the search budget on a slow machine
    Solitaire* g = game();
    return !g || g->awaitSolver(kLongestVerdictMs);
}

void DesktopHost::touch(Phase phase, float x, float y) {
    using engine::sdl::TouchPhase;
    inputSinceRest_ = true;
    backend_->injectTouch(phase == Phase::Down   ? TouchPhase::Began
                          : phase == Phase::Move ? TouchPhase::Moved
                                                 : TouchPhase::Ended,
                          x, y);
}

void DesktopHost::wheel(float x, float y, float steps) {
    inputSinceRest_ = true;
    backend_->injectScroll(x, y, steps);
}

std::optional<std::pair<float, float>> DesktopHost::freePointOfCard(int id) {
    Solitaire* g = game();
    if (!g) return std::nullopt;
    Card* card = g->getCard(id);
    if (!card->getParent() || !card->isEffectivelyVisible()) return std::nullopt;
    // Cards drawn after this one lie on top of it.
    std::vector<Card*> above;
    bool after = false;
    for (const auto& child : card->getParent()->getChildren()) {
        if (child.get() == card)
            after = true;
        else if (after)
            if (auto* other = dynamic_cast<Card*>(child.get()); other && other->isEffectivelyVisible())
                above.push_back(other);
    }
    auto size = card->getContentSize();
    const float height = static_cast<float>(backend_->getHeight());
    // Try the middle first, then a grid from the top left, where corner indices show.
    for (int row = -1; row < 8; ++row) {
        for (int col = 0; col < 5; ++col) {
            engine::Vec2 local =
                row < 0 ? engine::Vec2(size.width / 2, size.height / 2)
                        : engine::Vec2(size.width * (0.1f + 0.2f * col), size.height * (0.95f - 0.12f * row));
            engine::Vec2 world = card->convertToWorldSpace(local);
            bool covered = false;
            for (Card* other : above) covered = covered || other->containsWorldPoint(world);
            if (!covered) return std::make_pair(world.x, height - world.y);
            if (row < 0) break;
        }
    }
    return std::nullopt;
}

bool DesktopHost::cardsMoving() {
    Solitaire* g = game();
    if (!g) return false;
    for (int id = 0; id < kCardCount; ++id)
        if (g->getCard(id)->getNumberOfRunningActions() > 0) return true;
    return false;
}

void DesktopHost::resize(int width, int height) {
    keyboard_->cancelCarry();
    backend_->resize(width, height);
    engine::Director::getInstance().setWinSize(
        {static_cast<float>(backend_->getWidth()), static_cast<float>(backend_->getHeight())});
    app_.applicationScreenSizeChanged(backend_->getWidth(), backend_->getHeight());
}

void DesktopHost::background() {
    if (inBackground_) return;
    inBackground_ = true;
    app_.applicationDidEnterBackground();
}

void DesktopHost::foreground() {
    if (!inBackground_) return;
    inBackground_ = false;
    app_.applicationWillEnterForeground();
}

bool DesktopHost::screenshot(const std::string& path) {
    backend_->render(true);
    return backend_->saveScreenshot(path);
}

bool DesktopHost::dump(const std::string& path) {
    Solitaire* g = game();
    HostDump host;
    host.cursor = keyboard_->report();
    host.broughtForward = broughtForward_;
    if (linkNotice_ && linkNotice_->getParent() == g) host.notice = linkNotice_->text();
    return g && writeStateDump(*g, engine::Director::getInstance().getFrameCount(), path, host);
}
