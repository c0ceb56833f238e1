/*
 * Fuzz entry points, each feeding one raw input to a parser or loader of the game. Some only
 * require that the code survives the input; the store, script and saved game targets also write
 * out what was read, read it again and abort if the two differ. Rejected input is a normal outcome
 * and returns 0.
 */
#include "FuzzTargets.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/AtlasDescription.h"
#include "engine/CommandLine.h"
#include "engine/Font.h"
#include "engine/LocalStore.h"
#include "engine/Log.h"
#include "engine/ScriptEvent.h"
#include "progress/UserDataManager.h"

namespace pf::fuzz {

namespace {

// The size is passed on, so zero bytes inside the input are kept and do not end the string.
std::string text(const std::uint8_t* data, std::size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

/// Log lines go nowhere: a fuzzer runs millions of inputs.
void quiet() {
    // The static's initializer runs once per process, so later calls cost almost nothing.
    static const bool once = [] {
        Log::setSink([](LogLevel, const std::string&) {});
        return true;
    }();
    (void)once;
}

// Aborting is what makes a broken promise visible to the fuzzer, which records the input as a
// crash.
void fail(const char* why) {
    std::fprintf(stderr, "fuzz target broke its promise: %s\n", why);
    std::abort();
}

}  // namespace

int localStore(const std::uint8_t* data, std::size_t size) {
    quiet();
    namespace fs = std::filesystem;
    // The process id keeps parallel fuzzers out of each other's directory. It is wiped for each
    // input, so no file from an earlier one can be loaded.
    static const fs::path dir =
        fs::temp_directory_path() / ("pinkflight-fuzz-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    {
        // The inner block closes the stream, so the bytes are in the file before the store opens
        // it.
        std::ofstream out(dir / "QF.json", std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    LocalStore store(dir, "QF");
    store.set("muteSounds", true);
    if (!store.flush()) {
        fail("a loaded store could not be saved");
    }
    const LocalStore again(dir, "QF");
    if (again.data() != store.data()) {
        fail("a saved store did not load back the same");
    }
    return 0;
}

int atlas(const std::uint8_t* data, std::size_t size) {
    quiet();
    AtlasDescription d;
    std::string error;
    // The page check and the entries are only tried on a description that parsed.
    if (d.parse(text(data, size), error)) {
        d.checkPage(64, 64);
        (void)d.entries();
    }
    return 0;
}

int bmfont(const std::uint8_t* data, std::size_t size) {
    quiet();
    Font font;
    std::string error;
    (void)font.parse(text(data, size), error);
    return 0;
}

// Compares formatted lines, not events: the text made from the first parse must parse into as many
// events and format to the same text again. The count is checked first, which keeps the index into
// the second list in range.
int script(const std::uint8_t* data, std::size_t size) {
    quiet();
    std::vector<ScriptEvent> events;
    std::string error;
    if (!ScriptEvent::parseAll(text(data, size), events, error)) {
        return 0;
    }
    std::string again;
    for (const ScriptEvent& e : events) {
        again += e.format() + "\n";
    }
    std::vector<ScriptEvent> reparsed;
    if (!ScriptEvent::parseAll(again, reparsed, error) || reparsed.size() != events.size()) {
        fail("a script's own lines did not parse back");
    }
    for (std::size_t i = 0; i < events.size(); ++i) {
        if (reparsed[i].format() != events[i].format()) {
            fail("a script's line changed on the way back");
        }
    }
    return 0;
}

int commandLine(const std::uint8_t* data, std::size_t size) {
    quiet();
    std::vector<std::string> args;
    std::string current;
    // Zero bytes separate arguments, so "a", 0, "b" gives two. Empty input still gives one empty
    // argument.
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            args.push_back(current);
            current.clear();
        } else {
            current += static_cast<char>(data[i]);
        }
    }
    args.push_back(current);
    std::string error;
    (void)CommandLine::parse(args, error);
    return 0;
}

int savedGame(const std::uint8_t* data, std::size_t size) {
    quiet();
    namespace fs = std::filesystem;
    static const fs::path dir =
        fs::temp_directory_path() / ("pinkflight-fuzz-doc-" + std::to_string(::getpid()));
    const auto load = [](const std::string& contents) {
        // The record is a singleton, so it is dropped before each load; otherwise the second load
        // could inherit values from the first and hide a loss.
        UserDataManager::resetInstance();
        UserDataManager& record = UserDataManager::getInstance();
        record.setStoreDir(dir);
        record.loadFromDocument(contents);
        nlohmann::json out = record.toJson();
        // "" stands for the first entry of each catalogue, as every reader takes it.
        for (const auto& [key, first] :
             {std::pair{"selectedSkin", "character_normal"}, std::pair{"selectedBg", "bg_normal"},
              std::pair{"selectedMusicId", "rosmelt"}}) {
            // A missing key counts as empty too. Both loads are normalized alike, so "" in one and
            // "character_normal" in the other compare equal.
            if (out.value(key, std::string()).empty()) {
                out[key] = first;
            }
        }
        return out;
    };
    const nlohmann::json once = load(text(data, size));
    const nlohmann::json twice = load(once.dump());
    UserDataManager::resetInstance();
    if (twice != once) {
        fail("a record did not read back the same from its own document");
    }
    return 0;
}

}  // namespace pf::fuzz
