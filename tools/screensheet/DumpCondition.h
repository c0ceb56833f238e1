#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace screensheet {

/// A test on a --dump file of the game: "POINTER OP VALUE" written without spaces, where
/// POINTER is a JSON pointer (/stateData/phase), optionally followed by # for the size of
/// the array, object or string there, and OP is one of == != >= <= > < or ~ (the array holds
/// VALUE, or the string contains it). Alternatives are joined with |: the condition holds
/// when one of them does. The pointer's own escapes (~0, ~1) cannot be written: the game's
/// dumps have no key with / or ~ in it.
class DumpCondition {
  public:
    /// Nullopt, with the reason in `error`, when the text is not a condition.
    static std::optional<DumpCondition> parse(const std::string& text, std::string& error);

    [[nodiscard]] bool holds(const nlohmann::json& dump) const;
    /// What the dump holds at each pointer, for a message saying why the test failed.
    [[nodiscard]] std::string found(const nlohmann::json& dump) const;
    [[nodiscard]] const std::string& text() const { return _text; }

  private:
    struct Test {
        nlohmann::json::json_pointer pointer;
        bool size = false;
        std::string op;
        std::string value;
    };

    [[nodiscard]] static bool holds(const Test& test, const nlohmann::json& dump);
    [[nodiscard]] static std::optional<nlohmann::json> at(const Test& test,
                                                          const nlohmann::json& dump);

    std::string _text;
    std::vector<Test> _alternatives;
};

}  // namespace screensheet
