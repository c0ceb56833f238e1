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
///
/// A file that cannot be used is renamed aside to NAME.json.damaged[-N], logged, and the
/// store starts empty: the data stays on disk for inspection instead of being overwritten.
/// That is a file that does not parse, holds something other than an object or nests deeper
/// than JsonLimits::kMaxDepth, and also one that is there but cannot be read (an open or
/// read error, a folder or FIFO in its place, a link to a device, more than
/// JsonLimits::kMaxFileBytes). When it cannot be renamed either, it is left as it is and
/// the store lives in NAME.json.unsaved instead: loaded from there when that file holds a
/// store, and flushed there, so the unusable file is never written over. Once the unusable
/// file can be set aside, NAME.json.unsaved is loaded and becomes NAME.json again.
class LocalStore {
  public:
    LocalStore(std::filesystem::path dir, std::string name);

    /// The folder SDL gives this app for its data; empty when SDL cannot provide one.
    static std::filesystem::path defaultDir();

    [[nodiscard]] const std::string& name() const { return _name; }
    [[nodiscard]] const std::filesystem::path& file() const { return _file; }
    /// Where a damaged file was moved at load; empty when the load was clean.
    [[nodiscard]] const std::filesystem::path& setAside() const { return _setAside; }
    /// Where flush() writes: file(), or NAME.json.unsaved while file() is unusable and could
    /// not be set aside.
    [[nodiscard]] const std::filesystem::path& savesTo() const {
        return _sideFile.empty() ? _file : _sideFile;
    }

    [[nodiscard]] bool has(const std::string& key) const { return _data.contains(key); }
    /// The stored value, or null when absent.
    [[nodiscard]] const nlohmann::json& get(const std::string& key) const;
    void set(const std::string& key, nlohmann::json value) { _data[key] = std::move(value); }
    void remove(const std::string& key) { _data.erase(key); }
    void clear() { _data = nlohmann::json::object(); }
    [[nodiscard]] const nlohmann::json& data() const { return _data; }

    /// Writes the store to disk. False (with a log line) when any step fails; the file on
    /// disk is then the previous one.
    bool flush();

  private:
    void load();
    /// `problem` completes "Local store "NAME" ...": "is damaged (it does not parse)".
    void setDamagedAside(const std::string& problem);
    /// Fills the store from the side save `side` when that holds one; a damaged one is set
    /// aside in turn. False when there is none to take.
    bool takeSideFile(const std::filesystem::path& side);

    std::filesystem::path _dir;
    std::string _name;
    std::filesystem::path _file;
    std::filesystem::path _setAside;
    std::filesystem::path _sideFile;  ///< empty while _file is the store's home
    bool _sideSaveLogged = false;
    nlohmann::json _data = nlohmann::json::object();
};

}  // namespace pf
