#pragma once
#include <optional>
#include <string>

// The news message the Java side hands over as JSON: whether it may be
// shown, how long to wait before showing it again, and its texts and links.
struct NewsFeed {
    struct Message {
        std::string textEnglish, textJapanese;
        std::string linkEnglish, linkJapanese;
    };
    // Seconds until the feed may be shown again.
    double nextSeconds = 0;
    // None when a text, a link or "withUrl" is missing: the feed then only delays.
    std::optional<Message> message;
};

// None when the text is not a JSON object, "available" is missing or 0,
// "next" is missing, or any member has the wrong JSON type (a number where a
// text belongs): such a feed is ignored like a missing one. The numbers may
// be any JSON number and are read as integers.
std::optional<NewsFeed> parseNewsFeed(const std::string& json);
