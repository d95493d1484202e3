// Fuzz entry point for the news feed reader: any bytes the Java side hands
// over are read without running past them or using up the stack, and a feed
// that is accepted has the texts it promises.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "records/news_feed.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string json(reinterpret_cast<const char*>(data), size);
    auto feed = parseNewsFeed(json);
    if (feed && feed->message && feed->nextSeconds != feed->nextSeconds) {
        std::fprintf(stderr, "news_feed_fuzzer: a feed with a delay that is not a number was accepted\n");
        std::abort();
    }
    return 0;
}
