// Atlases as artists' packing tools write them: pictures stored trimmed, turned or both, in
// the hash or the array form, on a page of any name, are drawn exactly as the same pictures
// stored plain, on the software renderer and on OpenGL; damaged entries count as missing.

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/AssetRegistry.h"
#include "engine/Container.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/RenderContext.h"
#include "engine/TurnedPictures.h"

namespace pf {
namespace {

namespace fs = std::filesystem;

/// A test picture: `w` × `h` pixels, transparent outside `visible`.
struct Picture {
    // Serves as the key in the written atlas and as the name the registry is asked for.
    std::string name;
    int w;
    int h;
    SDL_Rect visible;
};

/// Odd sizes; margins on some sides and none on others; one picture without any.
const std::vector<Picture> kPictures = {
    {"wide", 13, 7, {2, 1, 9, 5}},
    {"tall", 5, 11, {0, 3, 4, 8}},
    {"full", 3, 3, {0, 0, 3, 3}},
    {"corner", 9, 16, {6, 13, 3, 3}},
};

/// Every visible pixel its own colour, half or wholly opaque.
SDL_Color colourAt(std::size_t picture, int x, int y) {
    // Sums above 255 wrap in the cast to Uint8. For picture 2 at (2, 2) green is 14 + 106 + 180 =
    // 300, stored as 44, and alpha is 255 because x + y is even.
    const auto k = static_cast<int>(picture);
    return SDL_Color{
        static_cast<Uint8>(x * 37 + y * 11 + k * 50), static_cast<Uint8>(x * 7 + y * 53 + k * 90),
        static_cast<Uint8>(x * y * 29 + k), static_cast<Uint8>((x + y) % 2 == 0 ? 255 : 128)};
}

// The right and bottom edges are exclusive: "wide" is visible in columns 2 to 10 and rows 1 to 5.
// All else is fully transparent, so trimming to `visible` loses nothing that could be drawn.
SDL_Color pixelOf(std::size_t i, int x, int y) {
    const SDL_Rect& v = kPictures[i].visible;
    const bool in = x >= v.x && x < v.x + v.w && y >= v.y && y < v.y + v.h;
    return in ? colourAt(i, x, y) : SDL_Color{0, 0, 0, 0};
}

void put(SDL_Surface* s, int x, int y, SDL_Color c) {
    // The pitch is in bytes, so a quarter of it is the row length in pixels; this needs a surface
    // with 32 bits a pixel. Coordinates are not checked, and the callers size their page to fit.
    static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x] =
        SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a);
}

/// Writes the pictures plain, one pixel from the page's edge and two apart, each with its edge
/// pixels repeated one pixel outwards (as the game's own pages are, so smoothing on OpenGL
/// sees the same neighbours).
void writePlain(const fs::path& dir) {
    fs::create_directories(dir);
    int width = 1;
    int height = 0;
    for (const Picture& p : kPictures) {
        // Each picture takes its width plus a repeated column on both sides. The four give 1 + 15
        // + 7 + 5 + 11 = 39 columns, and the tallest gives 16 + 2 = 18 rows.
        width += p.w + 2;
        height = std::max(height, p.h + 2);
    }
    SDL_Surface* page =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(page, nullptr, 0);
    nlohmann::json frames = nlohmann::json::object();
    int x0 = 1;
    for (std::size_t i = 0; i < kPictures.size(); ++i) {
        const Picture& p = kPictures[i];
        // Runs one pixel beyond the picture on all sides; the clamp turns column -1 into column 0
        // and column w into w - 1. Neighbouring borders touch without overlapping: that of "wide"
        // ends in column 14 and that of "tall" begins in column 15.
        for (int y = -1; y <= p.h; ++y) {
            for (int x = -1; x <= p.w; ++x) {
                put(page, x0 + x, 1 + y,
                    pixelOf(i, std::clamp(x, 0, p.w - 1), std::clamp(y, 0, p.h - 1)));
            }
        }
        // The frame leaves the repeated border out and has no trimming or turning fields, so this
        // atlas is the reference for the others.
        frames[p.name] = {{"frame", {{"x", x0}, {"y", 1}, {"w", p.w}, {"h", p.h}}}};
        x0 += p.w + 2;
    }
    ASSERT_EQ(IMG_SavePNG(page, (dir / "plain.png").string().c_str()), 0);
    SDL_FreeSurface(page);
    std::ofstream(dir / "plain.json") << nlohmann::json{{"frames", frames}}.dump();
}

// One way of storing the pictures. The test fills these fields by position, so their order must
// match its list.
struct Packing {
    const char* label;
    bool trim;
    bool rotate;
    /// A turned picture's frame gives the rectangle's sizes on the page, not upright.
    bool pageSizedFrames;
    bool array;
    /// The page has a name of its own, given in meta.image.
    bool namedPage;
};

/// Writes the pictures as `how` says, side by side from the page's top-left corner with no
/// margin, the last one at the right edge and the tallest at the bottom.
void writeStored(const fs::path& dir, const Packing& how) {
    fs::create_directories(dir);
    struct Stored {
        SDL_Rect box;  ///< what is stored, upright, in the picture
        int pageW;
        int pageH;
    };
    // A first pass settles what is stored of each picture and how large the page must be, since
    // the surface needs its size before anything is drawn.
    std::vector<Stored> stored;
    int width = 0;
    int height = 0;
    for (const Picture& p : kPictures) {
        const SDL_Rect box = how.trim ? p.visible : SDL_Rect{0, 0, p.w, p.h};
        const bool turn = how.rotate;
        // A turned picture swaps its sides on the page: the visible 9 × 5 of "wide" takes 5 × 9.
        stored.push_back({box, turn ? box.h : box.w, turn ? box.w : box.h});
        // One column separates neighbours, and a width still at zero marks the first picture,
        // which needs none. Trimmed and turned, the row is 5 + 9 + 4 + 4 = 22 wide.
        width += stored.back().pageW + (width == 0 ? 0 : 1);
        height = std::max(height, stored.back().pageH);
    }
    SDL_Surface* page =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    // Pixels between the pictures that no one should see.
    SDL_FillRect(page, nullptr, SDL_MapRGBA(page->format, 255, 0, 255, 255));
    nlohmann::json frames = how.array ? nlohmann::json::array() : nlohmann::json::object();
    int x0 = 0;
    for (std::size_t i = 0; i < kPictures.size(); ++i) {
        const Picture& p = kPictures[i];
        const Stored& s = stored[i];
        for (int y = 0; y < s.box.h; ++y) {
            for (int x = 0; x < s.box.w; ++x) {
                // Turned a quarter clockwise: the picture's row y is the page's column
                // pageW - 1 - y.
                const int px = how.rotate ? s.pageW - 1 - y : x;
                // For "wide", trimmed and turned, the page width is 5: its stored pixel (0, 0)
                // lands in column 4, row 0, and its last one, (8, 4), in column 0, row 8.
                const int py = how.rotate ? x : y;
                // The loop counts from the corner of the stored box, so the box's offset is added
                // to find the pixel in the whole picture.
                put(page, x0 + px, py, pixelOf(i, s.box.x + x, s.box.y + y));
            }
        }
        // With the same turned "wide", the frame says 5 × 9 in the page form and 9 × 5 in the
        // upright one. The spriteSourceSize below stays upright in both.
        const int fw = how.rotate && how.pageSizedFrames ? s.pageW : s.box.w;
        const int fh = how.rotate && how.pageSizedFrames ? s.pageH : s.box.h;
        nlohmann::json entry = {
            {"frame", {{"x", x0}, {"y", 0}, {"w", fw}, {"h", fh}}},
            {"rotated", how.rotate},
            {"trimmed", how.trim},
            {"spriteSourceSize", {{"x", s.box.x}, {"y", s.box.y}, {"w", s.box.w}, {"h", s.box.h}}},
            {"sourceSize", {{"w", p.w}, {"h", p.h}}},
        };
        if (how.array) {
            // In the list form the name moves into the entry and carries a file ending. The test
            // still looks the picture up without it, so loading has to drop the ending.
            entry["filename"] = p.name + ".png";
            frames.push_back(entry);
        } else {
            frames[p.name] = entry;
        }
        x0 += s.pageW + 1;
    }
    // Without a name in meta the page shares its stem with stored.json, which is then all there is
    // to find it by.
    const std::string png = how.namedPage ? "pictures-page.png" : "stored.png";
    ASSERT_EQ(IMG_SavePNG(page, (dir / png).string().c_str()), 0);
    SDL_FreeSurface(page);
    nlohmann::json doc = {{"frames", frames}};
    if (how.namedPage) {
        doc["meta"] = {{"image", png}, {"size", {{"w", width}, {"h", height}}}};
    }
    std::ofstream(dir / "stored.json") << doc.dump();
}

/// How one picture is drawn.
struct Draw {
    // Goes into the failure messages. The table below names just the fields it changes, so the
    // others keep the defaults given here.
    const char* label;
    float x = 20.0f;
    float y = 20.0f;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    float rotation = 0.0f;
    Color tint{};
    float alpha = 1.0f;
    bool smooth = true;
    bool turnedStore = false;  ///< turned pictures kept by a TurnedPictures
    bool cached = false;       ///< inside a cached container
    bool clipped = false;      ///< inside a container with a clip rectangle
    bool skewed = false;
};

// Each row sets apart one way of drawing, so a failure points at it. A negative scale mirrors the
// picture about its own origin, towards smaller coordinates, which is why those rows start at 40:
// sixteen rows at scale -2 need 32.
const Draw kDraws[] = {
    {.label = "in place"},
    {.label = "between pixels", .x = 20.4f, .y = 19.6f},
    {.label = "enlarged smoothly", .scaleX = 2.5f, .scaleY = 2.5f},
    {.label = "enlarged as pixel art", .scaleX = 3.0f, .scaleY = 3.0f, .smooth = false},
    {.label = "flipped across", .x = 40.0f, .scaleX = -1.0f},
    {.label = "flipped upside down", .y = 40.0f, .scaleY = -2.0f},
    {.label = "turned", .x = 30.0f, .y = 30.0f, .rotation = 0.6f},
    {.label = "turned from the store",
     .x = 30.0f,
     .y = 30.0f,
     .rotation = 0.6f,
     .turnedStore = true},
    {.label = "tinted and faded", .tint = Color{200, 120, 60}, .alpha = 0.6f},
    {.label = "skewed", .skewed = true},
    {.label = "in a cached container", .x = 20.5f, .cached = true},
    {.label = "clipped", .clipped = true},
};

constexpr int kScreen = 96;

/// A hidden window and a renderer made by the driver named.
class AtlasFormatTest : public ::testing::TestWithParam<const char*> {
  protected:
    void SetUp() override {
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        const bool gl = std::string(GetParam()) == "opengl";
        window = SDL_CreateWindow("atlas", 0, 0, kScreen, kScreen,
                                  SDL_WINDOW_HIDDEN | (gl ? SDL_WINDOW_OPENGL : 0));
        ASSERT_NE(window, nullptr) << SDL_GetError();
        // SDL_CreateRenderer takes a driver's index, which differs between machines, so the driver
        // is looked up by name.
        for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
            SDL_RendererInfo info;
            if (SDL_GetRenderDriverInfo(i, &info) == 0 && GetParam() == std::string(info.name)) {
                // The flag asks for a renderer that can draw into textures.
                renderer = SDL_CreateRenderer(window, i, SDL_RENDERER_TARGETTEXTURE);
            }
        }
        if (renderer == nullptr) {
            // A machine without this driver skips the test instead of failing it. TearDown runs
            // all the same, so it must cope with a missing renderer and a sink that was never set.
            GTEST_SKIP() << "no " << GetParam() << " renderer here: " << SDL_GetError();
        }
        dir = fs::temp_directory_path() / ("pf-atlas-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        // Collects the log for the tests to look at. The sink refers to this fixture, so TearDown
        // has to put the former one back before the fixture goes.
        previous = Log::setSink([this](LogLevel, const std::string& line) { log.push_back(line); });
        sinkSet = true;
    }
    void TearDown() override {
        if (sinkSet) {
            Log::setSink(previous);
        }
        // The registries were made with the renderer, so they are let go before it is destroyed.
        plain.reset();
        stored.reset();
        if (renderer != nullptr) {
            SDL_DestroyRenderer(renderer);
        }
        if (window != nullptr) {
            SDL_DestroyWindow(window);
        }
        fs::remove_all(dir);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    std::unique_ptr<AssetRegistry> load(const fs::path& folder) {
        // A fresh registry for each load, so no frame or failure count from an earlier folder can
        // slip into the next check.
        auto registry = std::make_unique<AssetRegistry>(renderer, 1.0f);
        registry->loadFolder(folder);
        return registry;
    }

    /// The screen after drawing `f` as `d` says over a dark blue.
    std::vector<Uint32> drawn(const Frame& f, const Draw& d) {
        // Undoes any target or clip rectangle left by the drawing before, so each result depends
        // on its own settings alone.
        SDL_SetRenderTarget(renderer, nullptr);
        SDL_RenderSetClipRect(renderer, nullptr);
        SDL_SetRenderDrawColor(renderer, 20, 30, 80, 255);
        SDL_RenderClear(renderer);
        // Made anew for each drawing, so a turned picture kept for one frame cannot turn up in the
        // drawing of another.
        TurnedPictures turned(renderer);
        RenderContext ctx(renderer, 1.0f, d.turnedStore ? &turned : nullptr);
        auto image = std::make_shared<Image>(&f);
        image->x = d.x;
        image->y = d.y;
        image->scaleX = d.scaleX;
        image->scaleY = d.scaleY;
        image->rotation = d.rotation;
        image->tint = d.tint;
        image->alpha = d.alpha;
        image->smoothing = d.smooth;
        if (d.cached || d.clipped) {
            auto box = std::make_shared<Container>();
            box->addChild(image);
            if (d.clipped) {
                // The box sits at the origin, so this is a strip of the screen, columns 21 to 26
                // and rows 21 to 40. It cuts into the pictures placed at (20, 20) but leaves
                // something of each: "corner" shows in columns 26 to 28 and keeps column 26.
                box->clipRect = Rect{21.0f, 21.0f, 6.0f, 20.0f};
            }
            box->setCached(d.cached);
            box->render(ctx, Affine{}, 1.0f);
        } else {
            Affine m;
            if (d.skewed) {
                // The image is given a place, a scale and a rotation; the slant comes in through
                // the parent's matrix instead.
                m.c = 0.4f;
            }
            image->render(ctx, m, 1.0f);
        }
        std::vector<Uint32> px(kScreen * kScreen);
        // Reads the pixels back without presenting them, because the contents are no longer
        // certain after a present. Rows are packed with no padding, four bytes a pixel.
        SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, px.data(), kScreen * 4);
        return px;
    }

    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    fs::path dir;
    std::unique_ptr<AssetRegistry> plain;
    std::unique_ptr<AssetRegistry> stored;
    std::vector<std::string> log;
    Log::Sink previous;
    bool sinkSet = false;
};

TEST_P(AtlasFormatTest, PicturesStoredTrimmedOrTurnedAreDrawnAsThePlainOnes) {
    writePlain(dir / "plain");
    plain = load(dir / "plain");
    // An empty frame leaves just the backdrop. Comparing with it makes sure that two screens do
    // not agree merely because neither shows a picture.
    const std::vector<Uint32> background = drawn(Frame{}, Draw{"nothing"});
    const Packing packings[] = {
        {"trimmed", true, false, false, false, false},
        {"turned", false, true, false, false, false},
        {"trimmed and turned", true, true, false, false, false},
        {"trimmed and turned, frames as on the page", true, true, true, false, false},
        {"trimmed and turned, as a list", true, true, false, true, false},
        {"trimmed and turned, on a page named in meta", true, true, false, false, true},
    };
    for (const Packing& how : packings) {
        // Clears the last packing away, so a page or description left over from it cannot be
        // loaded in place of the new one.
        fs::remove_all(dir / "stored");
        writeStored(dir / "stored", how);
        // Replacing the registry ends the life of the frames taken from the former one, so they
        // are fetched again for each packing.
        stored = load(dir / "stored");
        for (const Picture& p : kPictures) {
            ASSERT_TRUE(stored->hasFrame(p.name)) << how.label << ": " << p.name;
            const Frame& want = plain->frame(p.name);
            const Frame& got = stored->frame(p.name);
            // The size is that of the whole upright picture, whatever was stored: "wide" stays 13
            // × 7 even when its 5 × 9 turned box is all the page holds.
            EXPECT_EQ(got.width, static_cast<float>(p.w)) << how.label << ": " << p.name;
            EXPECT_EQ(got.height, static_cast<float>(p.h)) << how.label << ": " << p.name;
            for (const Draw& d : kDraws) {
                const std::vector<Uint32> a = drawn(want, d);
                const std::vector<Uint32> b = drawn(got, d);
                ASSERT_NE(a, background) << d.label << " draws nothing";
                // Counts the differing pixels, one for each position where the two screens
                // disagree. No tolerance is given, so a single pixel off by one shade fails.
                const auto differ =
                    std::inner_product(a.begin(), a.end(), b.begin(), 0, std::plus<>(),
                                       [](Uint32 u, Uint32 v) { return u != v ? 1 : 0; });
                EXPECT_EQ(differ, 0) << how.label << ": " << p.name << " " << d.label;
            }
        }
    }
    // No packing may cause a complaint. The message is evaluated only on failure, so front() is
    // not called on an empty log.
    EXPECT_TRUE(log.empty()) << log.front();
}

TEST_P(AtlasFormatTest, ADamagedEntryIsLoggedAndCountsAsMissing) {
    // One good picture on a 16 × 8 page beside each damaged one.
    fs::create_directories(dir);
    SDL_Surface* page = SDL_CreateRGBSurfaceWithFormat(0, 16, 8, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(page, nullptr, SDL_MapRGBA(page->format, 0, 200, 0, 255));
    ASSERT_EQ(IMG_SavePNG(page, (dir / "damaged.png").string().c_str()), 0);
    SDL_FreeSurface(page);
    // The smallest entry that loads: a frame and nothing else.
    const nlohmann::json good = {{"frame", {{"x", 0}, {"y", 0}, {"w", 4}, {"h", 4}}}};
    struct Case {
        const char* label;
        nlohmann::json entry;
        // A part of the reason that the log must give for turning the entry down.
        const char* because;
    };
    // Copies the good entry and replaces or adds one key as a whole, so what is wrong with an
    // entry lies in that key.
    const auto with = [&good](const char* key, nlohmann::json value) {
        nlohmann::json e = good;
        e[key] = std::move(value);
        return e;
    };
    const nlohmann::json sprite = {{"x", 0}, {"y", 0}, {"w", 4}, {"h", 4}};
    const Case cases[] = {
        {"no frame", nlohmann::json{{"rotated", false}}, "has no frame"},
        {"a text for x", with("frame", {{"x", "0"}, {"y", 0}, {"w", 4}, {"h", 4}}), "frame.x"},
        {"a fraction", with("frame", {{"x", 0.5}, {"y", 0}, {"w", 4}, {"h", 4}}), "frame.x"},
        {"no height", with("frame", {{"x", 0}, {"y", 0}, {"w", 4}}), "frame.h is missing"},
        {"no area", with("frame", {{"x", 0}, {"y", 0}, {"w", 0}, {"h", 4}}), "no area"},
        {"a list for frame", with("frame", nlohmann::json::array({0, 0, 4, 4})), "not an object"},
        {"rotated as text", with("rotated", "yes"), "rotated"},
        {"trimmed as a number", with("trimmed", 1), "trimmed"},
        {"trimmed without its place", with("trimmed", true), "no spriteSourceSize"},
        {"a sprite of another size",
         with("spriteSourceSize", {{"x", 0}, {"y", 0}, {"w", 5}, {"h", 4}}), "spriteSourceSize"},
        {"a source smaller than the sprite",
         [&] {
             // The sprite begins at 2 and is 4 wide, so it ends at 6, past the source width of 5.
             // Its size still matches the frame, which keeps this case apart from the one before.
             nlohmann::json e = with("spriteSourceSize", {{"x", 2}, {"y", 0}, {"w", 4}, {"h", 4}});
             e["sourceSize"] = {{"w", 5}, {"h", 4}};
             return e;
         }(),
         "outside its sourceSize"},
        {"past the page's right edge", with("frame", {{"x", 13}, {"y", 0}, {"w", 4}, {"h", 4}}),
         "outside the 16 x 8 page"},
        {"turned past the page's bottom",
         [&] {
             // Upright, 9 × 2 would fit the 16 × 8 page. Turned, it takes 2 × 9 and passes the
             // bottom by one row, so the check has to use the turned sizes.
             nlohmann::json e = with("frame", {{"x", 0}, {"y", 0}, {"w", 9}, {"h", 2}});
             e["rotated"] = true;
             return e;
         }(),
         "outside the 16 x 8 page"},
        {"a negative place", with("frame", {{"x", -1}, {"y", 0}, {"w", 4}, {"h", 4}}), "negative"},
    };
    for (const Case& c : cases) {
        log.clear();
        // The temporary stream closes at the end of the statement, so the file is complete before
        // it is loaded. The page beside it stays the same for all cases.
        std::ofstream(dir / "damaged.json")
            << nlohmann::json{{"frames", {{"good", good}, {"bad", c.entry}}}}.dump();
        stored = load(dir);
        EXPECT_TRUE(stored->hasFrame("good")) << c.label;
        EXPECT_FALSE(stored->hasFrame("bad")) << c.label;
        EXPECT_TRUE(stored->frame("bad").placeholder) << c.label;
        // A bad entry counts once, and the good one beside it still loads.
        EXPECT_EQ(stored->loadReport().failures, 1) << c.label;
        // Name and reason must stand in the same line. A line that merely reports the missing
        // name, which the request for "bad" above may add, is not enough.
        const bool said = std::any_of(log.begin(), log.end(), [&](const std::string& l) {
            return l.find("\"bad\"") != std::string::npos && l.find(c.because) != std::string::npos;
        });
        EXPECT_TRUE(said) << c.label << ": " << (log.empty() ? "nothing logged" : log.front());
    }

    // Whole descriptions that cannot be read: nothing of them is registered.
    const std::pair<const char*, std::string> documents[] = {
        {"frames as a number", R"({"frames": 3})"},
        {"no frames", R"({"meta": {}})"},
        {"a page outside the folder", R"({"frames": {}, "meta": {"image": "../x.png"}})"},
        {"a page named by a number", R"({"frames": {}, "meta": {"image": 7}})"},
        {"not JSON", R"({"frames": {"good": )"},
        {"a list", R"([1, 2])"},
    };
    // The two documents with a bad page name have an empty frame list, so the failure they must
    // report can come from the page name alone.
    for (const auto& [label, text] : documents) {
        log.clear();
        std::ofstream(dir / "damaged.json") << text;
        stored = load(dir);
        EXPECT_EQ(stored->frameCount(), 0u) << label;
        EXPECT_EQ(stored->loadReport().failures, 1) << label;
        ASSERT_FALSE(log.empty()) << label;
        // Looks at the first line, so the unreadable description has to be reported before
        // anything else.
        EXPECT_NE(log.front().find("has no readable frame list"), std::string::npos) << log.front();
    }
}

// Runs both tests once with each driver. The driver's name becomes the ending of the test's name,
// where googletest allows letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Renderers, AtlasFormatTest, ::testing::Values("software", "opengl"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace pf
