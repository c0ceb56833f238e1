#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>

namespace pf {

/// A named persistent store of numbers, texts, booleans and nested maps: one JSON object
/// kept in DIR/NAME.json.
///
/// flush() writes a temporary file, syncs it, renames it over the old file and syncs the
/// folder, so after a crash at any point the file holds either the old or the new store.
/// A file that does not parse (or holds something other than an object) is renamed aside
/// to NAME.json.damaged[-N], logged, and the store starts empty: the damaged data stays on
/// disk for inspection instead of being overwritten.
class LocalStore {
  public:
    LocalStore(std::filesystem::path dir, std::string name);

    /// The folder SDL gives this app for its data; empty when SDL cannot provide one.
    static std::filesystem::path defaultDir();

    [[nodiscard]] const std::string& name() const { return name_; }
    [[nodiscard]] const std::filesystem::path& file() const { return file_; }
    /// Where a damaged file was moved at load; empty when the load was clean.
    [[nodiscard]] const std::filesystem::path& setAside() const { return setAside_; }

    [[nodiscard]] bool has(const std::string& key) const { return data_.contains(key); }
    /// The stored value, or null when absent.
    [[nodiscard]] const nlohmann::json& get(const std::string& key) const;
    void set(const std::string& key, nlohmann::json value) { data_[key] = std::move(value); }
    void remove(const std::string& key) { data_.erase(key); }
    void clear() { data_ = nlohmann::json::object(); }
    [[nodiscard]] const nlohmann::json& data() const { return data_; }

    /// Writes the store to disk. False (with a log line) when any step fails; the file on
    /// disk is then the previous one.
    bool flush();

  private:
    void load();
    void setDamagedAside(const std::string& reason);

    std::filesystem::path dir_;
    std::string name_;
    std::filesystem::path file_;
    std::filesystem::path setAside_;
    nlohmann::json data_ = nlohmann::json::object();
};

}  // namespace pf
