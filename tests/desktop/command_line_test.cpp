/*
 * Feeds text to the command line, start time and script parsers and checks what comes back: a
 * filled result for good input, or an empty one for bad input, with a message from the first and
 * the last. The option tests go through parse(), which builds an argument list as main would
 * receive it. The script tests also hold the line numbers that messages and commands carry, as
 * these are what lead a script's author to the mistake.
 */
#include "desktop/command_line.h"
#include "desktop/script.h"

#include <gtest/gtest.h>

namespace {

// The program name goes in front because the parser expects it as the first argument, as in main.
// The list is taken by value, so the insertion never touches the caller's copy.
std::optional<CommandLine> parse(std::vector<const char*> args, std::string& error) {
    args.insert(args.begin(), "verdanell");
    return parseCommandLine(static_cast<int>(args.size()), args.data(), error);
}

TEST(CommandLineTest, DefaultsAndEveryOption) {
    std::string error;
    auto plain = parse({}, error);
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->width, 1280);
    EXPECT_EQ(plain->height, 720);
    EXPECT_FALSE(plain->startTimeMs);  // the wall clock

    auto cl = parse({"--size", "720x1280",   "--data-dir", "/tmp/d",       "--assets", "/tmp/a",
                     "--lang", "ja",         "--headless", "--fixed-step", "16",       "--frames",
                     "5",      "--script",   "s.txt",      "--dump-state", "s.json",   "--screenshot",
                     "s.png",  "--new-deal", "--deal",     "4294967295"},
                    error);
    ASSERT_TRUE(cl) << error;
    EXPECT_EQ(cl->width, 720);
    EXPECT_EQ(cl->height, 1280);
    EXPECT_EQ(cl->dataDir, "/tmp/d");
    EXPECT_EQ(cl->assetsDir, "/tmp/a");
    EXPECT_EQ(cl->lang, "ja");
    EXPECT_TRUE(cl->headless);
    EXPECT_EQ(cl->fixedStepMs, 16);
    EXPECT_EQ(cl->frames, 5);
    EXPECT_EQ(cl->scriptFile, "s.txt");
    EXPECT_EQ(cl->dumpStateFile, "s.json");
    EXPECT_EQ(cl->screenshotFile, "s.png");
    EXPECT_TRUE(cl->newDeal);
    // The largest 32-bit unsigned value, 2^32 - 1. The next one up, 4294967296, is among the
    // refused arguments in the next test.
    EXPECT_EQ(cl->deal, 4294967295u);
    // A fixed step starts the clock at a known moment, so runs repeat.
    EXPECT_EQ(*cl->startTimeMs, 1767268800000.0);
}

TEST(CommandLineTest, BadArgumentsAreNamed) {
    // Several entries are well formed but out of range: 10x10 is a proper size yet too small, and
    // deals 0 and 4294967296 lie just outside both ends. The nan, inf and 1e19 entries parse as
    // floating-point numbers, so reading a number is not enough: it must also be finite and fit.
    const std::vector<std::vector<const char*>> bad = {
        {"--size", "1280"},
        {"--size", "10x10"},
        {"--size", "axb"},
        {"--frames", "-1"},
        {"--frames", "ten"},
        {"--fixed-step", "0"},
        {"--fixed-step", "nan"},
        {"--fixed-step", "inf"},
        {"--start-time", "yesterday"},
        {"--start-time", "nan"},
        {"--start-time", "inf"},
        {"--start-time", "-inf"},
        {"--start-time", "1e300"},
        {"--start-time", "-1"},
        {"--frames", "1e19"},
        {"--deal", "0"},
        {"--deal", "4294967296"},
        {"--deal", "-5"},
        {"--deal", "12a"},
        {"--deal"},
        {"--script"},
        {"--bogus"},
    };
    for (const auto& args : bad) {
        // A fresh string for each case, so a message left by an earlier one can't pass for this
        // one's.
        std::string error;
        EXPECT_FALSE(parse(args, error)) << args[0];
        EXPECT_FALSE(error.empty());
    }
}

TEST(CommandLineTest, StartTimes) {
    // Results are milliseconds since 1970 in UTC. The date and the plain count of seconds name the
    // same moment, 1767268800 s, and half a second adds 500.
    EXPECT_EQ(*parseStartTime("2026-01-01T12:00:00Z"), 1767268800000.0);
    EXPECT_EQ(*parseStartTime("1767268800"), 1767268800000.0);
    EXPECT_EQ(*parseStartTime("2026-01-01T12:00:00.5Z"), 1767268800500.0);
    // A time with a zone offset is refused, not converted.
    EXPECT_FALSE(parseStartTime("2026-01-01T12:00:00+09:00"));
}

TEST(ScriptTest, ParsesEveryCommand) {
    std::string error;
    auto script = parseScript(R"(# a comment
wait 250
frames 3
down 10 20   # trailing comment
move 11.5 21
up 12 22
tap 5 5
drag 1 2 3 4
drag 1 2 3 4 8
tapcard 51
dragcard 0 100 200
settle
resize 720 1280
background
foreground
screenshot out.png
dump out.json
wheel 360 600 -2.5

quit
)",
                              error);
    ASSERT_TRUE(script) << error;
    // Comment lines and blank lines produce no command, so only the 18 real ones count.
    ASSERT_EQ(script->commands.size(), 18u);
    EXPECT_EQ(script->commands[2].kind, ScriptCommand::Kind::Down);
    EXPECT_EQ(script->commands[2].line, 4);
    EXPECT_EQ(script->commands[3].numbers[0], 11.5);
    // The step count of a drag is optional. This one leaves it out, so only the four coordinates
    // are stored.
    EXPECT_EQ(script->commands[6].numbers.size(), 4u);
    EXPECT_EQ(script->commands[14].path, "out.png");
    EXPECT_EQ(script->commands[16].kind, ScriptCommand::Kind::Wheel);
    EXPECT_EQ(script->commands[16].numbers[2], -2.5);
}

TEST(ScriptTest, ErrorsNameTheLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"wait 10\njump 3 4", "2: unknown command 'jump'"},
        {"tap 3", "1: wrong number of arguments"},
        {"\n\ntap x 4", "3: 'x' is not a number"},
        {"tapcard 52", "1: a card id"},
        {"popup 19", "1: a popup type"},
        {"popup 2.5", "1: a popup type"},
        {"drag 1 2 3 4 0", "1: drag STEPS"},
        {"resize 10 10", "1: resize wants"},
        {"dump", "1: dump wants one file name"},
        {"frames 1.5", "1: frames wants"},
        {"frames 1e19", "1: frames wants"},
        {"wait 1e300", "1: wait wants"},
        {"wait nan", "1: 'nan' is not a number"},
        {"wait inf", "1: 'inf' is not a number"},
        {"tap 1e300 0", "1: a point wants"},
        {"drag 0 0 1e39 0", "1: a point wants"},
        {"dragcard 3 0 -1e300", "1: a point wants"},
        {"wheel 1 2", "1: wrong number of arguments"},
        {"wheel 0 0 1e9", "1: wheel STEPS"},
        {"wheel 1e300 0 1", "1: a point wants"},
    };
    for (const auto& [text, message] : cases) {
        std::string error;
        EXPECT_FALSE(parseScript(text, error)) << text;
        // Searching backwards from position 0 can only match at the start, so this tests a prefix.
        // The rest of the message may be reworded freely.
        EXPECT_EQ(error.rfind(message, 0), 0u) << error;
    }
}

}  // namespace
