#pragma once
// A .sdt file field for field as stored, so a dump and a compile give back
// the same bytes: raw numbers (negative ones too), absent strings with their
// stored length, the optional stage block and any bytes after it.

#include <cstdint>
#include <string>
#include <vector>

namespace sdt {

struct RawString {
    bool present = false;
    std::string text;         // present strings
    std::int32_t length = 0;  // absent strings: the length as stored (0 or out of range)
};

struct RawMaster {
    RawString name;
    float volume = 1.0f;
};

struct RawCategory {
    RawString name;
    std::int32_t maxPlaybacks = 0;
    float volume = 1.0f;
    std::int32_t priority = 0;
    RawString master;
};

struct RawLabel {
    RawString name;
    RawString file;
    std::int32_t loadType = 1;
    float volume = 1.0f;
    RawString category;
    RawString group;
    std::int32_t priority = 0;
    std::int32_t loopStart = 0;
    std::int32_t loopEnd = 0;
    std::int32_t fadeInTime = 0;
    std::int32_t fadeOutTime = 0;
    float pan = 0.0f;
    std::int32_t pitch = 0;
    std::int32_t maxPlaybacksMode = 0;
    std::int32_t reserveOnLimit = 0;
    std::int32_t maxPlaybacks = 0;
    RawString duckCategory;
    std::int32_t duckStartDelay = 0;
    std::int32_t duckFadeTime = 0;
    std::int32_t duckReleaseTime = 0;
    float duckVolume = 1.0f;
    std::int32_t keepPosition = 0;
    std::int32_t resumeFadeInTime = 0;
    std::int32_t pauseFadeOutTime = 0;
    std::int32_t unpauseFadeInTime = 0;
};

struct RawStage {
    RawString name;
    std::vector<std::int32_t> labels;
};

struct RawTable {
    std::int32_t voiceCount = 0;
    std::vector<RawMaster> masters;
    std::vector<RawCategory> categories;
    std::vector<RawLabel> labels;
    bool hasStageCount = false;
    std::int32_t stageCount = 0;  // as stored; outside 1..8000 no stages follow
    std::vector<RawStage> stages;
    std::vector<std::uint8_t> trailing;  // bytes after the last field read
};

// Binary form. decode returns 0 or the table reader's code of the block that
// cannot be followed (4 masters, 5 categories, 6 labels, 12 stages).
int decode(const std::vector<std::uint8_t>& bytes, RawTable& out);
std::vector<std::uint8_t> encode(const RawTable& table);

// Text form (JSON). fromJson returns false with `error` set.
std::string toJson(const RawTable& table);
bool fromJson(const std::string& text, RawTable& out, std::string& error);

}  // namespace sdt
