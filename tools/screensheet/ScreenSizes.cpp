/*
 * Reads a JSON list of screen sizes and checks it entry by entry. A file that fails as a whole
 * ends the read with one problem, while a bad entry adds its own problem and is skipped, so the
 * result keeps the good entries in file order.
 */
#include "ScreenSizes.h"

#include <fstream>
#include <nlohmann/json.hpp>

namespace screensheet {

std::vector<ScreenSize> ScreenSizes::read(const std::filesystem::path& path,
                                          std::vector<std::string>& problems) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        problems.push_back("cannot read " + path.string());
        return {};
    }
    // With exceptions off, a syntax error yields a discarded value, tested first below.
    const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("screens") ||
        !doc["screens"].is_array()) {
        problems.push_back(path.string() + " is not JSON with a \"screens\" list");
        return {};
    }
    std::vector<ScreenSize> sizes;
    int index = 0;
    for (const nlohmann::json& entry : doc["screens"]) {
        // The index is zero-based and counts skipped entries too, so it matches the position in
        // the file.
        const std::string where = path.string() + ": screen " + std::to_string(index++);
        if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string() ||
            entry["name"].get<std::string>().empty()) {
            problems.push_back(where + " has no name");
            continue;
        }
        ScreenSize size{entry["name"].get<std::string>()};
        // Writes `out` only on success. A float such as 800.0 is refused, and the range is checked
        // as long long, so 5000000000 is rejected before the cast to int could change it.
        auto side = [&](const char* key, int& out) {
            if (!entry.contains(key) || !entry[key].is_number_integer()) {
                return false;
            }
            const auto v = entry[key].get<long long>();
            if (v < 1 || v > 16384) {
                return false;
            }
            out = static_cast<int>(v);
            return true;
        };
        if (!side("w", size.width) || !side("h", size.height)) {
            problems.push_back(where + " (" + size.name + ") has no whole w and h in 1..16384");
            continue;
        }
        // A tab or newline in a name would break the one-line-per-size listing.
        for (char& c : size.name) {
            if (c == '\t' || c == '\n' || c == '\r') {
                c = ' ';
            }
        }
        sizes.push_back(size);
    }
    return sizes;
}

}  // namespace screensheet
