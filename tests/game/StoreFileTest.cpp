/*
 * Puts something at the store file's path before the game starts, then checks how the game starts
 * and what became of it. Each test hands startWith a callback that makes the file, folder, link or
 * FIFO, and reads the loaded state from the dump. Where the store is refused, the test then mutes
 * the sound to force a save, and looks for a fresh store at the old path and the planted thing
 * under the set-aside name. Tests that loop over cases rebuild the fixture before each start, so
 * no case sees another's files.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "GameFixture.h"
#include "engine/JsonLimits.h"

namespace pf::test {
namespace {

namespace fs = std::filesystem;

/// What the game finds where its store file belongs, and how it starts from it.
class StoreFileTest : public GameFixture {
  protected:
    // A file that is missing or cannot be opened gives an empty string, so a comparison fails
    // instead of throwing.
    static std::string contents(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // The temporary stream closes at the end of the statement, so the text is written out before
    // the caller goes on.
    static void writeText(const fs::path& p, const std::string& text) {
        std::ofstream(p, std::ios::binary) << text;
    }
    // The suffix is added after the whole name, extension included: store.json would become
    // store.json.damaged.
    fs::path asideFile() const {
        fs::path p = storeFile();
        p += ".damaged";
        return p;
    }
    /// Mutes with the sound switch: a direct write, which flushes the store at once.
    void writeSomething() {
        tapOn("soundOnBtn");
        harness->frames(2);
    }
    /// The store file as a fresh start of the game would find it.
    nlohmann::json savedStore() const {
        return nlohmann::json::parse(contents(storeFile()), nullptr, false);
    }
};

TEST_F(StoreFileTest, AStoreNestedTooDeepIsSetAsideAndTheGameStartsFromTheDefaults) {
    // The brackets balance, so the text is well-formed JSON and its depth of 100,000 is the one
    // thing wrong with it.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    struct Case {
        const char* where;
        std::string text;
    };
    // The nesting sits in a value the game reads, inside a map and under an unknown key, so the
    // limit has to hold for the whole text.
    const Case cases[] = {
        {"the balance", R"({"boobsCollected": )" + deep + "}"},
        {"a skin", R"({"boobsCollected": 3890, "skinsData": {"character_pink": )" + deep + "}}"},
        {"a key the game does not know", R"({"boobsCollected": 3890, "fromLater": )" + deep + "}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        TearDown();
        SetUp();
        startWith([&c](const fs::path& file) { writeText(file, c.text); });
        const auto d = dump();
        EXPECT_EQ(d["record"]["isLoaded"], true);
        // Two of the cases carry a readable 3890, and the balance still starts at 0: a damaged
        // store is refused whole, not salvaged in part.
        EXPECT_EQ(d["home"]["balanceText"], "0");
        EXPECT_TRUE(loggedContaining("is damaged (it nests deeper than 64 levels); set aside as"));
        writeSomething();
        EXPECT_EQ(savedStore()["muteSounds"], true);
        // EXPECT_TRUE on the comparison keeps a failure from printing some 200,000 brackets, as
        // EXPECT_EQ would.
        EXPECT_TRUE(contents(asideFile()) == c.text) << "the set-aside file changed";
    }
}

TEST_F(StoreFileTest, AStoreThatCannotBeReadIsSetAsideAndNotTakenForAFirstStart) {
    // The text around the padding adds 35 bytes, so the file is just over the limit while still
    // being valid JSON.
    const std::string oversized = R"({"boobsCollected": 3890, "pad": ")" +
                                  std::string(JsonLimits::kMaxFileBytes, 'x') + "\"}";
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> make;
        // The reason the log must give, word for word, between the brackets of its message.
        std::string why;
        /// Whether the thing set aside at `aside` is the one that was made.
        std::function<bool(const fs::path& aside)> intact;
    };
    const Case cases[] = {
        {"a folder",
         [](const fs::path& p) {
             // The note inside shows later that the folder was moved with its contents, not
             // replaced by an empty one.
             fs::create_directory(p);
             writeText(p / "notes.txt", "3890");
         },
         "it is a folder", [](const fs::path& a) { return contents(a / "notes.txt") == "3890"; }},
        {"a FIFO", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
         "it is a FIFO",
         [](const fs::path& a) { return fs::symlink_status(a).type() == fs::file_type::fifo; }},
        {"a link to a device", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); },
         "it is a character device",
         [](const fs::path& a) {
             // Both calls look at the link itself. Reading through it would never end, as
             // /dev/zero has no end of file.
             return fs::is_symlink(a) && fs::read_symlink(a) == fs::path("/dev/zero");
         }},
        {"a file over the size limit", [&oversized](const fs::path& p) { writeText(p, oversized); },
         "it holds " + std::to_string(oversized.size()) + " bytes, more than the 4194304 accepted",
         [&oversized](const fs::path& a) { return contents(a) == oversized; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        startWith(c.make);
        const auto d = dump();
        EXPECT_EQ(d["record"]["isLoaded"], true);
        EXPECT_EQ(d["home"]["balanceText"], "0");
        EXPECT_TRUE(loggedContaining("cannot be read (" + c.why + "); set aside as " +
                                     asideFile().string()));
        // The save must make an ordinary file at the old path, which works only once the folder,
        // FIFO or link is out of the way.
        writeSomething();
        EXPECT_EQ(savedStore()["muteSounds"], true);
        EXPECT_TRUE(c.intact(asideFile()));
    }
}

TEST_F(StoreFileTest, AStoreReachedThroughALinkIsRead) {
    startWith([](const fs::path& file) {
        // The link leads to a regular file here, so being a link is no reason to refuse a store;
        // what it leads to decides.
        fs::path real = file;
        real += ".real";
        writeText(real, R"({"boobsCollected": 3890})");
        fs::create_symlink(real, file);
    });
    EXPECT_EQ(dump()["home"]["balanceText"], "3890");
    // symlink_status does not follow links, so a set-aside link would be noticed even if its
    // target were gone.
    EXPECT_FALSE(fs::exists(fs::symlink_status(asideFile())));
}

TEST_F(StoreFileTest, AStoreThePlayerMayNotOpenKeepsItsOrbs) {
    if (::geteuid() == 0) {
        GTEST_SKIP() << "root opens a file whatever its permissions";
    }
    startWith([](const fs::path& file) {
        writeText(file, R"({"boobsCollected": 3890})");
        // Renaming a file needs rights on its folder, not on the file, so the game can still set
        // this one aside.
        fs::permissions(file, fs::perms::none);
    });
    EXPECT_EQ(dump()["home"]["balanceText"], "0");
    EXPECT_TRUE(loggedContaining("cannot be read (it cannot be opened: Permission denied)"));
    writeSomething();
    EXPECT_EQ(savedStore()["muteSounds"], true);
    // The set-aside file is still closed to reading; without this, contents() would return an
    // empty string.
    fs::permissions(asideFile(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(contents(asideFile()), R"({"boobsCollected": 3890})");
}

}  // namespace
}  // namespace pf::test
