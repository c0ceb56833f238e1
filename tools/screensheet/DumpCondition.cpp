/*
 * Turns a condition's text into a list of tests and checks them against a JSON dump. parse()
 * splits the text at each '|' and rejects the whole condition if one part is malformed. holds()
 * then stops at the first test that passes, while found() reports on every test; both look values
 * up through at().
 */
#include "DumpCondition.h"

#include <array>

namespace screensheet {
namespace {

/// VALUE as JSON when it reads as a number, true, false or null; otherwise as a string.
nlohmann::json literal(const std::string& value) {
    // The false turns exceptions off, so text that is not JSON comes back as discarded. Quoted
    // strings, arrays and objects do parse, but still end up as the raw text, quotes included.
    const nlohmann::json parsed = nlohmann::json::parse(value, nullptr, false);
    if (!parsed.is_discarded() && (parsed.is_number() || parsed.is_boolean() || parsed.is_null())) {
        return parsed;
    }
    return value;
}

// Numbers compare as doubles, so 3 equals 3.0, but the number 3 does not equal the string "3".
bool equal(const nlohmann::json& a, const nlohmann::json& b) {
    if (a.is_number() && b.is_number()) {
        return a.get<double>() == b.get<double>();
    }
    return a == b;
}

}  // namespace

std::optional<DumpCondition> DumpCondition::parse(const std::string& text, std::string& error) {
    DumpCondition condition;
    condition._text = text;
    std::size_t start = 0;
    // With <= an empty text or a trailing '|' still yields one empty part, which is rejected
    // below. After the last part start is size() + 1, which ends the loop.
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('|', start), text.size());
        const std::string part = text.substr(start, end - start);
        start = end + 1;
        // Two-character operators first, so ">=" is not read as ">".
        static constexpr std::array<const char*, 7> kOps{"==", "!=", ">=", "<=", ">", "<", "~"};
        std::size_t at = std::string::npos;
        std::string op;
        for (const char* candidate : kOps) {
            const std::size_t found = part.find(candidate);
            // The leftmost operator wins, so /a==x>y splits at ==. On a tie the earlier entry of
            // kOps stays: in /a>=3 both >= and > are found at 2, and >= is kept.
            if (found != std::string::npos && (found < at || at == std::string::npos)) {
                at = found;
                op = candidate;
            }
        }
        if (at == std::string::npos || at == 0 || part[0] != '/') {
            error = "'" + part + "' is not POINTER OP VALUE (OP one of == != >= <= > < ~)";
            return std::nullopt;
        }
        Test test;
        std::string pointer = part.substr(0, at);
        // The check above guarantees at least the leading '/', so back() has a character to read.
        if (pointer.back() == '#') {
            test.size = true;
            pointer.pop_back();
        }
        try {
            test.pointer = nlohmann::json::json_pointer(pointer);
        } catch (const nlohmann::json::exception& e) {
            error = "'" + pointer + "' is not a JSON pointer: " + e.what();
            return std::nullopt;
        }
        test.op = op;
        test.value = part.substr(at + op.size());
        condition._alternatives.push_back(std::move(test));
    }
    return condition;
}

// Nullopt means either that the pointer leads nowhere or that a size was asked of a number,
// boolean or null.
std::optional<nlohmann::json> DumpCondition::at(const Test& test, const nlohmann::json& dump) {
    if (!dump.contains(test.pointer)) {
        return std::nullopt;
    }
    const nlohmann::json& node = dump.at(test.pointer);
    if (!test.size) {
        return node;
    }
    if (node.is_string()) {
        return node.get<std::string>().size();
    }
    if (node.is_array() || node.is_object()) {
        return node.size();
    }
    return std::nullopt;
}

bool DumpCondition::holds(const Test& test, const nlohmann::json& dump) {
    const std::optional<nlohmann::json> node = at(test, dump);
    if (!node) {
        // A missing value fails every operator, != included: /a!=3 does not hold for a dump
        // without /a.
        return false;
    }
    const nlohmann::json value = literal(test.value);
    if (test.op == "==") {
        return equal(*node, value);
    }
    if (test.op == "!=") {
        return !equal(*node, value);
    }
    if (test.op == "~") {
        if (node->is_array()) {
            for (const nlohmann::json& item : *node) {
                // The raw text is tried as well, so ~3 matches both the number 3 and the string
                // "3" in an array.
                if (equal(item, value) || (item.is_string() && item == test.value)) {
                    return true;
                }
            }
            return false;
        }
        return node->is_string() && node->get<std::string>().find(test.value) != std::string::npos;
    }
    if (!node->is_number() || !value.is_number()) {
        return false;
    }
    const double a = node->get<double>();
    const double b = value.get<double>();
    if (test.op == ">=") {
        return a >= b;
    }
    if (test.op == "<=") {
        return a <= b;
    }
    if (test.op == ">") {
        return a > b;
    }
    // parse() admits only the seven operators, so just < is left here.
    return a < b;
}

bool DumpCondition::holds(const nlohmann::json& dump) const {
    for (const Test& test : _alternatives) {
        if (holds(test, dump)) {
            return true;
        }
    }
    return false;
}

std::string DumpCondition::found(const nlohmann::json& dump) const {
    std::string out;
    for (const Test& test : _alternatives) {
        if (!out.empty()) {
            out += ", ";
        }
        const std::optional<nlohmann::json> node = at(test, dump);
        // dump() keeps the quotes of strings, so the message tells "3" from 3.
        out += test.pointer.to_string() + (test.size ? "#" : "") + " is " +
               (node ? node->dump() : std::string("missing"));
    }
    return out;
}

}  // namespace screensheet
