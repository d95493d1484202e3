// The sound-table tool's two forms: any .sdt dumps to JSON and compiles back
// to the same bytes, and the JSON form reports its mistakes.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "sdt_builder.h"
#include "sdt_document.h"
#include "sound/table/sound_table.h"

namespace {

// Takes the bytes through a table, JSON, a second table and back to bytes. The second table starts
// empty, so a field lost in the JSON cannot be hidden by the first. EXPECT is used because the
// fatal ASSERT macros do not compile in a function that returns a value.
std::vector<std::uint8_t> roundTrip(const std::vector<std::uint8_t>& bytes) {
    sdt::RawTable table;
    EXPECT_EQ(sdt::decode(bytes, table), 0);
    sdt::RawTable again;
    std::string error;
    EXPECT_TRUE(sdt::fromJson(sdt::toJson(table), again, error)) << error;
    return sdt::encode(again);
}

// The default table has no stage section, so the tail starts exactly where a reader looks for the
// stage count.
std::vector<std::uint8_t> withTail(sdt_test::Bytes tail) {
    std::vector<std::uint8_t> bytes = sdt_test::Table{}.bytes();
    bytes.insert(bytes.end(), tail.data.begin(), tail.data.end());
    return bytes;
}

}  // namespace

TEST(SdtFormat, DumpAndCompileGiveBackTheSameBytes) {
    sdt_test::Table odd;
    odd.voiceCount = -3;
    // Neither value is exact in binary, so the JSON text must carry enough digits to find the same
    // float again.
    odd.masters = {{"SE", 0.1f}, {"BGM", 1e-7f}};
    odd.labels[0].pan = -0.3333333f;
    odd.labels[0].pitch = -1200;
    odd.labels[0].fadeInTime = -20;
    odd.labels[0].group = "g\xc3\xa9";  // UTF-8 text
    // JSON has no number for NaN or infinity, so these two need a form of their own in the text.
    // Comparing bytes instead of floats matters here, since NaN never equals itself.
    odd.labels[0].duckVolume = std::numeric_limits<float>::quiet_NaN();
    odd.labels[0].volume = std::numeric_limits<float>::infinity();
    odd.stages = {{{"main", {0, 0, 0}}}};

    sdt_test::Bytes absent;
    absent.i32(0);  // a stage count of 0
    sdt_test::Bytes overlong;
    // Claims 9000 stages and a name of 600 bytes but supplies ten, and must still come back
    // unchanged.
    overlong.i32(9000).i32(600).str("never read");
    sdt_test::Bytes binaryName;
    // The explicit size of 3 keeps the zero byte, at which a plain literal would end. The stage
    // holds one label index, 0, and the 77 after it is surplus that must survive too.
    binaryName.i32(1).str(std::string("a\0\xff", 3)).i32(1).i32(0).i32(77);

    // A label whose strings have stored lengths outside 1..512.
    sdt_test::Bytes lengths;
    lengths.i32(4).i32(1).str("SE").f32(1.0f).i32(1).str("se").i32(1).f32(1.0f).i32(0).str("SE");
    // The group's length of 700 has no text behind it: the next bytes are already the ten fields
    // from priority to maxPlaybacks. The -5 below stands in the same way for duckCategory, ahead
    // of the last eight fields.
    lengths.i32(1).str("l").str("f.ogg").i32(1).f32(1.0f).str("se").i32(700);
    for (int i = 0; i < 10; ++i) lengths.i32(i);
    lengths.i32(-5);
    for (int i = 0; i < 8; ++i) lengths.i32(i);

    for (const auto& bytes : {sdt_test::Table{}.bytes(), odd.bytes(), withTail(absent), withTail(overlong),
                              withTail(binaryName), lengths.data}) {
        EXPECT_EQ(roundTrip(bytes), bytes);
    }
}

TEST(SdtFormat, TheDumpAgreesWithTheEngineReader) {
    sdt_test::Table t;
    t.labels[0].name = "click";
    t.labels[0].fadeOutTime = 120;
    std::vector<std::uint8_t> bytes = t.bytes();
    sdt::RawTable raw;
    ASSERT_EQ(sdt::decode(bytes, raw), 0);
    const std::string json = sdt::toJson(raw);
    EXPECT_NE(json.find("\"name\": \"click\""), std::string::npos);
    EXPECT_NE(json.find("\"fadeOutTime\": 120"), std::string::npos);
    dnsound::SoundTable table;
    // Both readers get the same bytes. fadeOutTime lies behind several strings of varying length,
    // so a disagreement about the layout before it would shift the value.
    ASSERT_EQ(table.loadData(bytes.data(), static_cast<int>(bytes.size()), 0), 0);
    EXPECT_EQ(table.getLabel(0)->fadeOutTime, raw.labels[0].fadeOutTime);
}

TEST(SdtFormat, DamagedFilesAndBadJsonAreReported) {
    std::vector<std::uint8_t> bytes = sdt_test::Table{}.bytes();
    sdt::RawTable raw;
    // Six bytes hold the voice count and half of the master count. The next case drops three bytes
    // and so leaves one byte of the label's last field. The differing codes tell where reading
    // stopped.
    EXPECT_EQ(sdt::decode(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 6), raw), 4);
    EXPECT_EQ(sdt::decode(std::vector<std::uint8_t>(bytes.begin(), bytes.end() - 3), raw), 6);
    std::vector<std::uint8_t> stage = withTail([] {
        sdt_test::Bytes b;
        // The stage promises five label indexes and brings one.
        b.i32(1).str("s").i32(5).i32(0);
        return b;
    }());
    EXPECT_EQ(sdt::decode(stage, raw), 12);

    struct Case {
        const char* json;
        const char* message;
    };
    // Each message is matched as a part of the error text, so the words around it may change. The
    // "voicecount" case shows that keys are case-sensitive.
    const Case cases[] = {
        {"{\"voiceCount\": 4,", "JSON error"},
        {"[]", "must be a JSON object"},
        {"{\"voicecount\": 4}", "unknown key \"voicecount\""},
        {"{\"masters\": [{\"name\": \"SE\", \"volume\": \"loud\"}]}", "\"volume\" must be a number"},
        {"{\"labels\": [{\"nmae\": \"x\"}]}", "labels[0]: unknown key \"nmae\""},
        {"{\"stages\": [{\"name\": \"s\", \"labels\": [1, \"two\"]}]}", "array of integers"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(sdt::fromJson(c.json, raw, error)) << c.json;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.json << " -> " << error;
    }
}
