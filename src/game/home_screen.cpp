#include "game/solitaire.h"

#include "records/settings.h"
#include "records/utilities.h"
#include "shell/popup_type.h"

#include <rapidjson/document.h>

std::string Solitaire::newsJson;
double Solitaire::nextNewsTime = 0;

namespace {

// The bonus counter once today's attempts are used up.
constexpr int kAttemptsUsed = 5;
// Daily wins from which the challenge is played once a day, and the bonus
// attempts a newer player has.
constexpr int kRegularPlayerWins = 2, kBonusAttempts = 2;

bool hasInt(const rapidjson::Value& feed, const char* key) {
    auto it = feed.FindMember(key);
    return it != feed.MemberEnd() && it->value.IsInt64();
}

bool hasString(const rapidjson::Value& feed, const char* key) {
    auto it = feed.FindMember(key);
    return it != feed.MemberEnd() && it->value.IsString();
}

std::string stringOf(const rapidjson::Value& feed, const char* key) {
    const rapidjson::Value& v = feed[key];
    return {v.GetString(), v.GetStringLength()};
}

}  // namespace

void Solitaire::challengePushed() {
    Settings* settings = Settings::getInstance();
    const int today = Utilities::getToday();
    if (settings->getChallengeFinished() != today && settings->getNoobCounter() == kAttemptsUsed) {
        settings->setNoobCounter(0);  // a new day brings new attempts
        settings->saveSettings();
    }
    const bool playedToday =
        settings->getChallengeFinished() == today &&
        (settings->getNumChallengesWon() > kRegularPlayerWins || settings->getNoobCounter() > kBonusAttempts);
    createYesNoPopup(playedToday ? kPopupChallengePlayed : kPopupChallengeIntro);
}

// A feed that is not an object, lacks a member or has one of the wrong type
// is ignored; one that is complete but arrives too soon waits its time.
void Solitaire::checkNews() {
    if (newsJson.empty()) return;
    rapidjson::Document feed;
    feed.Parse(newsJson.data(), newsJson.size());
    if (feed.HasParseError() || !feed.IsObject()) return;
    if (!hasInt(feed, "available") || feed["available"].GetInt64() == 0 || !hasInt(feed, "next")) return;
    const double now = Utilities::getTimeTick();
    if (!(now > nextNewsTime) || isSomethingOpened) return;
    if (hasString(feed, "message") && hasString(feed, "message_j") && feed.HasMember("withUrl") &&
        hasString(feed, "url") && hasString(feed, "url_j")) {
        msg_e = stringOf(feed, "message");
        msg_j = stringOf(feed, "message_j");
        url_e = stringOf(feed, "url");
        url_j = stringOf(feed, "url_j");
        showNews();
    }
    nextNewsTime = now + static_cast<double>(feed["next"].GetInt64()) * 1000;
}

void Solitaire::showNews() { createYesNoPopup(kPopupNews); }
