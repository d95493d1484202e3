/*
 * Pins down which news feeds the parser accepts and what it takes from them. There are three
 * outcomes: the feed is refused as a whole, it is accepted for its delay alone, or it also carries
 * a message. The table walks through the border between them, and the last checks cover rounding
 * and extreme nesting.
 */
#include "records/news_feed.h"

#include <gtest/gtest.h>

namespace {

constexpr const char* kWhole =
    R"({"available":1,"next":3600,"message":"Hi","message_j":"やあ","withUrl":1,"url":"https://a.example/e","url_j":"https://a.example/j"})";

TEST(NewsFeedTest, AWholeFeedGivesItsTextsLinksAndDelay) {
    auto feed = parseNewsFeed(kWhole);
    ASSERT_TRUE(feed);
    EXPECT_EQ(feed->nextSeconds, 3600);
    ASSERT_TRUE(feed->message);
    EXPECT_EQ(feed->message->textJapanese, "やあ");
    EXPECT_EQ(feed->message->linkEnglish, "https://a.example/e");
}

// A key of the wrong type refuses the whole feed, while a missing text, link or withUrl only takes
// the message away: url_j as null is refused, url_j left out still delays the next check. Without
// a usable "available" and "next" nothing counts.
TEST(NewsFeedTest, WhatIsIgnoredWhatOnlyDelays) {
    const struct {
        const char* json;
        bool read;     // the feed counts (it delays the next check)
        bool message;  // and it has a message to show
    } cases[] = {
        {"", false, false},
        {"not json", false, false},
        {"[1, 2]", false, false},  // an array at the top
        {R"("text")", false, false},
        {R"({"available":0,"next":10})", false, false},
        {R"({"next":10})", false, false},
        {R"({"available":1})", false, false},
        {R"({"available":"1","next":10})", false, false},  // a string where a number belongs
        {R"({"available":1,"next":[10]})", false, false},
        {R"({"available":1,"next":10,"message":5,"message_j":"j","withUrl":1,"url":"u","url_j":"v"})", false,
         false},
        {R"({"available":1,"next":10,"message":"e","message_j":"j","withUrl":"yes","url":"u","url_j":"v"})",
         false, false},
        {R"({"available":1,"next":10,"message":"e","message_j":"j","withUrl":1,"url":"u","url_j":null})",
         false, false},
        {R"({"available":1,"next":10,"message":"e","message_j":"j","withUrl":1,"url":"u"})", true,
         false},  // no url_j
        {R"({"available":1,"next":10,"message":"e","message_j":"j","url":"u","url_j":"v"})", true,
         false},  // no withUrl
        {R"({"available":1.0,"next":10.9,"message":"e","message_j":"j","withUrl":0,"url":"u","url_j":"v"})",
         true, true},
    };
    for (const auto& c : cases) {
        auto feed = parseNewsFeed(c.json);
        EXPECT_EQ(feed.has_value(), c.read) << c.json;
        // The message can be looked at only when a feed was returned, since dereferencing an empty
        // optional is undefined.
        if (feed) {
            EXPECT_EQ(feed->message.has_value(), c.message) << c.json;
        }
    }
    // The fraction is cut off, not rounded: 10.9 gives 10.
    EXPECT_EQ(parseNewsFeed(R"({"available":1,"next":10.9})")->nextSeconds, 10);
    // Deep nesting is refused without using up the stack.
    EXPECT_FALSE(parseNewsFeed(std::string(100000, '[')));
}

}  // namespace
