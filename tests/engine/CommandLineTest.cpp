/*
 * Checks the two text parsers that decide how a run goes: one turns command-line flags into
 * settings, the other turns script lines into ScriptEvent values. Both refuse bad input through
 * their return value and explain it in an error string, so the tests look at the result and the
 * message together. Events are also written with format() and read back with parseAll(), since a
 * recorded line has to work as a script line.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/CommandLine.h"
#include "engine/ScriptEvent.h"

namespace pf {
namespace {

TEST(CommandLineTest, ReadsEveryFlag) {
    std::string error;
    // --dump appears twice on purpose: repeated requests add up in the order given, so the one for
    // frame 90 becomes dumps[1].
    const auto cl =
        CommandLine::parse({"--size",       "1280x720",    "--scale", "4",         "--headless",
                            "--seed",       "42",          "--clock", "virtual",   "--script",
                            "in.txt",       "--record",    "out.txt", "--frames",  "120",
                            "--screenshot", "60:a.png",    "--dump",  "60:a.json", "--dump",
                            "90:b.json",    "--store-dir", "/tmp/s",  "--exit-at", "home-ready"},
                           error);
    // An ASSERT, because the lines below dereference the optional, which holds nothing after a
    // refusal.
    ASSERT_TRUE(cl.has_value()) << error;
    EXPECT_EQ(cl->engine.widthPx, 1280);
    EXPECT_EQ(cl->engine.heightPx, 720);
    EXPECT_EQ(cl->engine.forcedAssetScale, 4);
    EXPECT_TRUE(cl->engine.headless);
    EXPECT_EQ(cl->engine.seed, 42u);
    EXPECT_TRUE(cl->engine.virtualClock);
    EXPECT_EQ(cl->frames, 120u);
    ASSERT_EQ(cl->dumps.size(), 2u);
    EXPECT_EQ(cl->dumps[1].first, 90u);
    EXPECT_EQ(cl->screenshots[0].second, "a.png");
    EXPECT_EQ(cl->engine.storeDir, "/tmp/s");
    EXPECT_EQ(cl->exitAt, Automation::Moment::HomeReady);
    EXPECT_EQ(CommandLine::parse({}, error)->exitAt, Automation::Moment::None);
}

TEST(CommandLineTest, RefusesUnknownFlagsAndBadValuesWithOneLine) {
    // Most cases are near misses of valid input. "12abc" catches a number parser that stops at the
    // first letter, "0:a.json" asks for frame 0, and two flags come last with their value left
    // out.
    const std::vector<std::vector<std::string>> bad = {
        {"--bogus"},       {"--size", "960"},         {"--size", "10x10"},
        {"--scale", "3"},  {"--seed", "-1"},          {"--clock", "fast"},
        {"--frames", "0"}, {"--screenshot", "a.png"}, {"--dump", "0:a.json"},
        {"--store-dir"},   {"--frames", "12abc"},     {"--exit-at", "home"},
        {"--exit-at"},
    };
    for (const auto& args : bad) {
        std::string error;
        EXPECT_FALSE(CommandLine::parse(args, error).has_value()) << args[0];
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
}

TEST(CommandLineTest, TakesTheScreenShapesTheGameLaysOutAndRefusesOthers) {
    // Pairs sit on both sides of each limit. 640x480 is exactly 4:3 and 2520x1080 exactly 21:9,
    // while 319x240 (1.329) is just too narrow and 2521x1080 just too wide. 3841x2160 has an
    // accepted shape, so its size alone must rule it out. The last entry has a width that does not
    // fit a 32-bit integer.
    const std::pair<const char*, bool> sizes[] = {
        {"480x320", true},           {"640x480", true},    {"2400x1080", true},
        {"2048x1536", true},         {"2520x1080", true},  {"3840x2160", true},
        {"320x240", true},           {"319x240", false},   {"2521x1080", false},
        {"480x480", false},          {"320x480", false},   {"64x16384", false},
        {"16384x16384", false},      {"3841x2160", false}, {"7680x4320", false},
        {"99999999999999x7", false},
    };
    for (const auto& [size, accepted] : sizes) {
        std::string error;
        const auto cl = CommandLine::parse({"--size", size}, error);
        EXPECT_EQ(cl.has_value(), accepted) << size << ": " << error;
        if (!accepted) {
            // A size refused for being too small, too large or unreadable gets the same hint about
            // shapes as one with the wrong shape.
            EXPECT_NE(error.find("4:3 to 21:9"), std::string::npos) << error;
        }
    }
}

TEST(ScriptEventTest, RecordedLinesParseBackToTheSameEvents) {
    // The fractions 120.5 and 121.25 are exact in binary, so a difference after the round trip
    // would come from the text form and not from float rounding. Events without a position or key
    // hold the values that parsing leaves in those fields.
    const std::vector<ScriptEvent> events = {
        {3, ScriptEvent::Kind::Down, 120.5f, 80.0f},
        {4, ScriptEvent::Kind::Move, 121.25f, 79.0f},
        {9, ScriptEvent::Kind::Up, 0, 0},
        {12, ScriptEvent::Kind::Back, 0, 0},
        {20, ScriptEvent::Kind::Deactivate, 0, 0},
        {30, ScriptEvent::Kind::Activate, 0, 0},
        {40, ScriptEvent::Kind::Resize, 1920.0f, 640.0f},
        {50, ScriptEvent::Kind::Key, 0, 0, GameKey::Space, true},
        {51, ScriptEvent::Kind::Key, 0, 0, GameKey::Enter, false},
        {52, ScriptEvent::Kind::Key, 0, 0, GameKey::P, true},
    };
    // The comment and the blank line must produce no events, or the size check below would fail.
    std::string text = "# a comment\n\n";
    for (const auto& e : events) {
        text += e.format() + "\n";
    }
    std::vector<ScriptEvent> parsed;
    std::string error;
    ASSERT_TRUE(ScriptEvent::parseAll(text, parsed, error)) << error;
    // Ends the test on a count mismatch, before the loop indexes both vectors together.
    ASSERT_EQ(parsed.size(), events.size());
    for (std::size_t i = 0; i < events.size(); ++i) {
        EXPECT_EQ(parsed[i].frame, events[i].frame);
        EXPECT_EQ(parsed[i].kind, events[i].kind);
        EXPECT_FLOAT_EQ(parsed[i].x, events[i].x);
        EXPECT_FLOAT_EQ(parsed[i].y, events[i].y);
        EXPECT_EQ(parsed[i].key, events[i].key);
        EXPECT_EQ(parsed[i].pressed, events[i].pressed);
    }
    // Pins the written form itself. The round trip alone would still pass if format() and the
    // parser changed together, yet scripts already on disk would stop working. Whole numbers are
    // written without a decimal point.
    EXPECT_EQ(events[0].format(), "3 down 120.5 80");
    EXPECT_EQ(events[6].format(), "40 resize 1920 640");
    EXPECT_EQ(events[7].format(), "50 key space down");
    EXPECT_EQ(events[8].format(), "51 key enter up");
}

TEST(ScriptEventTest, MalformedLinesNameTheirLine) {
    // Covers missing, extra and unreadable fields, unknown names and figures out of range. "5 key
    // back up" fails although "key back" is valid, because that event takes no up or down. Resizes
    // need whole positive pixels, so 0, 640.5 and -640 are refused.
    const char* bad[] = {"x down 1 2",
                         "5 down 1",
                         "5 jump",
                         "5 key home",
                         "5 down a b",
                         "5 up 3",
                         "5 resize 640",
                         "5 resize 0 480",
                         "5 resize 640.5 480",
                         "5 resize -640 480",
                         "5 resize 20000 480",
                         "5 key space",
                         "5 key space held",
                         "5 key enter down 2",
                         "5 key back up",
                         "5 down 3588888888888888888888888888888 23",
                         "5 move 1e9 0"};
    for (const char* line : bad) {
        std::vector<ScriptEvent> parsed;
        std::string error;
        EXPECT_FALSE(ScriptEvent::parseAll(std::string("1 up\n") + line + "\n", parsed, error))
            << line;
        // Searching backwards from position 0 can match only at the start, so this tests for a
        // prefix.
        EXPECT_EQ(error.rfind("line 2:", 0), 0u) << error;
    }
}

}  // namespace
}  // namespace pf
