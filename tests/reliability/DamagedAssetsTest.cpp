/*
 * Starts the whole game on a private copy of its assets, damaged in a different way for each case,
 * and checks that the home screen still comes up, that the damage was logged and that a run can be
 * played and left. SetUp makes the copy and sends log lines other than Info into `logged`. A test
 * changes the copy first and calls start() afterwards, because the harness and the game are built
 * on the folder there. Main is built on the harness's engine, so it is destroyed before the
 * harness, and the UserDataManager singleton is reset between two games in one process.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../support/FindShown.h"
#include "app/Main.h"
#include "engine/Harness.h"
#include "engine/Log.h"
#include "progress/UserDataManager.h"
#include "services/UnsupportedAdvertising.h"
#include "services/UnsupportedGameServices.h"

namespace pf::test {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

/// The smallest screen: the game takes the 1x artwork, and only that set is copied.
constexpr int kWidth = 480;
constexpr int kHeight = 320;

/// A copy of the generated 1x artwork, loading pictures and sounds in a folder of its own,
/// damaged by the test, and the whole game started on it.
class DamagedAssetsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        UserDataManager::resetInstance();
        // The process id and the test name keep the folders apart when several test processes run
        // at once.
        root = fs::temp_directory_path() /
               ("pf-damaged-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A folder left by an interrupted process with the same id has to go first: fs::copy
        // without an overwrite option fails on files that already exist.
        fs::remove_all(root);
        const fs::path from = PINKFLIGHT_ASSET_ROOT;
        // fs::copy creates the target folder itself but not its parents, so `assets` must exist
        // before `assets/1x` is copied.
        fs::create_directories(root / "assets");
        for (const char* dir : {"assets/1x", "assets/loading", "sounds"}) {
            fs::copy(from / dir, root / dir, fs::copy_options::recursive);
        }
        // The sink captures this fixture, so it must be replaced before the fixture dies; TearDown
        // puts `previous` back.
        previous = Log::setSink([this](LogLevel level, const std::string& line) {
            if (level != LogLevel::Info) {
                logged.push_back(line);
            }
        });
    }
    void TearDown() override {
        main.reset();
        harness.reset();
        UserDataManager::resetInstance();
        // Restored only after the game is gone, so that lines logged during its destruction still
        // go to `logged`.
        Log::setSink(previous);
        fs::remove_all(root);
    }

  public:
    // Public because the damage lambdas reach the fixture through a DamagedAssetsTest reference,
    // which gives a derived test class no access to protected members. With no match it records a
    // failure and returns an empty path; ADD_FAILURE is used since the fatal macros cannot return
    // a value.
    fs::path atlasHolding(const std::string& frame) const {
        for (const auto& entry : fs::directory_iterator(root / "assets/1x")) {
            if (entry.path().extension() == ".json") {
                std::ifstream in(entry.path());
                const json j = json::parse(in);
                if (j["frames"].contains(frame)) {
                    return entry.path();
                }
            }
        }
        ADD_FAILURE() << "no atlas holds " << frame;
        return {};
    }
    /// Rewrites the frame entry `frame` of the atlas holding it with `change`.
    void changeFrame(const std::string& frame, const std::function<void(json&)>& change) {
        const fs::path file = atlasHolding(frame);
        json j;
        {
            // The inner block closes the reader before the same file is opened for writing below.
            std::ifstream in(file);
            j = json::parse(in);
        }
        // `change` gets the entry by reference, so it can edit single fields or replace the entry
        // altogether.
        change(j["frames"][frame]);
        std::ofstream(file) << j.dump(1);
    }

  protected:
    /// Starts the game on the copy and runs until the home screen has faded in.
    void start() {
        EngineConfig config;
        config.widthPx = kWidth;
        config.heightPx = kHeight;
        harness = std::make_unique<Harness>(root, config);
        ASSERT_TRUE(harness->started());
        main =
            std::make_unique<Main>(harness->engine(), std::make_unique<UnsupportedGameServices>(),
                                   std::make_unique<UnsupportedAdvertising>(), ServiceSettings{});
        // The hook uses `main`, so no dump may be taken between resetting it and the next start().
        harness->engine().dumpExtra = [this](json& out) { main->dump(out); };
        main->start();
        harness->frames(1);
        harness->ms(400);
    }
    json dump() { return harness->dump(); }
    std::string state() { return dump()["state"]; }

    /// Centre in stage points of the first shown object called `name`; false when none.
    bool centreOf(const std::string& name, Point& at) {
        DisplayObject* o = find(harness->engine().stage(), name);
        if (o == nullptr) {
            return false;
        }
        const Rect local = o->localBounds();
        // Adding the bounds' own corner makes this right wherever the object has its origin:
        // bounds of {-20, -10, 40, 20} give {0, 0}, and {0, 0, 40, 20} give {20, 10}.
        at = o->localToGlobal({local.x + local.w / 2.0f, local.y + local.h / 2.0f});
        return true;
    }
    static DisplayObject* find(Container& c, const std::string& name) {
        return test::findShown(c, name);
    }
    /// Runs until `s` is the state, for at most `frames` frames.
    bool reach(const std::string& s, int frames) {
        // The state is read before each frame, so nothing runs if `s` is already reached; the
        // return line covers the last frame.
        for (int i = 0; i < frames && state() != s; ++i) {
            harness->frames(1);
        }
        return state() == s;
    }

    /// From the home screen: play, fly a little, pause, and go home from the pause panel.
    void playARunAndComeHome() {
        Point play;
        ASSERT_TRUE(centreOf("playBtn", play));
        harness->tap(play.x, play.y);
        ASSERT_TRUE(reach("GameplayState", 240)) << state();
        harness->ms(1500);  // the run's screen has come in
        const float w = harness->engine().stage().stageWidth();
        const float h = harness->engine().stage().stageHeight();
        harness->press(w * 0.3f, h * 0.5f);
        harness->ms(1000);
        harness->release();
        harness->ms(500);
        harness->backKey();
        harness->ms(400);
        Point home;
        ASSERT_TRUE(centreOf("gamePausedBtn1", home)) << dump()["popupsOnStage"];
        harness->tap(home.x, home.y);
        ASSERT_TRUE(reach("HomePageState", 300)) << state();
    }

    fs::path root;
    std::unique_ptr<Harness> harness;
    std::unique_ptr<Main> main;
    std::vector<std::string> logged;
    Log::Sink previous;
};

// One way to spoil the copy. `apply` gets the fixture for edits by frame name and the folder for
// edits of whole files.
struct Damage {
    const char* name;
    std::function<void(DamagedAssetsTest&, const fs::path& root)> apply;
};

TEST_F(DamagedAssetsTest, EveryDamageIsLoggedAndTheGameStillPlaysARunAndComesHome) {
    const std::vector<Damage> damages = {
        {"a missing atlas page",
         [](auto&, const fs::path& r) { fs::remove(r / "assets/1x/atlas0.png"); }},
        {"a truncated atlas page",
         [](auto&, const fs::path& r) {
             // Half the file still begins like a PNG, so the error only shows once the picture
             // data runs out.
             fs::resize_file(r / "assets/1x/atlas1.png",
                             fs::file_size(r / "assets/1x/atlas1.png") / 2);
         }},
        {"wrong types in an atlas",
         [](DamagedAssetsTest& t, const fs::path&) {
             t.changeFrame("homeBg", [](json& f) {
                 // A string and a null where numbers belong; the second change below replaces the
                 // whole entry, so even looking up its `frame` meets a number instead of an
                 // object.
                 f["frame"]["x"] = "10";
                 f["frame"]["h"] = nullptr;
             });
             t.changeFrame("battleBg", [](json& f) { f = 5; });
         }},
        {"frames outside their page",
         [](DamagedAssetsTest& t, const fs::path&) {
             // Three ways out of the page: a start beyond it, a negative width, and a width too
             // large for a 32-bit or 64-bit integer.
             t.changeFrame("homeBg", [](json& f) { f["frame"]["x"] = 100000; });
             t.changeFrame("battleBg", [](json& f) { f["frame"]["w"] = -4; });
             t.changeFrame("bg1_1", [](json& f) { f["frame"]["w"] = 1e30; });
         }},
        {"a loading picture of the wrong types",
         [](auto&, const fs::path& r) {
             std::ofstream(r / "assets/loading/LoadingMc1x.json")
                 << R"({"frames": {"bg": {"frame": {"x": null, "y": "1", "w": 480, "h": 320}}}})";
         }},
        {"broken fonts",
         [](auto&, const fs::path& r) {
             for (const auto& e : fs::directory_iterator(r / "assets/1x")) {
                 if (e.path().extension() == ".fnt") {
                     std::ofstream(e.path()) << "info face=\"x\" size=12\nchar id=65 x=1";
                 }
             }
         }},
        {"a font of overflowing figures",
         [](auto&, const fs::path& r) {
             // Appending keeps the font's own lines valid. 2147483647 is the largest 32-bit int,
             // so adding anything positive to it in that type overflows, and 99999999999 does not
             // fit at all.
             std::ofstream(r / "assets/1x/colfaxBold_missions.fnt", std::ios::app)
                 << "kerning first=65 second=66 amount=2147483647\n"
                    "char id=66 x=0 y=0 width=99999999999 height=4 xoffset=0 yoffset=0 "
                    "xadvance=2147483647 page=0 chnl=15\n";
         }},
        {"missing sounds",
         [](auto&, const fs::path& r) {
             for (const auto& e : fs::directory_iterator(r / "sounds")) {
                 fs::remove(e.path());
             }
         }},
        {"empty sounds",
         [](auto&, const fs::path& r) {
             // Unlike the case above, the files are still there to be opened, but hold no bytes.
             for (const auto& e : fs::directory_iterator(r / "sounds")) {
                 fs::resize_file(e.path(), 0);
             }
         }},
        {"a damaged sizes file",
         [](auto&, const fs::path& r) {
             // A negative and a huge figure, a name without figures and an empty line. A page is
             // removed as well, so the bad sizes meet a game that lacks pictures.
             std::ofstream(r / "assets/1x/pictures.sizes") << "homeBg -480 1e99\nplayBtn\n\n";
             fs::remove(r / "assets/1x/atlas0.png");
         }},
    };
    // Lies beside `root`, not inside it, so clearing `root` for each case leaves it alone.
    const fs::path pristine = root.string() + "-pristine";
    fs::remove_all(pristine);
    fs::copy(root, pristine, fs::copy_options::recursive);
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.name);
        // Each case starts from an undamaged copy, so damages do not add up, and from an empty
        // log, so a line from an earlier case cannot satisfy the check.
        fs::remove_all(root);
        fs::copy(pristine, root, fs::copy_options::recursive);
        logged.clear();
        d.apply(*this, root);
        start();
        ASSERT_EQ(state(), "HomePageState");
        EXPECT_FALSE(logged.empty()) << "nothing was logged";
        playARunAndComeHome();
        // The game has to go before the next case deletes the folder it was started on.
        main.reset();
        harness.reset();
        UserDataManager::resetInstance();
    }
    fs::remove_all(pristine);
}

// Measures the play button on intact assets, then starts again with the background's frame off its
// page and expects the button within half a point of the same place.
TEST_F(DamagedAssetsTest, AMissingHomeBackgroundKeepsItsSizeAndTheHomeLayout) {
    start();
    Point intact;
    ASSERT_TRUE(centreOf("playBtn", intact));
    main.reset();
    harness.reset();
    UserDataManager::resetInstance();

    changeFrame("homeBg", [](json& f) { f["frame"]["x"] = 100000; });
    start();
    ASSERT_EQ(state(), "HomePageState");
    // The exact list also shows that one bad frame does not take the others of its atlas with it.
    ASSERT_EQ(dump()["missingAssets"], json::array({"homeBg"}));
    DisplayObject* bg = find(harness->engine().stage(), "homeBg");
    ASSERT_NE(bg, nullptr);
    EXPECT_FLOAT_EQ(bg->localBounds().w, 568.0f);
    EXPECT_FLOAT_EQ(bg->localBounds().h, 320.0f);
    Point damaged;
    ASSERT_TRUE(centreOf("playBtn", damaged));
    EXPECT_NEAR(damaged.x, intact.x, 0.5f);
    EXPECT_NEAR(damaged.y, intact.y, 0.5f);
}

}  // namespace
}  // namespace pf::test
