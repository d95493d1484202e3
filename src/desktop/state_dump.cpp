/*
 * Writes the state of the running game as one JSON object, for a script's dump command or a test
 * to read. dumpState opens the root object and hands the same writer to one helper per part of the
 * screen, each adding its own keys, so keys must stay unique among the helpers that write to the
 * root. The text is built in memory and parsed once more; a text that does not parse becomes an
 * empty string. writeStateDump then creates the file only when there is a text to put in it.
 */
#include "desktop/state_dump.h"
#include "desktop/window_title.h"

#include "engine/clock.h"
#include "engine/director.h"
#include "engine/key_value_store.h"
#include "engine/label.h"
#include "game/solitaire.h"
#include "records/header.h"
#include "shell/footer.h"
#include "shell/help_menu.h"
#include "shell/home_menu.h"
#include "shell/menu_window.h"
#include "shell/named_item.h"
#include "shell/notice_line.h"
#include "shell/yes_or_no.h"
#include "table/pile_names.h"

#include <rapidjson/document.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>
#include <unistd.h>
#include <algorithm>
#include <fstream>

namespace {

using Writer = rapidjson::PrettyWriter<rapidjson::StringBuffer>;

// Writes the ids in the order of the vector, so a pile's order in the dump is the game's own. The
// pointers are followed unchecked and must not be null.
void writeIds(Writer& w, const std::vector<Card*>& cards) {
    w.StartArray();
    for (Card* c : cards) w.Int(c->generateID());
    w.EndArray();
}

void writePosition(Writer& w, const Position& p) {
    w.StartObject();
    w.Key("pile");
    // The names the saved game gives the piles, so a dump reads like the file.
    const std::string_view name = table::recordName(p.pile);
    // The length is passed along because a string_view need not end in a zero.
    w.String(name.data(), static_cast<rapidjson::SizeType>(name.size()));
    w.Key("index");
    w.Int(p.index);
    w.Key("place");
    w.Int(p.place);
    w.EndObject();
}

// Adds its keys directly to the object the caller has open, with no object of its own around them.
void writeTable(Writer& w, Solitaire& game) {
    w.Key("stock");
    writeIds(w, game.getStock());
    w.Key("waste");
    writeIds(w, game.getWaste());
    w.Key("columns");
    w.StartArray();
    for (int i = 0; i < kColumns; ++i) {
        w.StartArray();
        // Column cards carry their facing as well, since a column can hold both face-up and
        // face-down cards; the other piles are written as bare ids.
        for (Card* c : game.getColumn(i)) {
            w.StartObject();
            w.Key("id");
            w.Int(c->generateID());
            w.Key("faceUp");
            w.Bool(c->getFlipped());
            w.EndObject();
        }
        w.EndArray();
    }
    w.EndArray();
    w.Key("foundations");
    w.StartArray();
    for (int i = 0; i < kFoundations; ++i) writeIds(w, game.getFoundation(i));
    w.EndArray();
    w.Key("dealRecord");
    w.StartArray();
    for (int id : game.getDealRecord()) w.Int(id);
    w.EndArray();
    w.Key("undo");
    w.StartArray();
    for (const Move& m : game.getUndoHistory()) {
        w.StartObject();
        w.Key("to");
        writePosition(w, m.to);
        w.Key("from");
        writePosition(w, m.from);
        w.Key("scoreBefore");
        w.Int(m.scoreBefore);
        w.Key("special");
        w.Bool(m.special);
        w.Key("count");
        w.Int(m.count);
        w.EndObject();
    }
    w.EndArray();
}

void writeCards(Writer& w, Solitaire& game) {
    w.Key("cards");
    w.StartArray();
    // Goes through the ids in order, whatever pile a card is in, so entry 12 of the array is card
    // 12.
    for (int id = 0; id < kCardCount; ++id) {
        Card* c = game.getCard(id);
        auto size = c->getContentSize();
        w.StartObject();
        w.Key("id");
        w.Int(id);
        w.Key("x");
        w.Double(c->getPositionX());
        w.Key("y");
        w.Double(c->getPositionY());
        w.Key("z");
        w.Int(c->getLocalZOrder());
        w.Key("faceUp");
        w.Bool(c->getFlipped());
        w.Key("location");
        w.Int(c->getLocation());
        w.Key("attached");
        // Attached and visible are separate answers: a card can have a parent and still not be
        // seen.
        w.Bool(c->getParent() != nullptr);
        w.Key("visible");
        w.Bool(c->isEffectivelyVisible());
        w.Key("covered");
        w.Bool(game.isCovered(c));
        w.Key("w");
        // The content size is multiplied by the card's own scale: a width of 100 at scale 0.5 is
        // written as 50.
        w.Double(size.width * c->getScaleX());
        w.Key("h");
        w.Double(size.height * c->getScaleY());
        w.EndObject();
    }
    w.EndArray();
}

// Which card or pile the highlight sits on.
void writeGlow(Writer& w, Solitaire& game) {
    w.Key("glow");
    w.StartObject();
    engine::Node* glow = game.getGlow();
    w.Key("shown");
    // The highlight node can exist without being on the table; only one that has a parent counts
    // as shown.
    w.Bool(glow && glow->getParent());
    w.Key("bright");
    w.Bool(glow && dynamic_cast<engine::Sprite*>(glow) != nullptr);
    w.Key("card");
    // A null here does not mean there is no highlight: it may sit on a pile's place instead, which
    // "on" tells.
    if (auto* card = glow ? dynamic_cast<Card*>(glow->getParent()) : nullptr)
        w.Int(card->generateID());
    else
        w.Null();
    w.Key("on");
    // The order matters: a missing or detached highlight is settled first, so the later branches
    // can use its parent. Whatever parent is not a card, the stock base or the game itself is
    // reported as a foundation place, so a new kind of parent needs a branch of its own before the
    // last one.
    if (!glow || !glow->getParent())
        w.String("none");
    else if (dynamic_cast<Card*>(glow->getParent()))
        w.String("card");
    else if (glow->getParent() == game.getStockBase())
        w.String("stock base");
    else if (glow->getParent() == &game)
        w.String("empty column");
    else
        w.String("foundation place");
    w.EndObject();
}

// Names the pile kind of a hint's target; a value outside the four kinds gives "none".
const char* pileName(int kind) {
    switch (kind) {
    case Card::kFoundation: return "foundation";
    case Card::kTableau: return "column";
    case Card::kStock: return "stock";
    case Card::kWaste: return "waste";
    default: return "none";
    }
}

// The solver's verdict of the table, the way back, the hint it gave and the demo.
void writeSolver(Writer& w, Solitaire& game) {
    const SolverWatch& watch = game.getSolverWatch();
    w.Key("solver");
    w.StartObject();
    w.Key("verdict");
    w.String(verdictName(watch.verdict()));
    w.Key("movesToWin");
    // The length of the winning line means something only with this verdict; otherwise null is
    // written, so that it cannot be mistaken for a win in 0 moves.
    if (watch.verdict() == SolverAnswer::Verdict::Winnable)
        w.Int(static_cast<int>(watch.line().size()));
    else
        w.Null();
    w.Key("lastWinnableUndo");
    // Tests whether there is a value, not whether it is nonzero: an answer of 0 is written as 0,
    // and null means there is none.
    if (auto back = watch.lastWinnableUndo())
        w.Int(*back);
    else
        w.Null();
    w.Key("thinking");
    w.Bool(watch.thinking());
    w.Key("undoDepth");
    w.Int(game.undoDepth());
    // The hint shown now, while its highlight lasts.
    w.Key("hint");
    const Solitaire::SolverHint& hint = game.getSolverHint();
    engine::Node* glow = game.getGlow();
    // The stored hint alone is not enough: once the highlight has been taken off the table, null
    // is written whatever getSolverHint still holds.
    if (glow && glow->getParent() && hint.toKind != 4) {
        w.StartObject();
        w.Key("card");
        // A negative card number stands for no card and is written as null, while the target is
        // still given.
        if (hint.card >= 0)
            w.Int(hint.card);
        else
            w.Null();
        w.Key("to");
        w.String(pileName(hint.toKind));
        w.Key("index");
        w.Int(hint.toIndex);
        w.Key("targetLit");
        // The second mark, on the hint's target, is judged separately from the highlight on the
        // card.
        w.Bool(game.getHintTarget() && game.getHintTarget()->getParent());
        w.EndObject();
    } else {
        w.Null();
    }
    w.Key("demo");
    w.Bool(game.getDemoRunning());
    w.Key("demoPlayed");
    w.Bool(game.getDemoPlayed());
    w.EndObject();
}

// A label that does not exist reads as an empty text, so the header's text keys are present in
// each dump.
std::string labelText(const engine::Label* label) { return label ? label->getString() : std::string(); }

// Gives the values and also the texts of their labels, so that a test can compare what the game
// counts with what the player reads. The header itself must exist.
void writeHeader(Writer& w, Solitaire& game) {
    Header* header = game.getHeader();
    w.Key("header");
    w.StartObject();
    w.Key("score");
    w.Int(header->getScore());
    w.Key("moves");
    w.Int(header->getMoves());
    w.Key("playTimeMs");
    w.Double(header->getTimeDiff());
    w.Key("scoreText");
    w.String(labelText(header->getScoreString()).c_str());
    w.Key("movesText");
    w.String(labelText(header->getMoveString()).c_str());
    w.Key("timeText");
    w.String(labelText(header->getTimeString()).c_str());
    w.Key("title");
    w.String(header->getTitle().c_str());
    w.Key("titleShown");
    w.Bool(header->isTitleShown());
    w.Key("visible");
    w.Bool(header->isVisible());
    // Where the row's texts stand on the screen, in scene points (origin bottom left).
    w.Key("labels");
    w.StartArray();
    for (const engine::Label* label :
         {header->getScoreCaption(), header->getScoreString(), header->getTimeCaption(),
          header->getTimeString(), header->getMoveCaption(), header->getMoveString()}) {
        // Missing and empty labels are left out, so a reader should find an entry by its text and
        // not by its position in the array.
        if (!label || label->getString().empty()) continue;
        const engine::Size s = label->getContentSize();
        // Two opposite corners of the label are taken to the scene. A mirroring transform can swap
        // them, so min and max below keep left no greater than right and bottom no greater than
        // top.
        const engine::Vec2 a = label->convertToWorldSpace({0, 0}),
                           b = label->convertToWorldSpace({s.width, s.height});
        w.StartObject();
        w.Key("text");
        w.String(label->getString().c_str());
        w.Key("left");
        w.Double(std::min(a.x, b.x));
        w.Key("right");
        w.Double(std::max(a.x, b.x));
        w.Key("bottom");
        w.Double(std::min(a.y, b.y));
        w.Key("top");
        w.Double(std::max(a.y, b.y));
        w.EndObject();
    }
    w.EndArray();
    w.EndObject();
}

// Writes a complete object, so it can stand after a key or as an element of an array, unlike
// writeRect.
void writePoint(Writer& w, engine::Vec2 p) {
    w.StartObject();
    w.Key("x");
    w.Double(p.x);
    w.Key("y");
    w.Double(p.y);
    w.EndObject();
}

// Where the piles stand, so a script can aim its drags.
void writeLayout(Writer& w, Solitaire& game) {
    w.Key("layout");
    w.StartObject();
    w.Key("cardWidth");
    w.Double(game.getCardSize().width);
    w.Key("cardHeight");
    w.Double(game.getCardSize().height);
    w.Key("stock");
    writePoint(w, game.getStockPosition());
    w.Key("waste");
    writePoint(w, game.getWastePosition());
    w.Key("foundations");
    w.StartArray();
    for (int i = 0; i < kFoundations; ++i) writePoint(w, game.foundationPosition(i));
    w.EndArray();
    w.Key("columns");
    w.StartArray();
    for (int i = 0; i < kColumns; ++i) writePoint(w, game.columnBase(i));
    w.EndArray();
    // The marks of the places on the table, as drawn under the cards.
    w.Key("places");
    w.StartArray();
    // The index is the place's position in its vector, not in the output: with place 1 hidden, the
    // entries carry 0, 2 and so on.
    auto writePlaces = [&](const char* pile, const std::vector<engine::Ref<engine::Sprite>>& places) {
        for (std::size_t i = 0; i < places.size(); ++i) {
            const engine::Sprite* place = places[i];
            if (!place->getParent() || !place->isEffectivelyVisible()) continue;
            w.StartObject();
            w.Key("pile");
            w.String(pile);
            w.Key("index");
            w.Int(static_cast<int>(i));
            w.Key("drawn");
            // A place that is shown but has no picture in it is still listed, with false here.
            w.Bool(!place->isEmpty());
            w.Key("x");
            w.Double(place->getPositionX());
            w.Key("y");
            w.Double(place->getPositionY());
            w.EndObject();
        }
    };
    writePlaces("foundation", game.getFoundationPlaces());
    writePlaces("column", game.getColumnPlaces());
    w.EndArray();
    w.EndObject();
}

void writeSettings(Writer& w) {
    w.Key("settings");
    w.StartObject();
    // Each setting keeps the type it is stored with, so a bool comes out as true or false and not
    // as 1 or 0.
    for (const auto& [key, value] : engine::KeyValueStore::getInstance().entries()) {
        w.Key(key.c_str());
        // What is neither int nor bool is taken as a string, and std::get throws for another type;
        // a new type in the store needs a branch here.
        if (auto* i = std::get_if<int>(&value))
            w.Int(*i);
        else if (auto* b = std::get_if<bool>(&value))
            w.Bool(*b);
        else
            w.String(std::get<std::string>(value).c_str());
    }
    w.EndObject();
}

// Used for the window, the popup and the footer alike. An empty list still gives an "items" array,
// so a reader need not test for the key.
void writeItems(Writer& w, const std::vector<NamedItem>& items) {
    w.Key("items");
    w.StartArray();
    for (const ItemPlacement& p : placeItems(items)) {
        w.StartObject();
        w.Key("callback");
        w.String(p.callback.c_str());
        w.Key("caption");
        w.String(p.caption.c_str());
        w.Key("x");
        w.Double(p.x);
        w.Key("y");
        w.Double(p.y);
        w.Key("w");
        w.Double(p.w);
        w.Key("h");
        w.Double(p.h);
        w.Key("enabled");
        w.Bool(p.enabled);
        w.Key("visible");
        w.Bool(p.visible);
        w.EndObject();
    }
    w.EndArray();
}

// Adds four bare members, so the caller must have an object open and must not write x, y, w or h
// into it again.
void writeRect(Writer& w, const ScreenRect& r) {
    w.Key("x");
    w.Double(r.x);
    w.Key("y");
    w.Double(r.y);
    w.Key("w");
    w.Double(r.w);
    w.Key("h");
    w.Double(r.h);
}

// The window's own frame first ("window"), then its named pictures; boxes in
// window pixels, origin top left.
void writeFrames(Writer& w, const MenuWindow* window) {
    w.Key("frames");
    w.StartArray();
    // The node must not be null. The caller's object needs no closing here, as each call opens and
    // closes an entry of the array.
    auto one = [&](const engine::Node* node, const std::string& name, bool inside) {
        w.StartObject();
        w.Key("name");
        w.String(name.c_str());
        writeRect(w, screenRectOf(node));
        w.Key("visible");
        w.Bool(node->isEffectivelyVisible());
        w.Key("inside");
        w.Bool(inside);
        w.EndObject();
    };
    // Without a window both tests fail and the array stays empty.
    if (window && window->getBackground()) one(window->getBackground(), "window", false);
    if (window)
        for (const NamedFrame& f : window->getFrames()) one(f.node, f.name, f.inside);
    w.EndArray();
}

// Which view the help shows, whether it is still being built and how far it
// is scrolled: offset runs from scrollTop (first line at the top) to
// scrollEnd (last line at the bottom).
void writeHelp(Writer& w, HelpMenu& help) {
    w.Key("help");
    w.StartObject();
    w.Key("mode");
    w.Int(help.getHelpMode());
    w.Key("building");
    w.Bool(help.isBuilding());
    w.Key("lines");
    int lines = 0;
    // Counts the labels among the content's direct children by adding each test as 0 or 1; labels
    // nested deeper are not counted.
    for (engine::Node* child : help.getContent()->getChildren())
        lines += dynamic_cast<engine::Label*>(child) != nullptr;
    w.Int(lines);
    engine::ScrollView* view = help.getScrollView();
    w.Key("scrollOffset");
    w.Double(view->getContentOffset().y);
    w.Key("scrollTop");
    w.Double(view->getMinOffsetY());
    w.Key("scrollEnd");
    w.Double(view->getMaxOffsetY());
    w.EndObject();
}

// Which of each pair of deal options the home screen shows selected.
void writeHome(Writer& w, HomeMenu& home) {
    w.Key("home");
    w.StartObject();
    w.Key("draw");
    // Only one button of each pair is asked; when it is not selected, the other option is
    // reported.
    w.Int(home.getDrawThreeButton()->isSelected() ? 3 : 1);
    w.Key("deal");
    w.String(home.getWinnableButton()->isSelected() ? "winnable" : "random");
    w.EndObject();
}

// The texts of the labels a node shows, in drawing order (hidden ones left out).
void collectTexts(const engine::Node* node, std::vector<std::string>& out) {
    // Leaving here skips the whole branch, so a visible label under a hidden node is left out too.
    if (!node->isVisible()) return;
    if (auto* label = dynamic_cast<const engine::Label*>(node); label && !label->getString().empty())
        out.push_back(label->getString());
    for (const auto& child : node->getChildren()) collectTexts(child, out);
}

// The open window, the popup and the footer with the buttons a script can tap.
void writeShell(Writer& w, Solitaire& game) {
    w.Key("window");
    w.StartObject();
    // The game may still hold a window that is no longer on the screen. Its class, items and texts
    // are written all the same, with "open" false, while its frames are left empty.
    MenuWindow* window = game.getOpenWindow();
    w.Key("class");
    if (window)
        w.String(window->getClassName());
    else
        w.Null();
    w.Key("open");
    w.Bool(window && window->getParent());
    writeItems(w, window ? window->getItems() : std::vector<NamedItem>{});
    writeFrames(w, window && window->getParent() ? window : nullptr);
    // A dynamic_cast of a null window gives null, so neither line needs a test of its own. The
    // "help" and "home" keys are there only when that window is the current one.
    if (auto* help = dynamic_cast<HelpMenu*>(window)) writeHelp(w, *help);
    if (auto* home = dynamic_cast<HomeMenu*>(window)) writeHome(w, *home);
    std::vector<std::string> texts;
    if (window) collectTexts(window, texts);
    w.Key("texts");
    w.StartArray();
    for (const std::string& text : texts) w.String(text.c_str());
    w.EndArray();
    w.EndObject();

    YesOrNo* popup = game.getPopup();
    // Unlike the window, a popup that is held but not on the screen is treated as absent: its type
    // is null, and its message, items and frames are empty.
    const bool shown = popup && popup->getParent();
    w.Key("popup");
    w.StartObject();
    w.Key("shown");
    w.Bool(shown);
    w.Key("type");
    if (shown)
        w.Int(popup->getType());
    else
        w.Null();
    w.Key("message");
    w.String(shown ? popup->getMessage().c_str() : "");
    writeItems(w, shown ? popup->getItems() : std::vector<NamedItem>{});
    writeFrames(w, shown ? popup : nullptr);
    w.EndObject();

    // Taken as existing without a test, unlike the window and the popup above.
    Footer* footer = game.getFooter();
    w.Key("footer");
    w.StartObject();
    w.Key("shown");
    w.Bool(footer->getShown());
    w.Key("held");
    w.Bool(footer->isHeld());
    w.Key("mode");
    w.String(footer->getMode().c_str());
    writeItems(w, footer->getItems());
    // The captions under or beside the icons: text, opacity and box in window
    // pixels (origin top left).
    w.Key("captions");
    w.StartArray();
    for (int i = 0; i < 3; ++i) {
        const engine::Label* caption = footer->getCaption(i);
        // Captions that are missing or detached are skipped, so the array may have fewer than
        // three entries and its positions do not give the caption's number.
        if (!caption || !caption->getParent()) continue;
        w.StartObject();
        w.Key("text");
        w.String(caption->getString().c_str());
        w.Key("opacity");
        w.Int(caption->getOpacity());
        writeRect(w, screenRectOf(caption));
        w.EndObject();
    }
    w.EndArray();
    w.EndObject();

    // Problems with the player's files, as the strip over the table tells them.
    w.Key("fileNotice");
    // Without a notice line the text is empty, the same as for a line that has nothing to say.
    w.String(game.getNoticeLine() ? game.getNoticeLine()->getText().c_str() : "");
}

// The cursor is the host's, not the game's, so it comes in through HostDump.
void writeCursor(Writer& w, const CursorDump& c) {
    w.Key("cursor");
    w.StartObject();
    w.Key("shown");
    w.Bool(c.shown);
    w.Key("pile");
    w.String(c.pile.c_str());
    w.Key("index");
    w.Int(c.index);
    w.Key("place");
    w.Int(c.place);
    w.Key("carrying");
    w.Bool(c.carrying);
    w.Key("button");
    w.String(c.button.c_str());
    w.EndObject();
}

// Resident memory of this process, so a run can show what a screen costs.
void writeProcess(Writer& w) {
    long pages = 0, resident = 0;
    // The first two numbers of statm are the total and the resident size in pages; the first is
    // read only to reach the second. A failed read gives 0.
    if (std::ifstream statm("/proc/self/statm"); !(statm >> pages >> resident)) resident = 0;
    w.Key("process");
    w.StartObject();
    w.Key("rssKiB");
    // Pages become KiB: with pages of 4096 bytes the factor is 4, so 5000 resident pages are
    // written as 20000.
    w.Int64(resident * (sysconf(_SC_PAGESIZE) / 1024));
    w.EndObject();
}

}  // namespace

// Returns an empty string when the result is not valid JSON, which callers must take as failure.
std::string dumpState(const Solitaire& constGame, std::uint64_t frame, const HostDump& host) {
    // The scene's accessors are the game's own (virtual, non-const); reading them changes nothing.
    auto& game = const_cast<Solitaire&>(constGame);
    rapidjson::StringBuffer buffer;
    Writer w(buffer);
    w.StartObject();
    w.Key("frame");
    w.Uint64(frame);
    w.Key("timeMs");
    w.Double(engine::Clock::nowMs());
    auto win = engine::Director::getInstance().getWinSize();
    w.Key("screen");
    w.StartObject();
    w.Key("width");
    w.Double(win.width);
    w.Key("height");
    w.Double(win.height);
    w.Key("landscape");
    w.Bool(game.getLandScapeMode());
    // The "backdrop" key is missing altogether when the game has no backdrop.
    if (engine::Sprite* backdrop = game.getBackdrop()) {
        w.Key("backdrop");
        w.StartObject();
        writeRect(w, screenRectOf(backdrop));
        w.EndObject();
    }
    w.EndObject();
    w.Key("state");
    w.Int(game.getCurrState());
    w.Key("prevState");
    w.Int(game.getPrevState());
    w.Key("paused");
    w.Bool(game.getPaused());
    w.Key("firstMove");
    w.Bool(game.getFirstMove());
    w.Key("autoWinMode");
    w.Int(game.getAutoWinMode());
    w.Key("shuffleCount");
    w.Int(game.getShuffleCount());
    w.Key("redoDepth");
    w.Int(game.getRedoDepth());
    w.Key("dealNumber");
    w.Uint(game.getDealNumber());
    w.Key("windowTitle");
    w.String(windowTitle(game).c_str());
    w.Key("hintTimer");
    w.Double(game.getHintTimer());
    writeShell(w, game);
    writeCursor(w, host.cursor);
    w.Key("notice");
    w.String(host.notice.c_str());
    w.Key("host");
    w.StartObject();
    w.Key("broughtForward");
    w.Int(host.broughtForward);
    w.EndObject();
    writeHeader(w, game);
    writeTable(w, game);
    writeGlow(w, game);
    writeSolver(w, game);
    writeLayout(w, game);
    writeCards(w, game);
    writeSettings(w);
    writeProcess(w);
    w.EndObject();
    // The writer drops a nan or an infinity and carries on: check the whole.
    rapidjson::Document check;
    // A position that is nan leaves its key with a colon and no value behind it, and the parser
    // refuses that. The parsed document is used for nothing else.
    check.Parse(buffer.GetString(), buffer.GetSize());
    if (check.HasParseError()) return {};
    return std::string(buffer.GetString(), buffer.GetSize());
}

bool writeStateDump(const Solitaire& game, std::uint64_t frame, const std::string& path,
                    const HostDump& host) {
    const std::string text = dumpState(game, frame, host);
    // Checked before the file is opened, so a failed dump leaves an earlier file at that path as
    // it was.
    if (text.empty()) return false;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text << '\n';
    // Closing flushes what is still buffered, so a write that fails only now, as on a full disk,
    // shows in the stream's state returned below. A file that could not be opened ends there as
    // well.
    out.close();
    return static_cast<bool>(out);
}
