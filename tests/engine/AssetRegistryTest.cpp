/*
 * Checks how an AssetRegistry loads whole folders and answers requests by name, for sound files as
 * well as damaged ones. The fixture loads the generated asset folders once for its suite and keeps
 * the renderer, the registry and the load report in static members, so its tests read the same
 * loaded state and a name missed in one test is known to the next. The last test stands apart: it
 * fills a temporary folder with broken files beside one good font and loads it into a registry of
 * its own that has no renderer.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/AssetRegistry.h"
#include "engine/Log.h"
#include "engine/SoundManager.h"

namespace pf {
namespace {

namespace fs = std::filesystem;

/// A software renderer on an offscreen window, and SDL_mixer on the dummy driver.
class GeneratedAssets : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        // The hints come before SDL_Init because SDL picks its video driver while it initialises.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        window = SDL_CreateWindow("t", 0, 0, 64, 64, 0);
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        ASSERT_NE(renderer, nullptr);
        ASSERT_TRUE(SoundManager::openAudio());
        registry = new AssetRegistry(renderer, 1.0f);
        report = registry->loadFolder(fs::path(PINKFLIGHT_ASSET_ROOT) / "assets" / "1x");
        const auto sounds = registry->loadFolder(fs::path(PINKFLIGHT_ASSET_ROOT) / "sounds");
        // The sound count replaces the one from the picture folder, while failures are added up,
        // so one zero in the tests covers both folders.
        report.sounds = sounds.sounds;
        report.failures += sounds.failures;
    }
    static void TearDownTestSuite() {
        // The registry goes first, while the renderer and the audio device it was loaded with
        // still exist.
        delete registry;
        SoundManager::closeAudio();
        SDL_DestroyRenderer(renderer);
        SDL_DestroyWindow(window);
        SDL_Quit();
    }

    static inline SDL_Window* window = nullptr;
    static inline SDL_Renderer* renderer = nullptr;
    static inline AssetRegistry* registry = nullptr;
    static inline AssetRegistry::LoadReport report;
};

TEST_F(GeneratedAssets, LoadsEveryAtlasFontAndSoundWithoutFailures) {
    EXPECT_EQ(report.failures, 0);
    EXPECT_GT(report.frames, 250);
    EXPECT_EQ(report.fonts, 15);  // ten fonts and five cuts
    EXPECT_EQ(report.sounds, 26);
    const Frame& orb = registry->frame("blue tit bigger");
    EXPECT_FALSE(orb.placeholder);
    EXPECT_FLOAT_EQ(orb.width, 23.0f);
    EXPECT_NE(orb.texture, nullptr);
    ASSERT_NE(registry->font("munro_pinkBorder"), nullptr);
    EXPECT_NE(registry->font("munro_pinkBorder")->glyph('7'), nullptr);
    EXPECT_NE(registry->effect("Coin_002"), nullptr);
    EXPECT_NE(registry->music("Rosmelt"), nullptr);
    // Holds because googletest runs the tests in the order they are declared by default: a later
    // test asks this same registry for names it does not have.
    EXPECT_TRUE(registry->missingNames().empty());
}

TEST_F(GeneratedAssets, AnimationsComeInFrameOrderAndAPrefixDoesNotCatchItsNeighbours) {
    const auto frames = registry->animation("rocket explode");
    ASSERT_EQ(frames.size(), 10u);
    for (std::size_t i = 0; i < frames.size(); ++i) {
        char expected[64];
        // The frame number is padded to four digits, so index 7 must be "rocket explode0007".
        std::snprintf(expected, sizeof expected, "rocket explode%04zu", i);
        EXPECT_EQ(frames[i]->name, expected);
    }
    EXPECT_EQ(registry->animation("cancer1").size(), 3u);
}

TEST_F(GeneratedAssets, FontsKnowTheirCutsFromTheFileNames) {
    const Font* captions = registry->font("munroSmall_pinkBorder");
    ASSERT_NE(captions, nullptr);
    EXPECT_EQ(captions->cutCount(), 2u);
    EXPECT_EQ(captions->cutFor(8.0f).name(), "munroSmall_pinkBorder@8");
    EXPECT_EQ(captions->cutFor(10.0f).name(), "munroSmall_pinkBorder@10");
    // There are cuts for 8 and 10 but none for 20, so the font itself comes back, compared by
    // address.
    EXPECT_EQ(&captions->cutFor(20.0f), captions);
    // A cut fetched by its own name leads to the same object as one reached through the main font.
    EXPECT_EQ(&registry->font("munroSmall_pinkBorder@8")->cutFor(8.0f), &captions->cutFor(8.0f));
}

TEST_F(GeneratedAssets, MissingNamesAreLoggedOnceListedAndDrawnAsAPlaceholder) {
    std::vector<std::string> lines;
    const auto previous = Log::setSink([&](LogLevel, const std::string& l) { lines.push_back(l); });
    const Frame& a = registry->frame("noSuchPicture");
    const Frame& b = registry->frame("noSuchPicture");
    const auto anim = registry->animation("noSuchAnimation");
    EXPECT_EQ(registry->font("noSuchFont"), nullptr);
    // The sink holds a reference to the local list of lines, so the former one is put back before
    // this test can return.
    Log::setSink(previous);
    EXPECT_TRUE(a.placeholder);
    // The second request must return the very same frame, not a new placeholder.
    EXPECT_EQ(&a, &b);
    EXPECT_NE(a.texture, nullptr);
    ASSERT_EQ(anim.size(), 1u);
    EXPECT_TRUE(anim[0]->placeholder);
    // Four requests but three names: the repeated picture adds no second line.
    EXPECT_EQ(lines.size(), 3u);
    // The names come back sorted, not in the order picture, animation, font in which they were
    // asked for.
    EXPECT_EQ(registry->missingNames(),
              (std::vector<std::string>{"noSuchAnimation", "noSuchFont", "noSuchPicture"}));
}

TEST(AssetRegistryTest, DamagedFilesAreReportedAndTheRestStillLoads) {
    // The process id keeps test runs that happen at the same time out of each other's folder.
    const fs::path dir = fs::temp_directory_path() / ("pf-assets-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(dir / "broken.fnt") << "info size=20\n";
    std::ofstream(dir / "atlas9.json") << "{ not json";
    std::ofstream(dir / "atlas9.png") << "not a png";
    std::ofstream(dir / "noise.wav") << "RIFF";
    const fs::path good = fs::path(PINKFLIGHT_ASSET_ROOT) / "assets" / "1x";
    fs::copy_file(good / "munro150.fnt", dir / "munro150.fnt");
    fs::copy_file(good / "munro150.png", dir / "munro150.png");

    const auto previous = Log::setSink([](LogLevel, const std::string&) {});
    AssetRegistry registry(nullptr, 1.0f);
    const auto report = registry.loadFolder(dir);
    const auto missingDir = registry.loadFolder(dir / "absent");
    Log::setSink(previous);
    EXPECT_EQ(report.fonts, 1);
    // The font, the atlas and the sound make three; the bound leaves open whether the atlas's two
    // damaged files count once or twice.
    EXPECT_GE(report.failures, 3);
    // A folder that does not exist counts as one failure of its own.
    EXPECT_EQ(missingDir.failures, 1);
    EXPECT_NE(registry.font("munro150"), nullptr);
    fs::remove_all(dir);
    // The loaders the attempts brought in go again, as at the end of the game.
    IMG_Quit();
    Mix_Quit();
    SDL_Quit();
}

}  // namespace
}  // namespace pf
