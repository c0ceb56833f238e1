/*
 * Drives the page loader alone and through the asset registry, following each surface from its
 * decoding to its release. The loader tests plug in codecs that make tiny surfaces, so order,
 * limits and ownership can be checked without real pictures: next() hands out a page, release()
 * gives it back, and finished() ends the load. The registry tests load a temporary folder with a
 * software renderer and look at textures, pixels, reports and log lines. Codec callbacks can run
 * on worker threads, so most of what they share is atomic or behind a mutex.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "engine/AssetRegistry.h"
#include "engine/Log.h"
#include "engine/PageLoader.h"

namespace pf {
namespace {

namespace fs = std::filesystem;
// With the longest possible wait, an empty answer from next() means that no page can come without
// a release, not that time ran out.
constexpr auto kForever = std::chrono::nanoseconds::max();

/// Makes small surfaces whatever the file and counts those alive; a page's size in bytes is
/// its file name.
struct CountingCodec {
    std::atomic<int> alive{0};
    std::atomic<int> mostAlive{0};
    std::atomic<int> decoded{0};

    // The closures hold this, so the counter must stay where it is for as long as a loader may
    // call them.
    PageLoader::Codec codec() {
        return {[this](const fs::path&) {
                    const int now = ++alive;
                    ++decoded;
                    int seen = mostAlive.load();
                    // Raises the peak unless another thread has stored a higher one. A failed
                    // exchange loads the stored peak into seen: with now at 3, a peak of 2 becomes
                    // 3, while a peak of 4 ends the loop untouched.
                    while (now > seen && !mostAlive.compare_exchange_weak(seen, now)) {
                    }
                    return SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ARGB8888);
                },
                [this](SDL_Surface* s) {
                    --alive;
                    SDL_FreeSurface(s);
                }};
    }
};

std::vector<PageLoader::Request> requestsOf(const std::vector<std::size_t>& bytes) {
    std::vector<PageLoader::Request> out;
    for (std::size_t b : bytes) {
        out.push_back({fs::path(std::to_string(b)), b});
    }
    return out;
}

/// Takes every page that can come without a release, then gives them all back, until the
/// load is done: the worst owner the loader can have. Answers the most bytes the surfaces
/// alive ever held beyond what the textures still to be made will take.
std::size_t drainGreedily(PageLoader& loader, const std::vector<std::size_t>& bytes,
                          std::vector<std::size_t>* batchSizes = nullptr) {
    std::size_t total = 0;
    for (std::size_t b : bytes) {
        total += b;
    }
    std::size_t textured = 0;
    std::size_t worst = 0;
    while (!loader.finished()) {
        std::vector<PageLoader::Page> held;
        // Nothing is released in this loop, so it ends either when the loader waits for its
        // surfaces back or when no page is left.
        while (auto page = loader.next(kForever)) {
            held.push_back(*page);
        }
        // An empty batch would repeat forever, because there would be nothing to release, so the
        // failure is recorded and the loop left.
        EXPECT_FALSE(held.empty()) << "nothing came, and the load is not done";
        if (held.empty()) {
            break;
        }
        if (batchSizes != nullptr) {
            batchSizes->push_back(held.size());
        }
        std::size_t heldBytes = 0;
        for (const auto& p : held) {
            // The index is the page's place in the request list, and pages may come in another
            // order, so sizes are looked up by it.
            heldBytes += bytes[p.index];
        }
        // Each page weighs most while both its texture and its surface exist, so it counts twice
        // here. Take two held pages of 1000 bytes and a total of 2000: the first gives 1000
        // textured + 2000 held = 3000, which is 1000 over. After its release the second gives 2000
        // + 1000, again 1000 over.
        for (auto& p : held) {
            textured += bytes[p.index];  // its texture exists, its surface not yet freed
            const std::size_t resident = textured + heldBytes;
            // Compared before subtracting, since an unsigned difference below zero would wrap
            // round to a huge value.
            if (resident > total) {
                worst = std::max(worst, resident - total);
            }
            heldBytes -= bytes[p.index];
            loader.release(p);
        }
    }
    return worst;
}

TEST(PageLoaderTest, NoMoreSurfacesThanTheBoundAreEverAliveAndEachPageComesOnce) {
    struct Case {
        int workers;
        std::size_t pages;
    };
    // The cases cover a load without workers, one with fewer pages than the bound (3 against 5)
    // and several with more.
    for (const Case c : {Case{0, 5}, Case{1, 6}, Case{2, 10}, Case{4, 3}, Case{4, 15}}) {
        SCOPED_TRACE("workers " + std::to_string(c.workers));
        CountingCodec counting;
        const std::vector<std::size_t> bytes(c.pages, 1000);
        PageLoader loader(requestsOf(bytes), c.workers, counting.codec());
        // One surface for each worker and one more: 4 workers give 5. Without workers a single
        // surface is alive at a time.
        EXPECT_EQ(loader.bound(), c.workers > 0 ? static_cast<std::size_t>(c.workers) + 1 : 1u);
        std::vector<std::size_t> batches;
        // The batch sizes are kept for the check on the first one: with 4 workers, 15 pages give a
        // first batch of 5, and 3 pages give all 3.
        drainGreedily(loader, bytes, &batches);
        EXPECT_EQ(counting.decoded.load(), static_cast<int>(c.pages));
        EXPECT_EQ(counting.alive.load(), 0);
        EXPECT_LE(counting.mostAlive.load(), static_cast<int>(loader.bound()));
        // The owner that holds on gets a full bound's worth before anything waits on it.
        EXPECT_EQ(batches.front(), std::min(c.pages, loader.bound()));
    }
}

TEST(PageLoaderTest, BigPagesComeFirstAndTheirSurfacesNeverOutweighTheTexturesToComeByMore) {
    constexpr std::size_t MB = 1u << 20;
    // The 4x artwork: four big atlas pages, a strip, the font pages.
    const std::vector<std::size_t> bytes{2 * MB,  62 * MB, 1 * MB, 58 * MB,     50 * MB,
                                         42 * MB, 4 * MB,  1 * MB, MB / 2,      2 * MB,
                                         MB / 2,  MB / 2,  1 * MB, 2 * MB + 17, MB / 8};
    for (const int workers : {1, 4, 15}) {
        SCOPED_TRACE("workers " + std::to_string(workers));
        CountingCodec counting;
        PageLoader loader(requestsOf(bytes), workers, counting.codec(), 16 * MB);
        // The smallest big page comes last, while only the small ones are left to make up
        // for it: 42 MB against 14.6 MB. Every other moment stays within the spare bytes.
        std::size_t tail = 0;
        // Adds up the pages below 42 MB, which come to 14.625 MB and 17 bytes. The limit below is
        // therefore about 27.4 MB, more than the 16 MB of spare bytes handed to the loader.
        for (std::size_t b : bytes) {
            tail += b < 42 * MB ? b : 0;
        }
        EXPECT_LE(drainGreedily(loader, bytes), 42 * MB - tail);
    }
}

TEST(PageLoaderTest, PreparedSurfacesAreDecodedIntoAndFreedOnceWhenReleasedOrLeft) {
    // Pages "1".."6" of 1000 bytes; "4" gets no prepared surface, "5" cannot be decoded.
    struct Case {
        int workers;
        std::size_t taken;  ///< pages taken and released before the loader goes
    };
    // Taking fewer than six pages leaves the rest, decoded or not, for the loader's destructor to
    // clean up.
    for (const Case c : {Case{0, 6}, Case{2, 6}, Case{2, 2}, Case{4, 0}, Case{4, 3}}) {
        SCOPED_TRACE("workers " + std::to_string(c.workers) + ", taken " + std::to_string(c.taken));
        // Guards freed and prepared, which the codec callbacks may touch from several threads.
        std::mutex m;
        std::map<SDL_Surface*, int> freed;  // by surface: how often
        std::set<SDL_Surface*> prepared;
        std::atomic<int> decodedApart{0};
        std::atomic<int> decodedInto{0};
        std::vector<PageLoader::Request> requests;
        for (int i = 1; i <= 6; ++i) {
            // Names start at 1 and indices at 0, so page "4" is index 3 and page "5" is index 4 in
            // the checks below.
            requests.push_back({fs::path(std::to_string(i)), 1000});
        }
        PageLoader::Codec codec;
        codec.decode = [&](const fs::path&) {
            ++decodedApart;
            return SDL_CreateRGBSurfaceWithFormat(0, 2, 2, 32, SDL_PIXELFORMAT_ARGB8888);
        };
        // Only counts the call and leaves the surface allocated. If it were really freed, a later
        // surface could get the same address and the two would share one count.
        codec.free = [&](SDL_Surface* s) {
            std::lock_guard lock(m);
            ++freed[s];
        };
        // A null answer sends that page to decode() instead, which is why decodedApart ends at 1.
        codec.prepare = [&](std::size_t r) -> SDL_Surface* {
            if (r == 3) {
                return nullptr;
            }
            SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 2, 2, 32, SDL_PIXELFORMAT_ARGB8888);
            std::lock_guard lock(m);
            prepared.insert(s);
            return s;
        };
        codec.decodeInto = [&](const fs::path& file, SDL_Surface* into) {
            {
                std::lock_guard lock(m);
                EXPECT_EQ(prepared.count(into), 1u);
            }
            ++decodedInto;
            // SDL keeps its error text per thread, so a failure on a worker has to carry its text
            // along in the page for the caller to see "damaged".
            if (file == "5") {
                SDL_SetError("damaged");
                return false;
            }
            return true;
        };
        std::set<SDL_Surface*> made;
        {
            // The inner block ends the loader's life before the counts are checked, so surfaces of
            // pages never taken must have been freed by then.
            PageLoader loader(std::move(requests), c.workers, codec);
            for (std::size_t n = 0; n < c.taken; ++n) {
                auto page = loader.next(kForever);
                ASSERT_TRUE(page.has_value());
                // A page that failed still comes once and is released like the others. It carries
                // no surface, so freeing the one prepared for it is left to the loader.
                if (page->index == 4) {
                    EXPECT_EQ(page->surface, nullptr);
                    EXPECT_EQ(page->error, "damaged");
                } else {
                    ASSERT_NE(page->surface, nullptr);
                    EXPECT_EQ(prepared.count(page->surface), page->index == 3 ? 0u : 1u);
                    made.insert(page->surface);
                }
                loader.release(*page);
            }
            // The decode counts are fixed only when every page was taken; otherwise they depend on
            // how far the workers got. The 5 includes the failed attempt on page "5".
            if (c.taken == 6) {
                EXPECT_TRUE(loader.finished());
                EXPECT_EQ(decodedApart.load(), 1);
                EXPECT_EQ(decodedInto.load(), 5);
            }
        }
        // Every prepared surface, decoded or not, taken or not, is freed exactly once, and so
        // is every surface decode() made for a page taken.
        for (SDL_Surface* s : prepared) {
            EXPECT_EQ(freed[s], 1);
        }
        for (SDL_Surface* s : made) {
            EXPECT_EQ(freed[s], 1);
        }
        // Does the real freeing, once for each surface. The lookups above add an entry of 0 for a
        // surface never passed to free, so those are released here too.
        for (const auto& [s, times] : freed) {
            SDL_FreeSurface(s);
        }
    }
}

/// A software renderer on an offscreen window.
class RegistryPages : public ::testing::Test {
  protected:
    // The video driver is chosen inside SDL_Init, so the hint has to be set before it.
    void SetUp() override {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        window = SDL_CreateWindow("t", 0, 0, 64, 64, 0);
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        ASSERT_NE(renderer, nullptr);
        // The process id keeps test processes that run at the same time out of each other's
        // folders; anything left under the same name is removed first.
        dir = fs::temp_directory_path() / ("pf-pages-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    // Runs after the test body's locals are gone, so a registry made there is destroyed before the
    // renderer it was given.
    void TearDown() override {
        fs::remove_all(dir);
        SDL_DestroyRenderer(renderer);
        SDL_DestroyWindow(window);
        IMG_Quit();
        SDL_Quit();
    }

    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    fs::path dir;
};

TEST_F(RegistryPages, EachSurfaceIsFreedAsSoonAsItsTextureExistsAndABadPageEndsInThePlaceholder) {
    const fs::path good = fs::path(PINKFLIGHT_ASSET_ROOT) / "assets" / "1x";
    for (const char* font :
         {"munro150", "munroPinkBorder120", "munro_endGameTf", "munroSmall_popupText"}) {
        fs::copy_file(good / (std::string(font) + ".fnt"), dir / (std::string(font) + ".fnt"));
        fs::copy_file(good / (std::string(font) + ".png"), dir / (std::string(font) + ".png"));
    }
    fs::copy_file(good / "atlas0.json", dir / "atlas0.json");
    fs::copy_file(good / "atlas0.png", dir / "atlas0.png");
    // Takes the first frame name of the good atlas and copies it into a string before the parsed
    // document, a temporary, is gone.
    const std::string onGoodPage =
        nlohmann::json::parse(std::ifstream(good / "atlas0.json"))["frames"].begin().key();
    const std::string oneFrame =
        R"({"frames": {"brokenPicture": {"frame": {"x": 0, "y": 0, "w": 4, "h": 4}}}})";
    std::ofstream(dir / "atlas8.json") << oneFrame;  // its page is missing
    std::ofstream(dir / "atlas9.json")
        << R"({"frames": {"damagedPicture": {"frame": {"x": 0, "y": 0, "w": 4, "h": 4}}}})";
    // The text begins with the PNG signature, so the file looks like a PNG and the damage lies in
    // what follows.
    std::ofstream(dir / "atlas9.png") << "\x89PNG\r\n\x1a\n but not a picture";

    AssetRegistry registry(renderer, 1.0f);
    std::atomic<int> alive{0};
    std::atomic<int> mostAlive{0};
    // A plain int, which holds as long as the free callback runs on the thread that loads.
    int freed = 0;
    registry.setPageCodec(
        {[&](const fs::path& png) {
             SDL_Surface* s = IMG_Load(png.string().c_str());
             if (s != nullptr) {
                 const int now = ++alive;
                 int seen = mostAlive.load();
                 while (now > seen && !mostAlive.compare_exchange_weak(seen, now)) {
                 }
             }
             return s;
         },
         [&](SDL_Surface* s) {
             // Raised before the check so that this page counts: at the third free the registry
             // must hold 4 textures. A surface freed before its texture was made would leave the
             // count one short.
             ++freed;
             // The placeholder's texture, then one for every page so far, this one's included.
             EXPECT_EQ(registry.textureCount(), static_cast<std::size_t>(1 + freed));
             --alive;
             SDL_FreeSurface(s);
         }},
        2);

    std::vector<std::string> lines;
    // The earlier sink is kept and put back below, because this one refers to a local vector.
    const auto previous = Log::setSink([&](LogLevel, const std::string& l) { lines.push_back(l); });
    const auto report = registry.loadFolder(dir);
    // Both lookups happen while the sink is still in place, so that lines they log are caught as
    // well.
    const Frame& damaged = registry.frame("damagedPicture");
    const Frame& missing = registry.frame("brokenPicture");
    Log::setSink(previous);

    // Four font pages and atlas0 gave surfaces; the missing and the damaged page gave none, so
    // they never reach free and count as the 2 failures.
    EXPECT_EQ(freed, 5);
    EXPECT_EQ(alive.load(), 0);
    EXPECT_LE(mostAlive.load(), 3);  // two workers and one more
    EXPECT_EQ(report.fonts, 4);
    EXPECT_EQ(report.failures, 2);
    EXPECT_FALSE(registry.frame(onGoodPage).placeholder) << onGoodPage;
    EXPECT_TRUE(damaged.placeholder);
    EXPECT_TRUE(missing.placeholder);
    const auto logged = [&](const std::string& part) {
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& l) { return l.find(part) != std::string::npos; });
    };
    EXPECT_TRUE(logged("Could not decode " + (dir / "atlas8.png").string() + ": "));
    EXPECT_TRUE(logged("Could not decode " + (dir / "atlas9.png").string() + ": "));
    EXPECT_TRUE(logged("Missing picture \"damagedPicture\""));
    EXPECT_TRUE(logged("Missing picture \"brokenPicture\""));
}

/// The ARGB8888 pixels of a frame as the renderer draws them, copied without blending.
std::vector<Uint32> drawnPixels(SDL_Renderer* r, const Frame& f) {
    SDL_Texture* target = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                            f.source.w, f.source.h);
    SDL_SetRenderTarget(r, target);
    SDL_BlendMode mode;
    // The texture belongs to the registry and is used again, so its blend mode is saved and
    // restored. Without blending, half-transparent pixels arrive with their own colour and alpha
    // instead of being mixed with the target.
    SDL_GetTextureBlendMode(f.texture, &mode);
    SDL_SetTextureBlendMode(f.texture, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(r, f.texture, &f.source, nullptr);
    SDL_SetTextureBlendMode(f.texture, mode);
    std::vector<Uint32> out(static_cast<std::size_t>(f.source.w) * f.source.h);
    // Reads from the current render target, so it has to come before the target is unset. A row is
    // the width times 4 bytes, with no padding.
    SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, out.data(), f.source.w * 4);
    SDL_SetRenderTarget(r, nullptr);
    SDL_DestroyTexture(target);
    return out;
}

/// The same pixels read from the PNG by SDL_image.
std::vector<Uint32> filePixels(const fs::path& png, const SDL_Rect& at) {
    SDL_Surface* loaded = IMG_Load(png.string().c_str());
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    std::vector<Uint32> out;
    for (int y = at.y; y < at.y + at.h; ++y) {
        // The pitch is in bytes and can be more than the width times 4, so the row is found
        // through a byte pointer before the cast to pixels.
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        out.insert(out.end(), row + at.x, row + at.x + at.w);
    }
    SDL_FreeSurface(s);
    return out;
}

TEST_F(RegistryPages, PagesDecodedIntoTheirTexturesDrawAsTheFilesSayWhateverKindOfPngTheyAre) {
    // An 8-bit RGBA page, decoded into its texture; the same picture saved opaque (RGB), and
    // an RGBA page cut short, which come through a surface of their own or fail.
    const fs::path good = fs::path(PINKFLIGHT_ASSET_ROOT) / "assets" / "1x";
    const auto frames = nlohmann::json::parse(std::ifstream(good / "atlas0.json"))["frames"];
    const std::string name = frames.begin().key();
    const auto& f = frames.begin().value()["frame"];
    const SDL_Rect at{f["x"], f["y"], f["w"], f["h"]};
    // Builds an atlas with a single frame at the same rectangle, so the three pages differ only in
    // their PNG and each is looked up by its own name.
    const auto oneFrame = [&](const std::string& frameName) {
        return R"({"frames": {")" + frameName + R"(": {"frame": {"x": )" + std::to_string(at.x) +
               R"(, "y": )" + std::to_string(at.y) + R"(, "w": )" + std::to_string(at.w) +
               R"(, "h": )" + std::to_string(at.h) + "}}}}";
    };
    fs::copy_file(good / "atlas0.png", dir / "rgba.png");
    std::ofstream(dir / "rgba.json") << oneFrame("rgba");
    SDL_Surface* page = IMG_Load((good / "atlas0.png").string().c_str());
    // RGB24 has no alpha channel, so the saved file is a PNG of another kind with the same picture
    // size.
    SDL_Surface* opaque = SDL_ConvertSurfaceFormat(page, SDL_PIXELFORMAT_RGB24, 0);
    ASSERT_EQ(IMG_SavePNG(opaque, (dir / "rgb.png").string().c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(opaque);
    SDL_FreeSurface(page);
    std::ofstream(dir / "rgb.json") << oneFrame("rgb");
    {
        std::ifstream in(good / "atlas0.png", std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The first third keeps the file's header but not all of its picture data, so decoding
        // starts and then fails.
        std::ofstream(dir / "short.png", std::ios::binary) << bytes.substr(0, bytes.size() / 3);
    }
    std::ofstream(dir / "short.json") << oneFrame("short");

    // The outcome must be the same whether pages are decoded on the calling thread or by workers.
    for (const int workers : {0, 2}) {
        SCOPED_TRACE("workers " + std::to_string(workers));
        AssetRegistry registry(renderer, 1.0f);
        registry.setPageCodec({}, workers);  // the default codec
        std::vector<std::string> lines;
        const auto previous =
            Log::setSink([&](LogLevel, const std::string& l) { lines.push_back(l); });
        const auto report = registry.loadFolder(dir);
        Log::setSink(previous);
        EXPECT_EQ(report.frames, 2);
        EXPECT_EQ(report.failures, 1);
        EXPECT_EQ(registry.textureCount(), 3u);  // the placeholder's, rgba's and rgb's
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const std::string& l) {
            return l.find("Could not decode " + (dir / "short.png").string() + ": ") == 0;
        }));
        EXPECT_TRUE(registry.frame("short").placeholder);
        for (const char* kind : {"rgba", "rgb"}) {
            SCOPED_TRACE(kind);
            const Frame& drawn = registry.frame(kind);
            ASSERT_FALSE(drawn.placeholder);
            // Compares the colour and alpha of each pixel in the frame; the opaque page reads as
            // full alpha on both sides.
            EXPECT_EQ(drawnPixels(renderer, drawn),
                      filePixels(dir / (std::string(kind) + ".png"), at))
                << name;
        }
    }
}

TEST_F(RegistryPages, WithoutWorkersALoadGoesOnAPageACallAndEndsAsAWholeLoadDoes) {
    const fs::path good = fs::path(PINKFLIGHT_ASSET_ROOT) / "assets" / "1x";
    for (const char* name : {"munro150", "munroPinkBorder120", "munro_endGameTf"}) {
        fs::copy_file(good / (std::string(name) + ".fnt"), dir / (std::string(name) + ".fnt"));
        fs::copy_file(good / (std::string(name) + ".png"), dir / (std::string(name) + ".png"));
    }
    AssetRegistry registry(renderer, 1.0f);
    CountingCodec counting;
    // With 0 workers decoding happens inside continueLoading() itself, so the counters can be
    // compared exactly after each call.
    registry.setPageCodec(counting.codec(), 0);
    AssetRegistry::LoadReport listing;
    registry.startLoading(AssetRegistry::filesOf(dir, listing));
    int calls = 0;
    // The limit of 10 calls turns a load that never ends into a failed check instead of a test
    // that hangs.
    for (bool done = false; !done && calls < 10;) {
        // Even with no time allowed a call must finish one page, or a caller with a tight budget
        // would never get to the end.
        done = registry.continueLoading(std::chrono::nanoseconds::zero());
        ++calls;
        EXPECT_EQ(counting.decoded.load(), calls);  // one page a call with no time to spare
        EXPECT_LE(counting.mostAlive.load(), 1);
    }
    // Three font pages take three calls: the call that handles the last page also reports the end,
    // without an extra empty one.
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(registry.loadReport().fonts, 3);
    EXPECT_FALSE(registry.loading());
}

}  // namespace
}  // namespace pf
