/*
 * Turns the feed's JSON text into a NewsFeed or into nothing. Two readers report each member as
 * missing, of the wrong type or present, and parseNewsFeed weighs the answers. A wrong type in a
 * member it reads discards the whole feed, as does a missing available or next; a missing text or
 * withUrl costs only the message.
 */
#include "records/news_feed.h"

#include <rapidjson/document.h>

#include <cmath>

namespace {

enum class Member { kMissing, kWrongType, kPresent };

Member integerMember(const rapidjson::Value& feed, const char* key, double& out) {
    auto it = feed.FindMember(key);
    if (it == feed.MemberEnd()) return Member::kMissing;
    if (!it->value.IsNumber()) return Member::kWrongType;
    // Truncated toward zero, so an available of 0.9 reads as 0 and yields no feed.
    out = std::trunc(it->value.GetDouble());
    return Member::kPresent;
}

Member textMember(const rapidjson::Value& feed, const char* key, std::string& out) {
    auto it = feed.FindMember(key);
    if (it == feed.MemberEnd()) return Member::kMissing;
    if (!it->value.IsString()) return Member::kWrongType;
    out.assign(it->value.GetString(), it->value.GetStringLength());
    return Member::kPresent;
}

}  // namespace

std::optional<NewsFeed> parseNewsFeed(const std::string& json) {
    if (json.empty()) return std::nullopt;
    rapidjson::Document doc;
    // Iterative: a feed nested ten thousand deep must not use up the stack.
    doc.Parse<rapidjson::kParseIterativeFlag>(json.data(), json.size());
    // FindMember needs an object, so a bare array or number is turned away before the readers run.
    if (doc.HasParseError() || !doc.IsObject()) return std::nullopt;

    double available = 0, next = 0, withUrl = 0;
    const Member availableMember = integerMember(doc, "available", available);
    const Member nextMember = integerMember(doc, "next", next);
    const Member withUrlMember = integerMember(doc, "withUrl", withUrl);
    NewsFeed::Message message;
    const Member texts[] = {
        textMember(doc, "message", message.textEnglish),
        textMember(doc, "message_j", message.textJapanese),
        textMember(doc, "url", message.linkEnglish),
        textMember(doc, "url_j", message.linkJapanese),
    };
    if (availableMember == Member::kWrongType || nextMember == Member::kWrongType ||
        withUrlMember == Member::kWrongType)
        return std::nullopt;
    // For withUrl only its presence as a number counts. An available feed with next 60 but no
    // url_j still returns nextSeconds 60, with message not assigned.
    bool complete = withUrlMember == Member::kPresent;
    for (Member m : texts) {
        if (m == Member::kWrongType) return std::nullopt;
        complete = complete && m == Member::kPresent;
    }
    if (availableMember == Member::kMissing || available == 0 || nextMember == Member::kMissing)
        return std::nullopt;

    NewsFeed feed;
    feed.nextSeconds = next;
    if (complete) feed.message = std::move(message);
    return feed;
}
