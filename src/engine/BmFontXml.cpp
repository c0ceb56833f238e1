/*
 * Parses the XML in one forward pass into a flat list of elements, checking the structure as it
 * goes. read() keeps a stack of the open element names; closing tags are matched against its top,
 * and each start tag's parent is looked up in a small table. Attribute values go through decode()
 * before they are stored. The first error ends the pass, empties the list and names the line
 * reached, so a caller gets either the whole file or nothing.
 */
#include "BmFontXml.h"

#include <cctype>
#include <cstdlib>

namespace pf {

namespace {

/// BMFont nests three deep; a file nesting far deeper is no font.
constexpr std::size_t kMaxDepth = 16;

/// Where the known elements stand.
const std::map<std::string, std::string>& parents() {
    // An empty parent marks the root. Names absent from this table are accepted under any element,
    // though not as the root.
    static const std::map<std::string, std::string> p = {
        {"font", ""},      {"info", "font"},  {"common", "font"},
        {"pages", "font"}, {"chars", "font"}, {"kernings", "font"},
        {"page", "pages"}, {"char", "chars"}, {"kerning", "kernings"},
    };
    return p;
}

bool nameChar(char c) {
    // The cast matters: isalnum is undefined for negative values, which bytes above 0x7F are where
    // char is signed.
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_' || c == '-' || c == '.' ||
           c == ':';
}

// Writes `cp` as one to four bytes: 0xE9 becomes 0xC3 0xA9. The caller has already ruled out
// surrogates and values above 0x10FFFF.
void appendUtf8(std::string& out, unsigned long cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

/// Decodes the entities of an attribute's value; false for one it does not know.
bool decode(const std::string& raw, std::string& out) {
    out.clear();
    for (std::size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] != '&') {
            out += raw[i];
            continue;
        }
        const std::size_t end = raw.find(';', i);
        if (end == std::string::npos) {
            return false;
        }
        const std::string name = raw.substr(i + 1, end - i - 1);
        if (name == "lt") {
            out += '<';
        } else if (name == "gt") {
            out += '>';
        } else if (name == "amp") {
            out += '&';
        } else if (name == "quot") {
            out += '"';
        } else if (name == "apos") {
            out += '\'';
        } else if (name.size() > 1 && name[0] == '#') {
            // Both "#65" and "#x41" give 'A'. The size check above guarantees that name[1] exists.
            const bool hex = name[1] == 'x' || name[1] == 'X';
            const std::string digits = name.substr(hex ? 2 : 1);
            char* stop = nullptr;
            const unsigned long cp = std::strtoul(digits.c_str(), &stop, hex ? 16 : 10);
            // Refuses "#x" without digits, trailing letters, zero, surrogates and values past the
            // last code point. A number too long for strtoul comes back as its maximum and fails
            // the range check.
            if (digits.empty() || *stop != '\0' || cp == 0 || cp > 0x10FFFF ||
                (cp >= 0xD800 && cp <= 0xDFFF)) {
                return false;
            }
            appendUtf8(out, cp);
        } else {
            return false;
        }
        // The loop's own step then passes the ';'. Decoded text is not scanned again, so
        // "&amp;lt;" yields "&lt;" and not '<'.
        i = end;
    }
    return true;
}

}  // namespace

bool BmFontXml::looksLikeXml(const std::string& text) {
    // Searching backwards from position 0 tests the start of the text only; 3 is the length of the
    // byte-order mark.
    std::size_t i = text.rfind("\xEF\xBB\xBF", 0) == 0 ? 3 : 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])) != 0) {
        ++i;
    }
    return i < text.size() && text[i] == '<';
}

bool BmFontXml::read(const std::string& text, std::vector<Element>& out, std::string& error) {
    out.clear();
    std::vector<std::string> open;
    bool rootSeen = false;
    int line = 1;
    std::size_t i = text.rfind("\xEF\xBB\xBF", 0) == 0 ? 3 : 0;
    // Clears the elements gathered so far and returns false, so that each check can report and
    // leave in one statement.
    const auto fail = [&](const std::string& why) {
        error = why + " on line " + std::to_string(line);
        out.clear();
        return false;
    };
    // Moves on to `to`, counting the lines passed.
    const auto advance = [&](std::size_t to) {
        // `i` moves only through here; setting it directly would put the line numbers in errors
        // out of step. Look-ahead uses separate indexes instead.
        for (; i < to && i < text.size(); ++i) {
            line += text[i] == '\n' ? 1 : 0;
        }
    };
    const auto skipSpace = [&] {
        while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])) != 0) {
            advance(i + 1);
        }
    };
    for (;;) {
        skipSpace();
        if (i >= text.size()) {
            break;
        }
        if (text[i] != '<') {
            return fail("text outside the elements");
        }
        if (text.compare(i, 2, "<?") == 0) {
            const std::size_t end = text.find("?>", i);
            if (end == std::string::npos || rootSeen) {
                return fail(rootSeen ? "a declaration after the root" : "an unclosed declaration");
            }
            advance(end + 2);
            continue;
        }
        // Must be tested before the plain "<!" below, which would refuse comments too.
        if (text.compare(i, 4, "<!--") == 0) {
            // The search starts behind the opening marks, so "<!-->" does not count as closed by
            // its own dashes.
            const std::size_t end = text.find("-->", i + 4);
            if (end == std::string::npos) {
                return fail("an unclosed comment");
            }
            advance(end + 3);
            continue;
        }
        if (text.compare(i, 2, "<!") == 0) {
            return fail("a DOCTYPE or CDATA section, which fonts do not have");
        }
        if (text.compare(i, 2, "</") == 0) {
            std::size_t j = i + 2;
            while (j < text.size() && nameChar(text[j])) {
                ++j;
            }
            const std::string name = text.substr(i + 2, j - i - 2);
            while (j < text.size() && std::isspace(static_cast<unsigned char>(text[j])) != 0) {
                ++j;
            }
            if (j >= text.size() || text[j] != '>') {
                return fail("a broken closing tag");
            }
            // Only the innermost open element may close, which refuses overlapping tags such as
            // <chars><char></chars>.
            if (open.empty() || open.back() != name) {
                return fail("</" + name + "> closes " +
                            (open.empty() ? std::string("nothing") : "<" + open.back() + ">"));
            }
            open.pop_back();
            advance(j + 1);
            continue;
        }
        // A start tag.
        Element e;
        // Taken before the tag is passed, since its attributes may run over several lines.
        e.line = line;
        std::size_t j = i + 1;
        while (j < text.size() && nameChar(text[j])) {
            ++j;
        }
        e.name = text.substr(i + 1, j - i - 1);
        if (e.name.empty()) {
            return fail("a tag without a name");
        }
        advance(j);
        bool closed = false;
        for (;;) {
            skipSpace();
            if (i >= text.size()) {
                return fail("<" + e.name + "> is cut off");
            }
            if (text[i] == '>') {
                advance(i + 1);
                break;
            }
            if (text.compare(i, 2, "/>") == 0) {
                advance(i + 2);
                closed = true;
                break;
            }
            std::size_t k = i;
            while (k < text.size() && nameChar(text[k])) {
                ++k;
            }
            const std::string key = text.substr(i, k - i);
            if (key.empty()) {
                return fail("a stray character in <" + e.name + ">");
            }
            advance(k);
            skipSpace();
            if (i >= text.size() || text[i] != '=') {
                return fail("attribute " + key + " of <" + e.name + "> has no value");
            }
            advance(i + 1);
            skipSpace();
            if (i >= text.size() || (text[i] != '"' && text[i] != '\'')) {
                return fail("attribute " + key + " of <" + e.name + "> is not quoted");
            }
            // Looks for the same quote that opened the value, so 'a"b' may hold the other kind.
            const std::size_t end = text.find(text[i], i + 1);
            if (end == std::string::npos) {
                return fail("attribute " + key + " of <" + e.name + "> is not closed");
            }
            const std::string raw = text.substr(i + 1, end - i - 1);
            std::string value;
            // The '<' is looked for in the raw text, so one written as "&lt;" is allowed.
            if (raw.find('<') != std::string::npos || !decode(raw, value)) {
                return fail("attribute " + key + " of <" + e.name +
                            "> holds a '<' or an unknown entity");
            }
            // emplace leaves an existing key alone and reports it, which is how a repeated
            // attribute is found.
            if (!e.attributes.emplace(key, std::move(value)).second) {
                return fail("attribute " + key + " of <" + e.name + "> is given twice");
            }
            advance(end + 1);
        }
        // An empty stack means the element stands at the top level. A self-closing <font/> counts
        // as the root as well, so rootSeen is needed beside the stack.
        if (open.empty()) {
            if (rootSeen || e.name != "font") {
                return fail(rootSeen ? "a second root element"
                                     : "the root is <" + e.name + ">, not <font>");
            }
            rootSeen = true;
        }
        const auto known = parents().find(e.name);
        const std::string parent = open.empty() ? std::string() : open.back();
        // The direct parent counts: a <char> inside an unknown element fails even when that
        // element lies in <chars>.
        if (known != parents().end() && known->second != parent) {
            return fail("<" + e.name + "> inside " +
                        (parent.empty() ? "nothing" : "<" + parent + ">"));
        }
        if (!closed) {
            // With 16 elements open, another that opens fails, while a self-closing one passes
            // because it never joins the stack.
            if (open.size() >= kMaxDepth) {
                return fail("elements nested too deep");
            }
            open.push_back(e.name);
        }
        // Elements are stored at their start tags, so a parent comes before its children; unknown
        // ones are listed too. The move must follow the push above, which still reads e.name.
        out.push_back(std::move(e));
    }
    if (!open.empty()) {
        return fail("<" + open.back() + "> is never closed");
    }
    // Reached with an empty text, or one holding only a declaration and comments.
    if (!rootSeen) {
        return fail("no <font> element");
    }
    return true;
}

}  // namespace pf
