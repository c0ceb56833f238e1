#pragma once

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../support/FindShown.h"
#include "app/Main.h"
#include "engine/Harness.h"
#include "engine/Log.h"
#include "progress/UserDataManager.h"
#include "run/StoreShopper.h"
#include "services/UnsupportedAdvertising.h"
#include "services/UnsupportedGameServices.h"

namespace pf::test {

/// The whole game in-process on the virtual clock, with a fresh store folder.
class GameFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        UserDataManager::resetInstance();
        _previousSink =
            Log::setSink([this](LogLevel, const std::string& line) { log.push_back(line); });
    }
    void TearDown() override {
        main.reset();
        harness.reset();
        UserDataManager::resetInstance();
        Log::setSink(_previousSink);
    }

    /// Starts the game on a `w` × `h` screen; `store` (when not null) is the local store
    /// the game finds. Runs until the home screen has faded in.
    void start(nlohmann::json store = nullptr, std::unique_ptr<GameServices> services = nullptr,
               int w = 960, int h = 640) {
        startWith(
            [&store](const std::filesystem::path& file) {
                if (!store.is_null()) {
                    std::ofstream(file) << store.dump();
                }
            },
            std::move(services), w, h);
    }

    /// As start(), with `makeStore` putting whatever the game is to find at the store file's
    /// path (QF-Vornhalt.json in the harness's store folder).
    void startWith(const std::function<void(const std::filesystem::path&)>& makeStore,
                   std::unique_ptr<GameServices> services = nullptr, int w = 960, int h = 640) {
        EngineConfig config;
        config.widthPx = w;
        config.heightPx = h;
        harness = std::make_unique<Harness>(PINKFLIGHT_ASSET_ROOT, config);
        ASSERT_TRUE(harness->started());
        makeStore(storeFile());
        if (!services && makeServices) {
            services = makeServices(*harness);
        }
        if (!services) {
            services = std::make_unique<UnsupportedGameServices>();
        }
        if (!advertising) {
            advertising = std::make_unique<UnsupportedAdvertising>();
        }
        main = std::make_unique<Main>(harness->engine(), std::move(services),
                                      std::move(advertising), settings);
        if (reachability) {
            main->setReachability(std::move(reachability));
        }
        harness->engine().dumpExtra = [this](nlohmann::json& out) { main->dump(out); };
        main->start();
        harness->frames(1);  // the loading picture shows; the start-up runs after it
        harness->ms(400);    // the home screen fades in
    }

    nlohmann::json dump() { return harness->dump(); }

    /// One visit of the autopilot's shopper, planned now: a press where it looks, let go at
    /// its next look, a frame at a time. False when the visit has not ended in `maxFrames`.
    bool visitTheStore(StoreShopper& shopper, int maxFrames) {
        shopper.plan();
        bool down = false;
        for (int frames = 0; frames < maxFrames && shopper.busy(); ++frames) {
            if (down) {
                harness->release();
                down = false;
            } else if (const std::optional<Point> at = shopper.look()) {
                harness->press(at->x, at->y);
                down = true;
            }
            harness->frames(1);
        }
        return !shopper.busy();
    }
    std::filesystem::path storeFile() const { return harness->storeDir() / "QF-Vornhalt.json"; }

    /// Centre, in stage points, of the current screen's child `name` (or of a popup's).
    Point centreOf(const std::string& name) {
        DisplayObject* o = find(harness->engine().stage(), name);
        EXPECT_NE(o, nullptr) << name;
        if (o == nullptr) {
            return {};
        }
        const Rect local = o->localBounds();
        return o->localToGlobal({local.x + local.w / 2.0f, local.y + local.h / 2.0f});
    }
    void tapOn(const std::string& name) {
        const Point p = centreOf(name);
        harness->tap(p.x, p.y);
    }
    bool loggedContaining(const std::string& part) const {
        for (const auto& l : log) {
            if (l.find(part) != std::string::npos) {
                return true;
            }
        }
        return false;
    }
    bool logged(const std::string& line) const {
        for (const auto& l : log) {
            if (l == line) {
                return true;
            }
        }
        return false;
    }

    std::unique_ptr<Harness> harness;
    std::unique_ptr<Main> main;
    /// What the next start() hands to the game besides the game service (taken by it).
    std::unique_ptr<Advertising> advertising;
    std::unique_ptr<Reachability> reachability;
    ServiceSettings settings;
    /// Makes the game service of a start that is given none, once the harness exists.
    std::function<std::unique_ptr<GameServices>(Harness&)> makeServices;
    std::vector<std::string> log;

    /// The first shown object called `name`, depth first, or null.
    static DisplayObject* find(Container& c, const std::string& name) { return findShown(c, name); }

  private:
    Log::Sink _previousSink;
};

}  // namespace pf::test
