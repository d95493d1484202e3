/*
 * Runs the game once at a given size through a script that opens one window or popup after
 * another, then measures the rectangles it dumped. walkScreens prepares the saved data, builds the
 * script stop by stop, runs it and pairs each dump with its stop's name by number. layoutFaults
 * takes one such dump, sorts its visible rectangles into a Part for each of footer, window and
 * popup, and returns a line of text per fault. The stops form one session: each starts from the
 * screen the one before it left open, so their order matters.
 */
#include "screen_walk.h"

#include "game/saved_game.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

const std::vector<ScreenSize> kWalkSizes = {
    {600, 800, "4:3"},    {800, 600, "4:3"},    {800, 1280, "16:10"}, {1280, 800, "16:10"},
    {1080, 1920, "16:9"}, {1920, 1080, "16:9"}, {1080, 2400, "20:9"}, {2400, 1080, "20:9"},
    {1080, 2520, "21:9"}, {2520, 1080, "21:9"}, {480, 800, "5:3"},
};

namespace {

// Half a pixel of rounding either way is no fault.
constexpr double kSlack = 0.5;
// The walk opens types 0 to 18; a type numbered higher is not visited until this count grows.
constexpr int kPopupTypes = 19;
// The least room between a window's frame and the screen's sides, as a share of the width.
constexpr double kSideMargin = 0.01;

// A rectangle with x and y at its top left corner, in the units of the dump's screen size. The
// text in what opens the fault lines.
struct Box {
    std::string what;
    double x, y, w, h;
};

// Takes x and y as they stand, so it suits frames and the backdrop; items must go through itemBox,
// which moves them from centre to corner.
Box boxOf(const rapidjson::Value& v, const std::string& what) {
    return {what, v["x"].GetDouble(), v["y"].GetDouble(), v["w"].GetDouble(), v["h"].GetDouble()};
}

// An item's x and y are its centre.
Box itemBox(const rapidjson::Value& item, const std::string& part) {
    Box b = boxOf(item, part + " button " + item["callback"].GetString());
    if (const std::string caption = item["caption"].GetString(); !caption.empty())
        b.what += " \"" + caption + "\"";
    // overlap and within count from the top left corner: a button 100 wide centred at 300 starts
    // at 250.
    b.x -= b.w / 2;
    b.y -= b.h / 2;
    return b;
}

bool overlap(const Box& a, const Box& b) {
    // The shared stretch must exceed 1 on both axes, so boxes that merely touch pass. Spans 0 to
    // 100 and 99 to 200 share 1 and pass; with the second starting at 98 they share 2 and count,
    // if the heights meet as well. A gap gives a negative number.
    return std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x) > 1 &&
           std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y) > 1;
}

bool within(const Box& inner, const Box& outer) {
    // Each edge may stick out by kSlack: against an outer edge at 0, an inner edge at -0.5 passes
    // and one at -0.6 does not.
    return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack &&
           inner.x + inner.w <= outer.x + outer.w + kSlack && inner.y + inner.h <= outer.y + outer.h + kSlack;
}

std::string describe(const Box& b) {
    std::ostringstream s;
    s << b.what << " (" << b.x << ", " << b.y << ", " << b.w << " x " << b.h << ")";
    return s.str();
}

// The visible rectangles of one dump section: its items are the buttons, and its frames are split
// into the window itself, marks flagged as inside it and pictures standing beside it.
struct Part {
    std::vector<Box> buttons, pictures, marks;
    const Box* frame = nullptr;
    // Stays all zeros when no visible frame is named "window", so partFaults reads it only when
    // told that the part is framed.
    Box window{};
};

Part readPart(const rapidjson::Value& part, const std::string& name) {
    Part p;
    // Only visibility counts: a disabled button that is still drawn takes up room and is checked
    // like the others.
    for (const auto& item : part["items"].GetArray())
        if (item["visible"].GetBool()) p.buttons.push_back(itemBox(item, name));
    // A section without a frames list yields its buttons alone.
    if (!part.HasMember("frames")) return p;
    for (const auto& f : part["frames"].GetArray()) {
        if (!f["visible"].GetBool()) continue;
        const Box b = boxOf(f, name + " " + f["name"].GetString());
        if (std::string(f["name"].GetString()) == "window")
            p.window = b;
        else
            (f["inside"].GetBool() ? p.marks : p.pictures).push_back(b);
    }
    return p;
}

// Must ask the same as readPart does when it fills Part::window, a visible frame named "window";
// otherwise partFaults would measure against a zero rectangle.
bool hasWindow(const rapidjson::Value& part) {
    if (!part.HasMember("frames")) return false;
    for (const auto& f : part["frames"].GetArray())
        if (std::string(f["name"].GetString()) == "window" && f["visible"].GetBool()) return true;
    return false;
}

void pairwise(const std::vector<Box>& boxes, std::vector<std::string>& faults) {
    // Starting j after i tests each pair once and no box against itself: three buttons make three
    // comparisons.
    for (std::size_t i = 0; i < boxes.size(); ++i)
        for (std::size_t j = i + 1; j < boxes.size(); ++j)
            if (overlap(boxes[i], boxes[j]))
                faults.push_back(describe(boxes[i]) + " overlaps " + describe(boxes[j]));
}

void partFaults(const Part& p, bool framed, const Box& screen, std::vector<std::string>& faults) {
    // The pointers lead into p, which outlives this call, so no box is copied.
    std::vector<const Box*> all;
    for (const auto* list : {&p.buttons, &p.pictures, &p.marks})
        for (const Box& b : *list) all.push_back(&b);
    if (framed) all.push_back(&p.window);
    // This comes before the return for unframed parts, so their buttons and pictures must stay on
    // the screen too.
    for (const Box* b : all)
        if (!within(*b, screen)) faults.push_back(describe(*b) + " leaves the screen");
    pairwise(p.buttons, faults);
    // What follows measures against the window and would report nonsense for a zero rectangle. The
    // side margin scales with the screen: at a width of 1080 it is 10.8, so the frame must lie
    // between 10.8 and 1069.2.
    if (!framed) return;
    // A frame flush with the screen's sides looks cut off.
    if (const double margin = screen.w * kSideMargin;
        p.window.x < margin || p.window.x + p.window.w > screen.w - margin)
        faults.push_back(describe(p.window) + " touches the screen's side");
    // A button standing on the frame stays wholly within it.
    for (const Box& b : p.buttons) {
        // A box of no size turns within into a test of a single point. A button whose centre lies
        // off the frame counts as standing apart from it and is not held to it.
        const Box centre{b.what, b.x + b.w / 2, b.y + b.h / 2, 0, 0};
        if (within(centre, p.window) && !within(b, p.window))
            faults.push_back(describe(b) + " overhangs " + describe(p.window));
    }
    for (const Box& m : p.marks)
        if (!within(m, p.window)) faults.push_back(describe(m) + " leaves " + describe(p.window));
    for (const Box& picture : p.pictures) {
        if (overlap(picture, p.window))
            faults.push_back(describe(picture) + " overlaps " + describe(p.window));
        for (const Box& b : p.buttons)
            if (overlap(picture, b)) faults.push_back(describe(picture) + " overlaps " + describe(b));
    }
}

// One face-up suit per column, king to ace: the auto-complete wins it.
SavedGame openTable() {
    SavedGame game;
    // Kings go in first, so each ace ends up last, on top of its column. The ace of suit 1 gets id
    // 1 * 13 + 1 - 1 = 13, the card the walk taps for its first move. Columns 4 to 6 stay empty.
    for (int suit = 0; suit < 4; ++suit)
        for (int number = 13; number >= 1; --number)
            game.columns[suit].push_back({suit * 13 + number - 1, true});
    game.moves = 10;
    game.hasPlayTimeFile = true;
    for (int i = 0; i < 52; ++i) game.dealRecord[i] = i;
    return game;
}

}  // namespace

// An empty result means the layout passed. The dump must hold the screen, footer, window and popup
// sections; the backdrop may be absent.
std::vector<std::string> layoutFaults(const rapidjson::Value& dump) {
    std::vector<std::string> faults;
    const Box screen{"screen", 0, 0, dump["screen"]["width"].GetDouble(),
                     dump["screen"]["height"].GetDouble()};
    if (dump["screen"].HasMember("backdrop")) {
        const Box backdrop = boxOf(dump["screen"]["backdrop"], "backdrop");
        // The roles are turned round here: the screen has to fit in the backdrop, which may reach
        // past it on any side.
        if (!within(screen, backdrop))
            faults.push_back(describe(backdrop) + " leaves part of the screen bare");
    }
    // The footer's buttons tap twice the size of their icons and reach past
    // the screen's bottom edge by design: they are checked for overlaps only.
    const Part footer = readPart(dump["footer"], "footer");
    pairwise(footer.buttons, faults);
    const auto& window = dump["window"];
    if (window["open"].GetBool()) {
        const Part p = readPart(window, "window");
        partFaults(p, hasWindow(window), screen, faults);
        // The footer stays on the screen beside an open window, so the buttons of both are
        // compared with each other as well.
        for (const Box& b : p.buttons)
            for (const Box& own : footer.buttons)
                if (overlap(b, own)) faults.push_back(describe(b) + " overlaps " + describe(own));
    }
    const auto& popup = dump["popup"];
    // A popup is measured against the screen and its own frame, not against the window or footer
    // that the same dump may hold.
    if (popup["shown"].GetBool()) partFaults(readPart(popup, "popup"), hasWindow(popup), screen, faults);
    return faults;
}

std::vector<WalkedScreen> walkScreens(const GameFixture& f, const ScreenSize& size, const WalkSetup& setup) {
    const std::string data = f.path("walk-" + size.text());
    // Clears what an earlier walk at this size left behind, so the game starts from just the files
    // written below.
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    // Three daily wins unlock the custom themes; the notice of the first start
    // was seen and the app rated, so the result opens no prompt of its own.
    std::ofstream(data + "/settings.json") << R"({"StylePopup": true, "DAILY_WON": 3, "VOTED_GAME": 1)"
                                           << (setup.settings.empty() ? "" : ", " + setup.settings) << "}";
    EXPECT_TRUE(saved_game::saveGameFiles(data, openTable()));

    // VERDANELL_WALK_SCREENSHOTS=1 keeps a picture of every screen in the
    // build's screenshots folder, to look at what the checks passed.
    const char* shots = std::getenv("VERDANELL_WALK_SCREENSHOTS");
    const std::string shotDir = std::string(VERDANELL_SCREENSHOTS) + "/walk";
    if (shots && std::string(shots) == "1") std::filesystem::create_directories(shotDir);
    // A stop's place in this list is also the number in its dump's file name, which is how the
    // results are matched after the run.
    std::vector<std::string> names;
    std::string script;
    // Adds a stop to the script: the steps that lead there, the dump and, if asked for, a picture.
    // The steps must end in a line break. The number is taken before the name is added, so "pause"
    // at 600 x 800 writes 600x800-0.json.
    auto visit = [&](const std::string& name, const std::string& steps) {
        const std::string stem = size.text() + "-" + std::to_string(names.size());
        script += steps + "dump " + f.path(stem + ".json") + "\n";
        if (shots && std::string(shots) == "1") {
            std::string file = name;
            std::replace(file.begin(), file.end(), ' ', '_');
            script += "screenshot " + shotDir + "/" + size.text() + "_" + file + ".png\n";
        }
        names.push_back(name);
    };
    // The saved deal reopens paused.
    visit("pause", "frames 5\n");
    visit("help", "tapitem helpPushed\nframes 45\n");
    visit("settings", "tapitem backPushed\nframes 25\ntapitem settingsPushed\nframes 5\n");
    // The first back leaves the settings for the pause screen, the second goes on to the table.
    visit("table", "tapitem backPushed\nframes 5\ntapitem backPushed\nframes 20\n");
    // A first move (the club ace up) makes the game offer to finish the deal.
    visit("result", "tapcard 13\nsettle\nframes 3\ntapitem yesPushed\nframes 200\nwait 8000\nframes 5\n");
    visit("home", "tapitem backPushed\nframes 5\n");
    // No popup is closed before the next one opens; the noPushed that starts the style stop
    // answers the last of them.
    for (int type = 0; type < kPopupTypes; ++type)
        visit("popup " + std::to_string(type), "popup " + std::to_string(type) + "\nframes 3\n");
    visit("style", "tapitem noPushed\nframes 5\ntapitem stylePushed\nframes 5\n");
    visit("custom theme", "tapitem customPushed\nframes 5\n");
    visit("statistics",
          "tapitem backPushed\nframes 5\ntapitem backPushed\nframes 5\ntapitem statsPushed\nframes 5\n");
    // Popup 9 is the way in here: its yes button leads to the daily result.
    visit("daily result", "tapitem backPushed\nframes 5\npopup 9\nframes 3\ntapitem yesPushed\nframes 5\n");

    // The run uses the folder prepared above, passed as --data-dir, instead of one of the
    // fixture's own.
    Launch launch;
    launch.ownDataDir = false;
    const GameRun run =
        f.run({"--data-dir", data, "--lang", setup.lang, "--size", size.text(), "--fixed-step", "16",
               "--start-time", "1767268800", "--script", f.script("walk-" + size.text() + ".txt", script)},
              launch);
    // Not fatal, so the dumps written before a failed run broke off are still returned and each
    // one absent is named below.
    EXPECT_EQ(run.exitCode, 0) << size.text() << ": " << run.output;
    std::vector<WalkedScreen> walked;
    for (std::size_t i = 0; i < names.size(); ++i) {
        auto doc = f.readJson(size.text() + "-" + std::to_string(i) + ".json");
        if (!doc) {
            ADD_FAILURE() << size.text() << ": no dump of " << names[i];
            continue;
        }
        // A rapidjson document cannot be copied, only moved.
        walked.push_back({names[i], std::move(*doc)});
    }
    return walked;
}
