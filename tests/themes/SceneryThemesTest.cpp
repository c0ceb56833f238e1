#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "../run/RunFixture.h"
#include "engine/Image.h"
#include "engine/SceneObject.h"
#include "run/Autopilot.h"

namespace pf::test {
namespace {

/// A list the theme generates while flying: the frame of the cycle it comes at, its
/// parallax, its first object's distance beyond the right edge R (at R × parallax + base),
/// and the least gap between two of its objects (the nominal width and the least draw).
struct Generated {
    const char* list;
    int frame;
    double parallax;
    double base;
    double leastGap;
};

struct ThemeCase {
    const char* bg;
    const char* state;
    float floorY;
    int bandMax;
    bool backdrop;
    const char* cloud;  ///< picture of the first clouds, or null for none
    float acidLowest;   ///< centre y range of the ground acid
    float acidHighest;
    std::vector<Generated> generated;
};

void PrintTo(const ThemeCase& c, std::ostream* os) {
    *os << c.bg;
}

const std::vector<ThemeCase> kThemes = {
    {"bg_normal", "GameplayState", 315.0f, 298, true, "cumulet", 279.0f, 279.0f, {}},
    {"bg_island",
     "GameplayStateIsland",
     315.0f,
     298,
     true,
     "whiteCloud",
     279.0f,
     279.0f,
     {{"mountains", 35, 0.65, 400.0, 400.0}}},
    {"bg_stage",
     "GameplayStateStage",
     300.0f,
     283,
     false,
     nullptr,
     241.0f,
     286.0f,
     {{"screens", 35, 1.0, 230.0, 400.0},
      {"lights", 35, 1.0, 200.0, 150.0},
      {"verticalBlueLights", 40, 1.0, 230.0, 400.0}}},
};

/// Names of the scene objects the themes' scenery lists hold.
const std::set<std::string> kSceneryNames = {"cloud",  "mountain", "smoke",
                                             "screen", "light",    "verticalBlueLight"};

class SceneryThemesTest : public RunFixture, public ::testing::WithParamInterface<ThemeCase> {
  protected:
    static nlohmann::json storeFor(const std::string& bg) {
        nlohmann::json store = {{"selectedBg", bg}, {"bgsData", {{"bg_normal", 1}}}};
        store["bgsData"][bg] = 2;
        return store;
    }
    /// A run of the theme waiting for its first touch. Its frames are not drawn: the
    /// software renderer's stretching of the stage's hall would take most of the time.
    void startTheme(int w = 960, int h = 640) {
        startRun(storeFor(GetParam().bg), w, h);
        harness->engine().setDrawing(false);
    }
    /// The run's own figures, without the rest of the game's dump.
    nlohmann::json runFigures() {
        nlohmann::json j;
        run()->dump(j);
        return j;
    }
    static const nlohmann::json& list(const nlohmann::json& f, const std::string& name) {
        static const nlohmann::json empty = nlohmann::json::array();
        const auto& s = f["scenery"];
        return s.contains(name) ? s[name] : empty;
    }
    /// The list's objects without their widths, which the float sums of their transforms
    /// move by a rounding as they scroll.
    static nlohmann::json placed(const nlohmann::json& l) {
        nlohmann::json out = l;
        for (auto& o : out) {
            o.erase("width");
        }
        return out;
    }
    /// Scene objects of the run's scenery, by name.
    std::map<std::string, int> sceneryObjects() {
        std::map<std::string, int> n;
        for (const auto& o : run()->objects()) {
            if (kSceneryNames.count(o->name) != 0) {
                ++n[o->name];
            }
        }
        return n;
    }
};

TEST_P(SceneryThemesTest, SetUpTakesTheThemesFloorBandAndStrips) {
    const ThemeCase& c = GetParam();
    startTheme();
    EXPECT_EQ(run()->stateName(), c.state);
    auto f = runFigures();
    EXPECT_EQ(f["theme"], c.bg);
    EXPECT_EQ(f["boobBand"][0], 12);
    EXPECT_EQ(f["boobBand"][1], c.bandMax);
    EXPECT_EQ(f.contains("backgroundWidth"), c.backdrop);
    // A new run lays the rows: the stage's at their pitch, the others a width apart.
    const bool stage = std::string(c.bg) == "bg_stage";
    for (std::size_t i = 0; i < f["floors"].size(); ++i) {
        const float k = static_cast<float>(i);
        EXPECT_EQ(f["floors"][i], stage ? 239.0f + 477.0f * k : 240.0f + 480.0f * k) << i;
        EXPECT_EQ(f["ceilings"][i], stage ? 240.0f + 479.0f * k : 240.0f + 480.0f * k) << i;
        EXPECT_EQ(f["topClouds"][i], f["ceilings"][i]) << i;
    }
    // Let go at once: the hero drops onto the theme's floor and slides along its top.
    run()->holdFormations(true);
    launch();
    harness->release();
    harness->frames(150);
    f = runFigures();
    ASSERT_EQ(f["phase"], "flying");
    EXPECT_NEAR(f["hero"]["y"].get<float>(), c.floorY - 5.0f - 41.0f / 2.0f, 0.5f);
    // Recycled rows close up to width − 1 and stay in order.
    const float pitch = stage ? 477.0f : 479.0f;
    for (std::size_t i = 1; i < f["floors"].size(); ++i) {
        const float gap = f["floors"][i].get<float>() - f["floors"][i - 1].get<float>();
        EXPECT_TRUE(gap == pitch || gap == pitch + 1.0f) << gap;
    }
}

TEST_P(SceneryThemesTest, FirstObjectsComeAtTheirFrameAtTheirBaseDistance) {
    const ThemeCase& c = GetParam();
    startTheme();
    auto f = runFigures();
    const float V = f["visibleWidth"];
    const auto& clouds = list(f, "clouds");
    if (c.cloud != nullptr) {
        ASSERT_GE(clouds.size(), 1u);
        ASSERT_LE(clouds.size(), 3u);
        const float x0 = clouds[0]["x"];
        for (std::size_t i = 0; i < clouds.size(); ++i) {
            const auto& cl = clouds[i];
            EXPECT_EQ(cl["shows"], c.cloud);
            EXPECT_EQ(cl["x"].get<float>(), x0 + 40.0f * static_cast<float>(i));
            EXPECT_EQ(cl["parallax"], 0.7f);
            EXPECT_EQ(cl["alpha"], 1.0f);
            EXPECT_EQ(cl["scaleX"], 1.0f);
        }
        EXPECT_GE(x0, 50.0f);
        EXPECT_LE(x0, V - 100.0f);
    } else {
        EXPECT_TRUE(clouds.empty());
    }
    for (const Generated& g : c.generated) {
        EXPECT_TRUE(list(f, g.list).empty()) << g.list;
    }
    const nlohmann::json firstClouds = clouds;

    run()->holdFormations(true);
    launch();
    std::set<std::string> seen;
    for (int frame = 1; frame <= 40; ++frame) {
        const float R = runFigures()["cameraLeft"].get<float>() + V;  // the edge this frame sees
        harness->frames(1);
        f = runFigures();
        const int counter = f["_frameCounter"];
        ASSERT_EQ(counter, frame % 40);
        for (const Generated& g : c.generated) {
            const auto& l = list(f, g.list);
            if (frame < g.frame) {
                EXPECT_TRUE(l.empty()) << g.list << " at frame " << frame;
            } else if (frame == g.frame) {
                ASSERT_EQ(l.size(), 1u) << g.list;
                EXPECT_NEAR(l[0]["x"].get<double>(), R * g.parallax + g.base, 0.01) << g.list;
                seen.insert(g.list);
            }
        }
        if (frame < 40 && c.cloud != nullptr) {
            EXPECT_EQ(placed(list(f, "clouds")), placed(firstClouds)) << "frame " << frame;
        }
    }
    EXPECT_EQ(seen.size(), c.generated.size());
    expectNothingMissing();
}

/// Checks one list's objects against the rules of their kind; `L` is the left edge the
/// generator saw.
void expectInItsPlace(const std::string& name, const nlohmann::json& l) {
    for (const auto& o : l) {
        const double y = o["y"];
        const double s = o["scaleY"];
        const std::string shows = o["shows"];
        if (name == "mountains") {
            ASSERT_GE(s, 0.7);
            ASSERT_LE(s, 1.5);
            EXPECT_EQ(o["parallax"], 0.65f);
            if (shows == "volcano1") {
                EXPECT_EQ(y, std::trunc(285.0 - 57.0 * s));
            } else {
                EXPECT_EQ(shows, "mountain1");
                EXPECT_EQ(y, std::trunc(288.0 - 76.0 * s));
            }
        } else if (name == "lights") {
            EXPECT_NEAR(o["alpha"].get<double>(), 0.21, 1e-6);
            if (shows == "greenLight") {
                EXPECT_EQ(y, 0.0);
            } else {
                EXPECT_GE(y, 35.0) << shows;
                EXPECT_LE(y, 255.0) << shows;
            }
        } else if (name == "screens") {
            const std::map<std::string, double> heights = {{"stageBg_screenAnim1_", 170.0},
                                                           {"stageBg_screenAnim2_", 163.0},
                                                           {"stageBg_screenAnim3_", 183.0}};
            ASSERT_EQ(heights.count(shows), 1u) << shows;
            EXPECT_EQ(y, heights.at(shows));
        } else if (name == "verticalBlueLights") {
            EXPECT_EQ(y, 160.0);
            EXPECT_NEAR(std::abs(o["scaleX"].get<double>()), s, 1e-6);
        }
    }
}

TEST_P(SceneryThemesTest, ALongFlightKeepsEveryListInItsRules) {
    const ThemeCase& c = GetParam();
    startTheme(1136, 640);
    run()->holdFormations(true);
    launch();  // held: the hero flies along the ceiling
    run()->setHeroSpeed(700);
    std::map<std::string, std::size_t> most;
    std::set<std::string> kinds;
    int mirrored = 0;
    auto before = runFigures();
    for (int frame = 1; frame <= 3000; ++frame) {
        harness->frames(1);
        auto f = runFigures();
        ASSERT_EQ(f["phase"], "flying");
        const double L = before["cameraLeft"];
        const int counter = f["_frameCounter"];
        const int cycleFrame = counter == 0 ? 40 : counter;
        for (const Generated& g : c.generated) {
            const auto& l = list(f, g.list);
            most[g.list] = std::max(most[g.list], l.size());
            if (cycleFrame != g.frame) {
                EXPECT_EQ(placed(l), placed(list(before, g.list)))
                    << g.list << " changed off its frame";
                continue;
            }
            // At most one more; the front one has not passed, the others keep their gaps.
            ASSERT_LE(l.size(), list(before, g.list).size() + 1) << g.list;
            if (!l.empty()) {
                const auto& front = l[0];
                EXPECT_GE(front["x"].get<double>() / front["parallax"].get<double>() +
                              front["width"].get<double>(),
                          L)
                    << g.list;
            }
            for (std::size_t i = 1; i < l.size(); ++i) {
                EXPECT_GE(l[i]["x"].get<double>() - l[i - 1]["x"].get<double>(), g.leastGap - 0.01)
                    << g.list;
            }
            expectInItsPlace(g.list, l);
            for (const auto& o : l) {
                kinds.insert(o["shows"].get<std::string>());
                mirrored += o["scaleX"].get<double>() < 0.0 ? 1 : 0;
            }
        }
        if (c.cloud != nullptr && cycleFrame == 40) {
            const auto& l = list(f, "clouds");
            ASSERT_LE(l.size(), list(before, "clouds").size() + 3);
            for (const auto& o : l) {
                EXPECT_EQ(o["shows"], c.cloud);
            }
        }
        // Every volcano carries its plume, in a list of its own.
        if (f["scenery"].contains("smokes")) {
            std::vector<std::pair<double, double>> plumes;
            for (const auto& m : list(f, "mountains")) {
                if (m["shows"] == "volcano1") {
                    const double s = m["scaleY"];
                    plumes.emplace_back(m["x"].get<double>() - 6.0 * s * 1.15,
                                        m["y"].get<double>() - 80.0 * s * 1.15);
                }
            }
            const auto& smokes = list(f, "smokes");
            // A plume may go before its volcano: its picture is narrower.
            ASSERT_LE(smokes.size(), plumes.size());
            for (std::size_t i = 0; i < smokes.size(); ++i) {
                const auto& sm = smokes[i];
                const auto& plume = plumes[plumes.size() - smokes.size() + i];
                EXPECT_NEAR(sm["x"].get<double>(), plume.first, 0.01);
                EXPECT_NEAR(sm["y"].get<double>(), plume.second, 0.01);
                EXPECT_EQ(sm["parallax"], 0.65f);
            }
        }
        // The hall's segments always cover the view, one unit over each other.
        if (f["scenery"].contains("bgs")) {
            const auto& bgs = f["scenery"]["bgs"];
            const float w = f["scenery"]["bgWidth"];
            const float left = f["cameraLeft"];
            // (Nothing lies left of x 0, where the camera stops.)
            ASSERT_LE(bgs[0].get<float>(), std::max(0.0f, left - 5.0f) + 0.01f);
            ASSERT_GE(bgs.back().get<float>() + w, left + f["visibleWidth"].get<float>() + 5.0f);
            for (std::size_t i = 1; i < bgs.size(); ++i) {
                ASSERT_NEAR(bgs[i].get<float>(), bgs[i - 1].get<float>() + w - 1.0f, 0.01f);
            }
        }
        before = std::move(f);
    }
    // Long enough for every kind to show and the lists to empty at the back.
    for (const Generated& g : c.generated) {
        EXPECT_GE(most[g.list], 2u) << g.list;
    }
    if (std::string(c.bg) == "bg_island") {
        EXPECT_TRUE(kinds.count("volcano1") && kinds.count("mountain1"));
    }
    if (std::string(c.bg) == "bg_stage") {
        EXPECT_EQ(kinds.size(), 3u + 6u + 1u);  // three screens, six glows, the beam
        EXPECT_GT(mirrored, 0);
    }
    // What the lists hold is what the run shows, and no more.
    std::map<std::string, int> expected;
    const auto f = runFigures();
    for (const auto& [list, object] :
         std::map<std::string, std::string>{{"clouds", "cloud"},
                                            {"mountains", "mountain"},
                                            {"smokes", "smoke"},
                                            {"screens", "screen"},
                                            {"lights", "light"},
                                            {"verticalBlueLights", "verticalBlueLight"}}) {
        if (const int n = static_cast<int>(SceneryThemesTest::list(f, list).size()); n > 0) {
            expected[object] = n;
        }
    }
    EXPECT_EQ(sceneryObjects(), expected);
}

TEST_P(SceneryThemesTest, AReviveKeepsTheSceneryAndANewRunReturnsItToThePools) {
    const ThemeCase& c = GetParam();
    startTheme();
    UserDataManager::getInstance().boobsCollected = 5000.0;
    run()->holdFormations(true);
    launch();
    harness->frames(1210);  // the lists have filled; the hit comes at frame 10 of a cycle
    nlohmann::json flown = runFigures()["scenery"];
    hitACell();
    ASSERT_EQ(figures()["phase"], "gameOver");
    for (int i = 0; i < 200 && figures()["heart"]["listening"] != true; ++i) {
        harness->frames(1);
    }
    tapOn("life");
    for (int i = 0; i < 200 && figures()["phase"] != "flying"; ++i) {
        harness->frames(1);
    }
    auto f = runFigures();
    ASSERT_EQ(f["phase"], "flying");
    const int counter = f["_frameCounter"];
    ASSERT_TRUE(counter != 35 && counter != 0) << "a cycle frame came with the relaunch";
    for (auto& [name, l] : flown.items()) {
        if (l.is_array() && name != "bgs") {
            EXPECT_EQ(placed(list(f, name)), placed(l)) << name << ": a revive keeps it";
        }
    }
    for (const Generated& g : c.generated) {
        EXPECT_FALSE(list(f, g.list).empty()) << g.list;
    }

    run()->startNewGame();
    harness->frames(1);  // what went back to its pool leaves the run at the end of the frame
    f = runFigures();
    std::map<std::string, int> expected;
    if (c.cloud != nullptr) {
        const auto& clouds = list(f, "clouds");
        ASSERT_GE(clouds.size(), 1u);
        ASSERT_LE(clouds.size(), 3u);
        EXPECT_EQ(clouds[0]["parallax"], 0.7f) << "the first clouds of a run, not old ones";
        expected["cloud"] = static_cast<int>(clouds.size());
    }
    for (const Generated& g : c.generated) {
        EXPECT_TRUE(list(f, g.list).empty()) << g.list;
    }
    EXPECT_TRUE(list(f, "smokes").empty());
    EXPECT_EQ(sceneryObjects(), expected);
    if (f["scenery"].contains("bgs")) {
        EXPECT_EQ(f["scenery"]["bgs"][0], 0.0f);
    }
}

TEST_P(SceneryThemesTest, TheAutopilotsFlightPlacesAcidAndCellsForTheTheme) {
    const ThemeCase& c = GetParam();
    startTheme();
    Autopilot pilot(harness->engine(), false);
    std::set<float> acidHeights;
    float lowestCell = 0.0f;
    for (int frame = 0; frame < 6000 && run() != nullptr; ++frame) {
        harness->frames(1);
        pilot.look();
        if (frame % 20 != 0 || run() == nullptr) {
            continue;
        }
        const auto f = runFigures();
        for (const auto& a : f["groundCancers"]) {
            acidHeights.insert(a[1].get<float>());
        }
        for (const auto& cell : f["cancers"]) {
            lowestCell = std::max(lowestCell, cell[1].get<float>());
        }
    }
    ASSERT_FALSE(acidHeights.empty()) << "no acid came in the flight";
    EXPECT_GE(*acidHeights.begin(), c.acidLowest);
    EXPECT_LE(*acidHeights.rbegin(), c.acidHighest);
    // Hovering acid draws its height anew each time; standing acid always stands alike.
    EXPECT_EQ(acidHeights.size() > 1, c.acidHighest > c.acidLowest);
    EXPECT_GT(lowestCell, 0.0f);
    EXPECT_LE(lowestCell, static_cast<float>(c.bandMax));
    EXPECT_GT(pilot.presses(), 0u);
}

TEST_P(SceneryThemesTest, EveryScreenSizeShowsTheThemeWithNoPictureMissing) {
    const ThemeCase& c = GetParam();
    struct Size {
        int w;
        int h;
    };
    for (const Size s : {Size{480, 320}, Size{2400, 1080}, Size{2048, 1536}}) {
        TearDown();
        SetUp();
        startTheme(s.w, s.h);
        Autopilot pilot(harness->engine(), false);
        for (int i = 0; i < 400; ++i) {
            harness->frames(1);
            pilot.look();
        }
        harness->engine().setDrawing(true);
        harness->frames(1);
        const auto file = std::filesystem::temp_directory_path() /
                          ("pinkflight-themes-" + std::string(c.bg) + ".png");
        ASSERT_TRUE(harness->screenshot(file));
        std::filesystem::remove(file);
        ASSERT_NE(run(), nullptr);
        int placeholders = 0;
        int scenery = 0;
        for (const auto& o : run()->objects()) {
            const auto* img = dynamic_cast<const Image*>(o->view.get());
            if (img == nullptr || img->frame() == nullptr) {
                continue;
            }
            scenery += kSceneryNames.count(o->name) != 0 ? 1 : 0;
            if (img->frame()->placeholder) {
                ++placeholders;
                ADD_FAILURE() << o->name << " shows the placeholder at " << s.w << "x" << s.h;
            }
        }
        EXPECT_EQ(placeholders, 0);
        EXPECT_GT(scenery, 0) << s.w << "x" << s.h;
        expectNothingMissing();
    }
}

INSTANTIATE_TEST_SUITE_P(Themes, SceneryThemesTest, ::testing::ValuesIn(kThemes),
                         [](const auto& info) { return std::string(info.param.bg); });

}  // namespace
}  // namespace pf::test
