// The solver at the player's side: the verdict of the table, the hint that
// knows the way, the way back from a lost deal, and the demo.
#include "game/solitaire.h"

#include <algorithm>

#include "engine/frame_deadline.h"
#include "engine/touch.h"
#include "records/settings.h"
#include "records/utilities.h"
#include "records/won_deal.h"
#include "shell/footer.h"
#include "shell/notice_line.h"
#include "shell/popup_type.h"
#include "shell/yes_or_no.h"
#include "sound/facade/dnsound_manager.h"
#include "table/score_type.h"
#include "text/solver_texts.h"

namespace {

constexpr double kDemoStepMs = 400;          // one move of the demo: slow enough to follow
constexpr double kSolverPollSeconds = 0.05;  // how often a sleeping table looks for the worker's answer
constexpr int kDemoStopperDepth = 1000;      // above the popup: the demo's first touch only stops it

}  // namespace

// A snapshot for the search, which later moves do not change. Assigning through the base reference
// copies the piles alone; the two rule values are then filled in beside them.
SolverTable Solitaire::solverTable() const {
    SolverTable table;
    static_cast<table::Table&>(table) = table_;
    table.drawCount = solverDrawCount();
    table.recyclesLeft = solverRecyclesLeft();
    return table;
}

// Only 3 means draw three; any other setting reads as draw one.
int Solitaire::solverDrawCount() const { return Settings::getInstance()->getNumCardsFlipped() == 3 ? 3 : 1; }

// Vegas scoring allows as many passes as cards drawn at a time, the first of them without a
// recycle. Draw three at the start gives 3 - 1 - 0 = 2 recycles, and 1 once shuffleCount_ is 1;
// draw one gives 0. The floor at 0 matters because -1 would read as no limit.
int Solitaire::solverRecyclesLeft() const {
    if (Settings::getInstance()->getScoring() != kVegasScore) return -1;
    return std::max(0, solverDrawCount() - 1 - shuffleCount_);
}

// Counts calls of undo(), not records: five records with two turn-overs among them give 3.
int Solitaire::undoDepth() const {
    const std::vector<Move>& records = history_.records();
    return static_cast<int>(
        std::count_if(records.begin(), records.end(), [](const Move& m) { return !table::isTurnOver(m); }));
}

// Forgets the old deal's verdict and demo; without clearing demoPlayed_ a win of the next deal
// would not count as the player's.
void Solitaire::solverNewDeal() {
    solverWatch_->forget();
    stopDemo();
    demoPlayed_ = false;
    solverHint_ = {};
}

void Solitaire::watchSolver() {
    // A deal is on the table in these states; the win's animation takes the cards away.
    const bool dealOnTable = currState_ == kGame || currState_ == kPause;
    if (dealOnTable) {
        // The depth is part of the question, since the way back to a winnable table is counted in
        // undos. lookingAt compares first, so an unchanged table is not copied and handed over
        // again.
        const int depth = undoDepth();
        if (!solverWatch_->lookingAt(table_, solverDrawCount(), solverRecyclesLeft(), depth))
            solverWatch_->look(solverTable(), depth);
    }
    solverWatch_->collect();
}

bool Solitaire::awaitSolver(double timeoutMs) {
    watchSolver();
    return solverWatch_->await(timeoutMs);
}

// Takes the nearer of two deadlines. With a search running and the demo's step 250 ms away it is
// 0.05 s, without the search 0.25 s; an overdue step gives 0.
double Solitaire::secondsUntilSolverMatters(double now) const {
    double wait = engine::kNoDeadline;
    if (solverWatch_->thinking()) wait = kSolverPollSeconds;
    if (demoRunning_) wait = std::min(wait, std::max(0.0, demoNextMs_ - now) / 1000.0);
    return wait;
}

// Tries the solver's hint, and falls back on getHint when there is none. In a lost deal the notice
// is shown and the plain hint still follows.
void Solitaire::requestHint(bool sound) {
    if (currState_ == kGame && !paused_) {
        watchSolver();  // an input earlier in this frame may have changed the table
        if (showSolverHint(sound)) return;
        if (solverWatch_->verdict() == SolverAnswer::Verdict::Lost)
            noticeLine_->show({texts::solverLostText(Settings::getLang(), solverWatch_->lastWinnableUndo())});
    }
    getHint(sound);
}

bool Solitaire::showSolverHint(bool sound) {
    const std::vector<SolverStep>& line = solverWatch_->line();
    if (line.empty()) return false;
    const SolverStep& step = line.front();
    SolverHint hint;
    switch (step.kind) {
    case SolverStep::Kind::Draw:
        if (table_.stock.empty()) return false;
        addGlow(Card::kStock, 0, true, cards_[table_.stock.back()]);
        hint = {table_.stock.back(), Card::kWaste, 0};
        break;
    case SolverStep::Kind::Recycle:
        addGlow(Card::kStock, 0, true, stockBase_);
        hint = {-1, Card::kStock, 0};
        break;
    case SolverStep::Kind::ToColumn:
    case SolverStep::Kind::ToFoundation: {
        if (step.card < 0 || step.card >= kCardCount) return false;
        Card* card = cards_[step.card];
        const int kind = step.kind == SolverStep::Kind::ToColumn ? Card::kTableau : Card::kFoundation;
        addGlowToCard(card, true);
        // A new highlight takes the old one away: the card's is held aside meanwhile.
        engine::Ref<engine::Node> onCard = glow_;
        glow_.reset();
        addGlow(kind, step.to, true, nullptr);
        // glow_ holds the pile's mark at this point. It moves to hintTarget_ and the card's mark
        // returns to glow_, so both stay on the table.
        hintTarget_ = glow_;
        glow_ = onCard;
        hint = {step.card, kind, step.to};
        break;
    }
    }
    if (sound) DNSoundManager::getInstance()->play(GameSound::kHint);
    lastHintedCard_ = nullptr;  // the walk through the plain hints starts over
    solverHint_ = hint;
    return true;
}

bool Solitaire::undoToLastWinnable() {
    if (currState_ != kGame || paused_ || getRequestedPopup() >= 0) return false;
    watchSolver();
    if (solverWatch_->verdict() != SolverAnswer::Verdict::Lost) return false;
    // A count of undo() calls, kept by value because the undos below change the table the watch is
    // asked about. Zero or nothing leaves the deal as it is.
    const std::optional<int> back = solverWatch_->lastWinnableUndo();
    if (!back || *back <= 0) return false;
    stopDemo();
    footer_->setUndoUsed(true);
    for (int i = 0; i < *back && !history_.records().empty(); ++i) undo();
    return true;
}

void Solitaire::startDemo() {
    if (currState_ != kGame || paused_ || getRequestedPopup() >= 0 || demoRunning_) return;
    // Only a known loss is refused. An unknown verdict passes, and stepDemo waits while the search
    // runs.
    if (solverWatch_->verdict() == SolverAnswer::Verdict::Lost) {
        noticeLine_->show({texts::solverLostText(Settings::getLang(), solverWatch_->lastWinnableUndo())});
        return;
    }
    if (!firstMove_) gameStarted();
    // Any touch stops the demo, and does nothing else.
    demoStopper_ = engine::Node::create();
    auto listener = engine::TouchListener::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](engine::Touch*, engine::TouchEvent*) {
        stopDemo();
        return true;
    };
    demoStopper_->addTouchListener(listener);
    addChild(demoStopper_, kDemoStopperDepth);
    demoRunning_ = true;
    // stopDemo leaves this set, so a deal finished by hand after a demo is still no win of the
    // player's.
    demoPlayed_ = true;
    demoNextMs_ = Utilities::getTimeTick();
}

void Solitaire::stopDemo() {
    demoRunning_ = false;
    if (demoStopper_ && demoStopper_->getParent()) demoStopper_->removeFromParent();
    demoStopper_.reset();
}

void Solitaire::stepDemo(double now) {
    if (!demoRunning_) return;
    if (currState_ != kGame || paused_) {
        stopDemo();
        return;
    }
    const int popup = getRequestedPopup();
    if (popup == kPopupAutoComplete) {
        popup_->yesPushed();  // the demo takes the offer, as a player would
        return;
    }
    if (popup >= 0) {
        stopDemo();
        return;
    }
    // Waits without stopping the demo: either the auto-complete is playing by itself or the next
    // step is not due yet.
    if (autoWinMode_ == kAutoWinRunning || now < demoNextMs_) return;
    switch (solverWatch_->verdict()) {
    case SolverAnswer::Verdict::Winnable: break;
    case SolverAnswer::Verdict::Lost: stopDemo(); return;
    case SolverAnswer::Verdict::Unknown:
        if (!solverWatch_->thinking()) stopDemo();  // the budget ran out: nothing to play
        return;
    }
    const std::vector<SolverStep>& line = solverWatch_->line();
    if (line.empty() || !playStep(line.front())) {
        stopDemo();
        return;
    }
    hintTimer_ = now;
    // Counted from now and not from the last due time, so a late frame brings no burst: a step due
    // at 1000 ms but played at 1030 is followed at 1430.
    demoNextMs_ = now + kDemoStepMs;
}

bool Solitaire::playStep(const SolverStep& step) {
    switch (step.kind) {
    case SolverStep::Kind::Draw:
        if (table_.stock.empty()) return false;
        tapDeck();
        return true;
    case SolverStep::Kind::Recycle:
        // What a tap on the empty stock's base does.
        if (!table_.stock.empty() || !recycleAllowed()) return false;
        removeGlow();
        moveAvailable_ = false;
        lastHintedCard_ = nullptr;
        recycleWaste();
        DNSoundManager::getInstance()->play(GameSound::kStockFlick);
        return true;
    case SolverStep::Kind::ToFoundation:
        // A negative step.to must not get through: moveCardToFoundation reads -1 as the first
        // foundation that accepts.
        if (step.card < 0 || step.card >= kCardCount || step.to < 0 || step.to >= kFoundations) return false;
        removeGlow();
        return moveCardToFoundation(cards_[step.card], step.to, false, false, true);
    case SolverStep::Kind::ToColumn: {
        if (step.card < 0 || step.card >= kCardCount || step.to < 0 || step.to >= kColumns) return false;
        Card* card = cards_[step.card];
        if (!card->getFlipped() || card->getLocation() == Card::kStock || !columnAccepts(step.to, card))
            return false;
        // Only the top card may leave the waste or a foundation. Waste cards carry no links, so
        // the waste is checked through its pile and the foundation through getNext.
        if (card->getLocation() == Card::kWaste && table_.waste.back() != step.card) return false;
        if (card->getLocation() == Card::kFoundation && card->getNext()) return false;
        removeGlow();
        // moveCardToColumn expects the rule checked and the card already linked, so linkOnto goes
        // first.
        linkOnto(card, step.to);
        moveCardToColumn(card, step.to, false);
        DNSoundManager::getInstance()->play(GameSound::kCardPlace);
        return true;
    }
    }
    return false;
}

void Solitaire::recordDemoFinish() {
    stopDemo();
    if (!dealMode_.challenge) recordLostDeal(dealMode_.winnable, dealMode_.draw);
}
