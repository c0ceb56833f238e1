// BMFont files in the XML form font tools also write: the same font as text and as XML gives
// the same glyphs; damaged XML is refused with a reason, and the registry goes on without it.

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

#include "engine/AssetRegistry.h"
#include "engine/Font.h"
#include "engine/Log.h"

namespace pf {
namespace {

namespace fs = std::filesystem;

/// A font with what the generated ones lack: kernings, a face name with characters XML
/// escapes, Windows line ends.
const char* const kHandWritten =
    "info face=\"Tom & Jerry <1>\" size=12 bold=0 italic=0 smooth=0 padding=0,0,0,0\r\n"
    "common lineHeight=14 base=11 scaleW=64 scaleH=32 pages=1 packed=0\r\n"
    "page id=0 file=\"tom.png\"\r\n"
    "chars count=3\r\n"
    "char id=65 x=1 y=2 width=7 height=9 xoffset=-1 yoffset=2 xadvance=8 page=0 chnl=15\r\n"
    "char id=86 x=9 y=2 width=7 height=9 xoffset=0 yoffset=2 xadvance=7 page=0 chnl=15\r\n"
    "char id=233 x=17 y=0 width=6 height=11 xoffset=0 yoffset=0 xadvance=7 page=0 chnl=15\r\n"
    "kernings count=2\r\n"
    "kerning first=65 second=86 amount=-2\r\n"
    "kerning first=86 second=65 amount=-1\r\n";

/// The fields of one line of the text form: its tag and its key=value pairs, quotes taken off.
std::pair<std::string, std::vector<std::pair<std::string, std::string>>> splitLine(
    const std::string& line) {
    // The tag runs up to the first space. In a line without spaces, find gives npos, so substr
    // takes the whole line as the tag and the loop is skipped.
    std::pair<std::string, std::vector<std::pair<std::string, std::string>>> out;
    std::size_t i = line.find(' ');
    out.first = line.substr(0, i);
    while (i != std::string::npos && i < line.size()) {
        while (i < line.size() && line[i] == ' ') {
            ++i;
        }
        const std::size_t eq = line.find('=', i);
        // Text without a further "=" holds no pair, so trailing spaces or a stray word end the
        // line here.
        if (eq == std::string::npos) {
            break;
        }
        std::string value;
        std::size_t end;
        // A quoted value may hold spaces, as the face "Tom & Jerry <1>" does, so it is read up to
        // the closing quote and not to the next space.
        if (line[eq + 1] == '"') {
            // If the closing quote is missing, find gives npos and the clamp takes the rest of the
            // line as the value. The value starts two past the "=": with that at 9 and the closing
            // quote at 26, its length is 26 - 9 - 2 = 15.
            end = std::min(line.find('"', eq + 2), line.size());
            value = line.substr(eq + 2, end - eq - 2);
            // Steps over the closing quote, which would otherwise become part of the next key.
            // When the quote was missing, this goes one past the line's end, and the loop
            // condition ends the work.
            ++end;
        } else {
            // The last value of a line has no space after it, so npos is clamped to the line's
            // length here too.
            end = std::min(line.find(' ', eq), line.size());
            value = line.substr(eq + 1, end - eq - 1);
        }
        // i still marks the start of the key at this point, so it may move on to the end of the
        // value only afterwards.
        out.second.emplace_back(line.substr(i, eq - i), value);
        i = end;
    }
    return out;
}

// Works through the input once and writes to a separate string, so the "&" of an entity it has
// just written is not escaped again. Apostrophes can stay as they are, because asXml() puts values
// in double quotes.
std::string escaped(const std::string& v) {
    std::string out;
    for (const char c : v) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

/// The text form rewritten as the XML form, as BMFont writes it.
std::string asXml(const std::string& text) {
    // The declaration and the comment are there for the parser to step over before it reaches the
    // root element.
    std::string xml = "<?xml version=\"1.0\"?>\n<!-- the same font -->\n<font>\n";
    // Empty between containers. Otherwise it names the one whose start tag is written and whose
    // end tag is still owed, so at most one container is open inside the root.
    std::string open;  // the container a line belongs in
    std::istringstream in(text);
    std::string line;
    // The caller's ending decides the kind of element: a plain one leaves it open for children,
    // one with a slash makes it complete by itself.
    const auto element = [](const std::string& tag, const auto& fields, const char* end) {
        std::string e = "<" + tag;
        for (const auto& [k, v] : fields) {
            e += " " + k + "=\"" + escaped(v) + "\"";
        }
        return e + end;
    };
    // Does nothing when no container is open, so it can be called before each top-level element
    // and once more at the end.
    const auto close = [&] {
        if (!open.empty()) {
            xml += "  </" + open + ">\n";
            open.clear();
        }
    };
    while (std::getline(in, line)) {
        // getline takes off the line feed but leaves the carriage return of a Windows line end,
        // which would otherwise become part of the last value, as in "packed=0".
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (line.empty()) {
            continue;
        }
        const auto [tag, fields] = splitLine(line);
        // These lines already carry a count in the text form, so they become the start tags of
        // their containers and keep the count as an attribute.
        if (tag == "chars" || tag == "kernings") {
            close();
            xml += "  " + element(tag, fields, ">\n");
            open = tag;
        } else if (tag == "page") {
            // The text form has no line that announces the pages, so the container is opened at
            // the first page line and shared by those that follow directly.
            if (open != "pages") {
                close();
                xml += "  <pages>\n";
                open = "pages";
            }
            xml += "    " + element(tag, fields, "/>\n");
        } else if (tag == "char" || tag == "kerning") {
            // Relies on the chars or kernings line having come before: nothing here opens a
            // container for an element that arrives without one.
            xml += "    " + element(tag, fields, "/>\n");
        } else {
            // What is left, such as info and common, sits directly under the root, so an open
            // container has to end first.
            close();
            xml += "  " + element(tag, fields, "/>\n");
        }
    }
    // The text may end inside a container, as the hand-written font does after its kernings, and
    // its end tag must come before the root's.
    close();
    return xml + "</font>\n";
}

// Binary mode hands over line ends just as they are in the file, so the parser sees the real
// bytes.
std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(FontFormatTest, TheSameFontAsTextAndAsXmlHasTheSameGlyphs) {
    std::vector<std::pair<std::string, std::string>> fonts = {{"hand-written", kHandWritten}};
    for (const auto& entry :
         fs::directory_iterator(fs::path(PINKFLIGHT_ASSET_ROOT) / "assets" / "1x")) {
        if (entry.path().extension() == ".fnt") {
            fonts.emplace_back(entry.path().filename().string(), slurp(entry.path()));
        }
    }
    // With the hand-written font as one, this asks for at least five from the asset folder.
    // Without it, a folder with no fonts in it would let the comparison pass almost untested.
    ASSERT_GT(fonts.size(), 5u);
    for (const auto& [label, text] : fonts) {
        Font fromText;
        Font fromXml;
        std::string error;
        ASSERT_TRUE(fromText.parse(text, error)) << label << ": " << error;
        ASSERT_TRUE(fromXml.parse(asXml(text), error)) << label << ": " << error;
        EXPECT_EQ(fromXml.name(), fromText.name()) << label;
        EXPECT_EQ(fromXml.pageFile(), fromText.pageFile()) << label;
        EXPECT_EQ(fromXml.size(), fromText.size()) << label;
        EXPECT_EQ(fromXml.lineHeight(), fromText.lineHeight()) << label;
        EXPECT_EQ(fromXml.base(), fromText.base()) << label;
        EXPECT_EQ(fromXml.pageWidth(), fromText.pageWidth()) << label;
        EXPECT_EQ(fromXml.pageHeight(), fromText.pageHeight()) << label;
        EXPECT_EQ(fromXml.pageCount(), fromText.pageCount()) << label;
        EXPECT_EQ(fromXml.declaredGlyphCount(), fromText.declaredGlyphCount()) << label;
        EXPECT_EQ(fromXml.smooth(), fromText.smooth()) << label;
        // The loop below walks the glyphs of the text form, so it could not notice an extra one in
        // the XML form. Equal counts close that gap, and each id is then looked up in the other
        // font.
        ASSERT_EQ(fromXml.glyphCount(), fromText.glyphCount()) << label;
        for (const auto& [id, g] : fromText.glyphs()) {
            const Glyph* x = fromXml.glyph(id);
            ASSERT_NE(x, nullptr) << label << ": " << id;
            EXPECT_TRUE(x->x == g.x && x->y == g.y && x->width == g.width &&
                        x->height == g.height && x->xoffset == g.xoffset &&
                        x->yoffset == g.yoffset && x->xadvance == g.xadvance)
                << label << ": glyph " << id;
        }
    }
    // The comparison above would pass if both forms shared a mistake, and it leaves out kernings.
    // Here the results are held against the values written in the sample, with the escaped face
    // name decoded again.
    Font tom;
    std::string error;
    ASSERT_TRUE(tom.parse(asXml(kHandWritten), error)) << error;
    EXPECT_EQ(tom.name(), "Tom & Jerry <1>");
    // Kerning depends on the order of the two characters: 65 then 86 gives -2, the reverse -1. A
    // pair the font does not list gives 0.
    EXPECT_EQ(tom.kerning(65, 86), -2);
    EXPECT_EQ(tom.kerning(86, 65), -1);
    EXPECT_EQ(tom.kerning(65, 65), 0);
    EXPECT_FALSE(tom.smooth());
}

TEST(FontFormatTest, DamagedXmlIsRefusedWithItsReason) {
    // Leaves the root element open, so each case can add its own damaged rest or its own ending.
    const std::string head =
        "<font><info face=\"f\" size=\"12\"/>"
        "<common lineHeight=\"14\" base=\"11\"/>"
        "<pages><page id=\"0\" file=\"f.png\"/></pages>";
    const std::string good =
        head +
        "<chars count=\"1\"><char id=\"65\" x=\"0\" y=\"0\" width=\"4\" height=\"4\" "
        "xoffset=\"0\" yoffset=\"0\" xadvance=\"5\"/></chars></font>";
    {
        Font f;
        std::string error;
        ASSERT_TRUE(f.parse(good, error)) << error;  // the cases below are this one damaged
        EXPECT_EQ(f.glyphCount(), 1u);
    }
    // Each case pairs a damaged text with a part of the reason it must give. The first cuts 17
    // characters: the two end tags take 8 and 7, and the other two are those that finish the char
    // tag, so the text stops inside that tag.
    const std::pair<std::string, std::string> cases[] = {
        {good.substr(0, good.size() - 17), "is cut off"},
        {head + "<chars></font>", "closes <chars>"},
        {head + "</font></font>", "closes nothing"},
        {head, "<font> is never closed"},
        {"<font><info face=f size=\"12\"/></font>", "not quoted"},
        {"<font><info face size=\"12\"/></font>", "has no value"},
        {"<font><info face=\"a &nbsp; b\" size=\"12\"/></font>", "unknown entity"},
        {"<font><info face=\"a < b\" size=\"12\"/></font>", "'<'"},
        {"<font><info size=\"12\" size=\"13\"/></font>", "given twice"},
        {"<font><info face=\"unclosed size=12/></font>", "not closed"},
        {"<font>12 glyphs</font>", "text outside the elements"},
        {"<!DOCTYPE font><font></font>", "DOCTYPE"},
        {"<bitmapfont></bitmapfont>", "not <font>"},
        {"<font></font><font></font>", "a second root"},
        {head + "<char id=\"65\"/></font>", "<char> inside <font>"},
        {head + "<chars count=\"1\"><char id=\"x\" x=\"0\" y=\"0\" width=\"4\" height=\"4\" "
                "xoffset=\"0\" yoffset=\"0\" xadvance=\"5\"/></chars></font>",
         "malformed char on line 1"},
        {"<font><common lineHeight=\"14\" base=\"11\"/></font>", "no info line"},
        {std::string(40, '<'), "a tag without a name"},
        {"<font>" +
             [] {
                 // The twenty elements are also never closed, but the reason asked for is the
                 // depth, so the limit has to act while the tags are being read and not at the end
                 // of the text.
                 std::string deep;
                 for (int i = 0; i < 20; ++i) {
                     deep += "<x>";
                 }
                 return deep;
             }(),
         "nested too deep"},
        {"<font><!-- never closed </font>", "unclosed comment"},
        {"<?xml version=\"1.0\"", "unclosed declaration"},
    };
    for (const auto& [text, because] : cases) {
        Font f;
        std::string error;
        EXPECT_FALSE(f.parse(text, error)) << text;
        // Looks for a fragment, so the rest of the message may be reworded without touching the
        // cases.
        EXPECT_NE(error.find(because), std::string::npos)
            << text << "\n  said: " << error << "\n  want: " << because;
    }
}

TEST(FontFormatTest, ADamagedXmlFontIsLoggedAndCountsAsMissing) {
    const fs::path dir = fs::temp_directory_path() / ("pf-xmlfont-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    // The page image has the 64x32 size that the sample font declares and the file name its page
    // line gives, so the intact font finds its page.
    SDL_Surface* page = SDL_CreateRGBSurfaceWithFormat(0, 64, 32, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_EQ(IMG_SavePNG(page, (dir / "tom.png").string().c_str()), 0);
    SDL_FreeSurface(page);
    const std::string xml = asXml(kHandWritten);
    std::ofstream(dir / "tom.fnt") << xml;
    // Half of the same XML is cut off in the middle, so the damage is the one difference between
    // the two fonts.
    std::ofstream(dir / "broken.fnt") << xml.substr(0, xml.size() / 2);
    std::vector<std::string> log;
    // The sink refers to the local log, so the previous one must be back in place before this test
    // returns. The checks in between are EXPECTs for that reason: a failing ASSERT would return
    // early and leave a sink that writes to a vector that no longer exists.
    const Log::Sink previous =
        Log::setSink([&log](LogLevel, const std::string& line) { log.push_back(line); });
    AssetRegistry registry(nullptr, 1.0f);
    const AssetRegistry::LoadReport report = registry.loadFolder(dir);
    // Both lookups run while the sink is still in place, so what they log is caught along with the
    // messages from loading.
    EXPECT_NE(registry.font("tom"), nullptr);
    EXPECT_EQ(registry.font("broken"), nullptr);
    Log::setSink(previous);
    fs::remove_all(dir);
    // One font loaded and one failure: the damaged file is counted and does not keep its neighbour
    // from loading, in whichever order the folder lists them.
    EXPECT_EQ(report.fonts, 1);
    EXPECT_EQ(report.failures, 1);
    // Searches all lines for a fragment, so neither the order of the messages nor their full
    // wording matters.
    const auto said = [&log](const std::string& part) {
        return std::any_of(log.begin(), log.end(),
                           [&](const std::string& l) { return l.find(part) != std::string::npos; });
    };
    EXPECT_TRUE(said("Could not load the font")) << (log.empty() ? "" : log.front());
    EXPECT_TRUE(said("broken.fnt: not a readable XML font"));
    EXPECT_TRUE(said("Missing font \"broken\""));
}

}  // namespace
}  // namespace pf

namespace pf {
namespace {

TEST(FontFormatTest, FiguresBeyondAnyFontAreRefusedWithTheirLine) {
    const std::string head =
        "info face=\"f\" size=12\n"
        "common lineHeight=14 base=11 scaleW=64 scaleH=64 pages=1\n"
        "page id=0 file=\"f.png\"\n";
    const std::string glyph =
        "char id=65 x=0 y=0 width=4 height=4 xoffset=0 yoffset=0 xadvance=5 page=0\n";
    {
        Font f;
        std::string error;
        // A small negative kerning has to pass, so the negative case below is refused for its size
        // and not for its sign.
        ASSERT_TRUE(f.parse(head + glyph + "kerning first=65 second=65 amount=-1\n", error))
            << error;  // the cases below are this one damaged
        EXPECT_EQ(f.kerning(65, 65), -1);
    }
    // 2147483647 still fits a 32-bit integer, so these cases need a limit on the value and not
    // just a check for overflow. 99999999999 is too large for 32 bits and the twenty-digit amount
    // too large even for 64. The other two cases have a negative character id and a missing second
    // character.
    const std::pair<std::string, std::string> cases[] = {
        {glyph + "kerning first=65 second=65 amount=2147483647\n", "malformed kerning on line 5"},
        {glyph + "kerning first=65 second=65 amount=-99999999999999999999\n",
         "malformed kerning on line 5"},
        {glyph + "kerning first=-1 second=65 amount=1\n", "malformed kerning on line 5"},
        {glyph + "kerning first=65 amount=1\n", "malformed kerning on line 5"},
        {"char id=65 x=0 y=0 width=4 height=4 xoffset=0 yoffset=0 xadvance=2147483647\n",
         "malformed char on line 4"},
        {"char id=65 x=0 y=0 width=99999999999 height=4 xoffset=0 yoffset=0 xadvance=5\n",
         "malformed char on line 4"},
    };
    // Each case gets a fresh font and error string, so nothing from an earlier refusal can satisfy
    // a later check.
    for (const auto& [tail, because] : cases) {
        Font f;
        std::string error;
        EXPECT_FALSE(f.parse(head + tail, error)) << tail;
        EXPECT_NE(error.find(because), std::string::npos)
            << tail << "\n  said: " << error << "\n  want: " << because;
    }
}

}  // namespace
}  // namespace pf
