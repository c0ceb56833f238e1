/*
 * Checks that a store kept in a JSON file survives reopening, and that neither a damaged file nor
 * a failed or interrupted save costs the player data. Most tests put the folder into some state,
 * open a store on it, and then look at the store, the log and the files on disk. Stores are often
 * closed by a scope or opened afresh, so that the values checked come from the disk and not from
 * memory. The code needs Linux: it forks, kills and sets file attributes.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/LocalStore.h"
#include "engine/Log.h"

#include "../support/FolderAndLog.h"

namespace pf {
namespace {

namespace fs = std::filesystem;

class LocalStoreTest : public test::FolderAndLog {
  protected:
    LocalStoreTest() : FolderAndLog("pf-store") {}
    // Goes round the store to plant a file exactly as given, damaged or not.
    void writeRaw(const std::string& text) {
        std::ofstream(dir / "save.json", std::ios::binary) << text;
    }
    // A file that cannot be opened reads as an empty string, so comparing with known text also
    // shows that the file is there.
    static std::string contents(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), {});
    }
};

TEST_F(LocalStoreTest, KeepsNumbersTextsBooleansAndNestedMapsAcrossReopening) {
    {
        LocalStore store(dir, "save");
        store.set("balance", 1234);
        store.set("name", "Trundi");
        store.set("muteSounds", true);
        // The JSON library reads a list of key and value pairs as an object, so this is a map from
        // a day to a map with a count.
        store.set("daily", {{"2026-12-22", {{"count", 5}}}});
        ASSERT_TRUE(store.flush());
    }
    LocalStore again(dir, "save");
    EXPECT_EQ(again.get("balance"), 1234);
    EXPECT_EQ(again.get("name"), "Trundi");
    EXPECT_EQ(again.get("muteSounds"), true);
    EXPECT_EQ(again.get("daily")["2026-12-22"]["count"], 5);
    EXPECT_TRUE(again.get("missing").is_null());
    EXPECT_TRUE(again.setAside().empty());
    EXPECT_FALSE(fs::exists(dir / "save.json.tmp"));
}

TEST_F(LocalStoreTest, ADamagedFileIsSetAsideLoggedAndNeverOverwritten) {
    struct Case {
        const char* content;
        const char* why;
    };
    const Case cases[] = {
        {"{\"balance\": 12", "does not parse"},
        {"[1, 2, 3]", "does not hold an object"},
        {"", "does not parse"},
    };
    int round = 0;
    for (const Case& c : cases) {
        ++round;
        writeRaw(c.content);
        logged.clear();
        // Opening is what sets the file aside: the store starts empty, and the old bytes live on
        // under the new name.
        LocalStore store(dir, "save");
        EXPECT_TRUE(store.data().empty()) << c.content;
        ASSERT_FALSE(store.setAside().empty()) << c.content;
        EXPECT_NE(logged.find(c.why), std::string::npos) << logged;
        std::ifstream in(store.setAside(), std::ios::binary);
        const std::string kept((std::istreambuf_iterator<char>(in)), {});
        EXPECT_EQ(kept, c.content);
        // Each damaged file keeps its own name.
        const std::string expected =
            round == 1 ? "save.json.damaged" : "save.json.damaged-" + std::to_string(round);
        EXPECT_EQ(store.setAside().filename().string(), expected);
    }
}

TEST_F(LocalStoreTest, AFlushKilledAtAnyMomentLeavesTheOldOrTheNewStore) {
    // Each generation n stores a padding of a length that depends on n: a torn or mixed
    // file either fails to parse or fails the check.
    auto padFor = [](long long n) {
        // Lengths run from 2000 to 2996 and neighbouring generations always differ: n = 996 gives
        // 2996 and n = 997 gives 2000.
        return std::string(2000 + static_cast<std::size_t>(n % 997), 'x');
    };
    {
        LocalStore first(dir, "save");
        first.set("n", 0);
        first.set("pad", padFor(0));
        ASSERT_TRUE(first.flush());
    }
    long long lastSeen = 0;
    // The wait before the kill differs between attempts, from 500 to 4473 microseconds, so that
    // the kill falls at different moments of a flush.
    for (int attempt = 0; attempt < 40; ++attempt) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            Log::setSink([](LogLevel, const std::string&) {});
            LocalStore store(dir, "save");
            // The loop has no end, so the child never runs on into the parent's checks; only the
            // kill stops it. It continues from the generation on disk, which keeps `n` rising
            // across attempts.
            for (long long n = store.get("n").get<long long>() + 1;; ++n) {
                store.set("n", n);
                store.set("pad", padFor(n));
                store.flush();
            }
        }
        ::usleep(static_cast<useconds_t>(500 + attempt * 137 % 4000));
        ::kill(child, SIGKILL);
        // Waiting for the child makes sure it has gone before the folder is opened again, so no
        // write is still under way during the checks.
        int status = 0;
        ::waitpid(child, &status, 0);

        logged.clear();
        LocalStore after(dir, "save");
        ASSERT_TRUE(after.setAside().empty()) << "attempt " << attempt << ": " << logged;
        const long long n = after.get("n").get<long long>();
        // Equal is allowed, as the child may die before it finishes a flush. A smaller number
        // would mean that a completed save was lost.
        EXPECT_GE(n, lastSeen);
        EXPECT_EQ(after.get("pad").get<std::string>(), padFor(n)) << "attempt " << attempt;
        lastSeen = n;
    }
    // Without this, children killed too early each time would let every check above pass on
    // generation 0.
    EXPECT_GT(lastSeen, 0) << "the child never completed a flush";
}

TEST_F(LocalStoreTest, AFlushThatCannotWriteFailsAndKeepsTheOldFile) {
    {
        LocalStore store(dir, "save");
        store.set("balance", 5);
        ASSERT_TRUE(store.flush());
    }
    LocalStore store(dir, "save");
    store.set("balance", 6);
    // A link to a folder that does not exist where the temporary file would go makes the
    // write impossible.
    fs::create_symlink(dir / "missing" / "save.json.tmp", dir / "save.json.tmp");
    EXPECT_FALSE(store.flush());
    EXPECT_NE(logged.find("not saved"), std::string::npos);
    // Removes the link itself, not what it points to.
    fs::remove(dir / "save.json.tmp");
    // The value of the last flush that succeeded; the 6 lived only in memory.
    EXPECT_EQ(LocalStore(dir, "save").get("balance"), 5);
}

TEST_F(LocalStoreTest, AFolderWhereSavesAreWrittenFirstIsSetAsideOnce) {
    fs::create_directory(dir / "save.json.tmp");
    std::ofstream(dir / "save.json.tmp" / "notes.txt") << "kept";
    {
        LocalStore store(dir, "save");
        store.set("balance", 7);
        ASSERT_TRUE(store.flush()) << logged;
        // The second save finds the way clear, so it has nothing left to set aside.
        store.set("balance", 8);
        ASSERT_TRUE(store.flush()) << logged;
    }
    EXPECT_NE(logged.find("set aside as " + (dir / "save.json.tmp.damaged").string()),
              std::string::npos)
        << logged;
    EXPECT_EQ(contents(dir / "save.json.tmp.damaged" / "notes.txt"), "kept");
    EXPECT_FALSE(fs::exists(dir / "save.json.tmp"));
    EXPECT_EQ(LocalStore(dir, "save").get("balance"), 8);
}

TEST_F(LocalStoreTest, AFileNestedDeeperThanTheLimitIsDamaged) {
    // A map holding lists to `depth` levels in all.
    auto nested = [](int depth) {
        // The map itself is the first level, so depth 64 takes 63 lists, the deepest that is still
        // accepted.
        const auto lists = static_cast<std::size_t>(depth - 1);
        return "{\"later\": " + std::string(lists, '[') + std::string(lists, ']') + "}";
    };
    struct Case {
        int depth;
        bool kept;
    };
    for (const Case c : {Case{64, true}, Case{65, false}, Case{100000, false}}) {
        SCOPED_TRACE(c.depth);
        // Starts each case without files from the one before, such as a save or a damaged file.
        fs::remove_all(dir);
        fs::create_directories(dir);
        writeRaw(nested(c.depth));
        logged.clear();
        LocalStore store(dir, "save");
        EXPECT_EQ(store.has("later"), c.kept);
        EXPECT_EQ(store.setAside().empty(), c.kept);
        EXPECT_EQ(logged.find("is damaged (it nests deeper than 64 levels)") != std::string::npos,
                  !c.kept)
            << logged;
        // After damage the store is still usable: the file's name is free again, so a new save
        // takes its place.
        store.set("balance", 5);
        ASSERT_TRUE(store.flush());
        EXPECT_EQ(LocalStore(dir, "save").get("balance"), 5);
    }
}

TEST_F(LocalStoreTest, AnUnusableFileThatCannotBeSetAsideIsNeverWrittenOver) {
    // A folder so deep that "save.json.tmp" still makes a path the system takes, but
    // "save.json.damaged" (and "save.json.unsaved") no longer does: the rename aside fails
    // while a save over the file itself would succeed.
    constexpr std::size_t kPathMax = 4095;  // PATH_MAX less its terminating NUL
    // 4095 - 4 = 4091. With ".tmp" the path is just 4095 long, while ".damaged" and ".unsaved"
    // would make it 4099.
    const std::size_t fileLength = kPathMax - std::string(".tmp").size();
    fs::path deep = dir;
    while (deep.string().size() + 1 + std::string("save.json").size() < fileLength) {
        // What the next folder name may use: the target length less the path so far, the file's
        // name and the two separators around the new folder. Names are capped at 200, as file
        // systems limit a single name too, commonly to 255 bytes.
        const std::size_t left =
            fileLength - deep.string().size() - 1 - std::string("save.json").size() - 1;
        deep /= std::string(std::min<std::size_t>(left, 200), 'd');
    }
    ASSERT_EQ((deep / "save.json").string().size(), fileLength);
    fs::create_directories(deep);
    const std::string damaged = "{\"balance\": 3890, \"skins\": {";
    std::ofstream(deep / "save.json", std::ios::binary) << damaged;

    LocalStore store(deep, "save");
    EXPECT_TRUE(store.setAside().empty());
    EXPECT_NE(logged.find("could not be set aside"), std::string::npos) << logged;
    EXPECT_NE(logged.find("it is left untouched"), std::string::npos) << logged;
    store.set("balance", 0);
    // Failing is the right result here: with no other place to save to, success would mean that
    // the damaged file had been overwritten.
    EXPECT_FALSE(store.flush());
    EXPECT_EQ(contents(deep / "save.json"), damaged);
}

/// Sets or clears the immutable attribute, which keeps even root from renaming `p`; false
/// where the file system or the process's rights do not allow it.
bool setImmutable(const fs::path& p, bool on) {
    // Reading rights are enough to open a folder as well as a file, and the attribute calls need
    // only the descriptor.
    const int fd = ::open(p.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    // The present flags are read first and just one bit is changed, so the other attributes stay
    // as they were.
    int flags = 0;
    bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (ok) {
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        ok = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return ok;
}

TEST_F(LocalStoreTest, SavesGoBesideAFileThatCannotBeMovedAndReturnOnceItIsSetAside) {
    // A folder where the file belongs, made immutable so that it cannot be set aside.
    const fs::path blocker = dir / "save.json";
    fs::create_directory(blocker);
    std::ofstream(blocker / "notes.txt") << "3890";
    // Needs a file system with this attribute and a process allowed to set it, so the test is
    // skipped elsewhere rather than failed.
    if (!setImmutable(blocker, true)) {
        GTEST_SKIP() << "the file system or this process cannot make a folder immutable";
    }
    // Clears the attribute even when an ASSERT leaves the test early; an immutable folder could
    // not be deleted afterwards. Clearing it a second time after the test has done so changes
    // nothing.
    struct Unblock {
        fs::path p;
        ~Unblock() { setImmutable(p, false); }
    } unblock{blocker};

    {
        LocalStore store(dir, "save");
        // With the proper name blocked, the store chooses the side file as soon as it opens,
        // before anything is saved.
        EXPECT_EQ(store.savesTo(), dir / "save.json.unsaved");
        EXPECT_NE(logged.find("cannot be read (it is a folder) and could not be set aside"),
                  std::string::npos)
            << logged;
        store.set("balance", 120);
        ASSERT_TRUE(store.flush());
        EXPECT_NE(logged.find("saved to " + (dir / "save.json.unsaved").string()),
                  std::string::npos)
            << logged;
    }
    {
        // The next start still finds the folder: it goes on from the side save.
        LocalStore store(dir, "save");
        EXPECT_EQ(store.get("balance"), 120);
        store.set("balance", 150);
        ASSERT_TRUE(store.flush());
    }
    EXPECT_EQ(contents(blocker / "notes.txt"), "3890");

    // Once the folder can be moved, it is set aside and the side save becomes the file.
    ASSERT_TRUE(setImmutable(blocker, false));
    {
        // This opening does three things: it moves the folder aside, takes its values from the
        // side save, and puts that save where the file belongs, all without a flush.
        LocalStore store(dir, "save");
        EXPECT_EQ(store.setAside(), dir / "save.json.damaged");
        EXPECT_EQ(store.get("balance"), 150);
        EXPECT_EQ(store.savesTo(), dir / "save.json");
    }
    EXPECT_FALSE(fs::exists(dir / "save.json.unsaved"));
    // The side save is gone by now, so 150 can only come from "save.json".
    EXPECT_EQ(LocalStore(dir, "save").get("balance"), 150);
    EXPECT_EQ(contents(dir / "save.json.damaged" / "notes.txt"), "3890");
}

}  // namespace
}  // namespace pf
