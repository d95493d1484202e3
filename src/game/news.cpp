/*
 * Keeps the news feed text and shows its message as a popup on the home screen. scheduleNewsCheck
 * runs checkNews after a delay; that parses the text, copies the message into the fields the
 * getters read, and opens the popup.
 */
#include "game/solitaire.h"

#include "android/web_link.h"
#include "records/news_feed.h"
#include "records/settings.h"
#include "records/utilities.h"
#include "shell/popup_type.h"

std::string Solitaire::newsJson;
double Solitaire::nextNewsTime = 0;

void Solitaire::setNewsFeed(std::string json) { newsJson = std::move(json); }

void Solitaire::showNews() { createYesNoPopup(kPopupNews); }

void Solitaire::scheduleNewsCheck() {
    scheduleOnce([this] { checkNews(); }, kNewsDelaySeconds, "newsCheck");
}

void Solitaire::checkNews() {
    // Only from the home screen it was scheduled on.
    if (currState_ != kHome) return;
    const std::optional<NewsFeed> feed = parseNewsFeed(newsJson);
    if (!feed) return;
    const double now = Utilities::getTimeTick();
    // Returning here leaves nextNewsTime alone, so a later check can still show the message.
    if (!(now > nextNewsTime) || isSomethingOpened) return;
    if (feed->message) {
        msg_e = feed->message->textEnglish;
        msg_j = feed->message->textJapanese;
        url_e = feed->message->linkEnglish;
        url_j = feed->message->linkJapanese;
        showNews();
    }
    // Set even when there was no message. A value of 60 seconds adds 60000 milliseconds.
    nextNewsTime = now + feed->nextSeconds * 1000.0;
}

// A link that is not a plain web address is never opened.
std::string Solitaire::getNewsLink(int lang) const {
    const std::string& link = lang == 1 ? url_j : url_e;
    return bridge::isWebLink(link) ? link : std::string();
}
