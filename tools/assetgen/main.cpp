// assetgen: draws, renders and synthesises every asset of the game.
//
//   assetgen --scale N --out DIR --pixel-font TTF --bold-font OTF [--contact PNG] [--only A,B,...]
//            [--trim] [--rotate]
//   assetgen --loading --out DIR --pixel-font TTF --bold-font OTF
//   assetgen --sounds --out DIR
//
// Every mode first removes the files it writes from DIR, so a renamed asset never lingers.
// --stamp FILE is touched after a complete run (the build's record that the output is fresh).
// --trim and --rotate pack the pictures as artists' tools do, trimmed and turned; the game's
// own set is packed without them.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "AtlasPacker.h"
#include "Canvas.h"
#include "ContactSheet.h"
#include "FontCuts.h"
#include "Manifest.h"
#include "PictureRenderer.h"
#include "font/FontRenderer.h"
#include "sound/OggWriter.h"
#include "sound/WavWriter.h"

namespace fs = std::filesystem;
using namespace assetgen;

namespace {

struct Options {
    enum class Mode { None, Scale, Loading, Sounds } mode = Mode::None;
    int scale = 0;
    fs::path out;
    fs::path contact;
    fs::path stamp;
    std::string only;
    FontFiles fonts;
    AtlasPacker::Options packing;
};

[[noreturn]] void usage(const std::string& problem) {
    std::fprintf(stderr, "assetgen: %s\n", problem.c_str());
    std::fprintf(stderr,
                 "usage: assetgen --scale 1|2|4 --out DIR --pixel-font TTF --bold-font OTF "
                 "[--contact PNG] [--only TEXT] [--stamp FILE] [--trim] [--rotate]\n"
                 "       assetgen --loading --out DIR --pixel-font TTF --bold-font OTF\n"
                 "       assetgen --sounds --out DIR\n");
    std::exit(2);
}

Options parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                usage(arg + " needs a value");
            }
            return argv[++i];
        };
        if (arg == "--scale") {
            const std::string v = value();
            if (v != "1" && v != "2" && v != "4") {
                usage("--scale must be 1, 2 or 4, not '" + v + "'");
            }
            o.mode = Options::Mode::Scale;
            o.scale = std::stoi(v);
        } else if (arg == "--loading") {
            o.mode = Options::Mode::Loading;
        } else if (arg == "--sounds") {
            o.mode = Options::Mode::Sounds;
        } else if (arg == "--out") {
            o.out = value();
        } else if (arg == "--contact") {
            o.contact = value();
        } else if (arg == "--stamp") {
            o.stamp = value();
        } else if (arg == "--only") {
            o.only = value();
        } else if (arg == "--trim") {
            o.packing.trim = true;
        } else if (arg == "--rotate") {
            o.packing.rotate = true;
        } else if (arg == "--pixel-font") {
            o.fonts.pixel = value();
        } else if (arg == "--bold-font") {
            o.fonts.bold = value();
        } else {
            usage("unknown argument '" + arg + "'");
        }
    }
    if (o.mode == Options::Mode::None) {
        usage("choose --scale, --loading or --sounds");
    }
    if (o.out.empty()) {
        usage("--out is required");
    }
    if (o.mode != Options::Mode::Sounds && (o.fonts.pixel.empty() || o.fonts.bold.empty())) {
        usage("--pixel-font and --bold-font are required");
    }
    return o;
}

/// --only takes a comma-separated list of name fragments; no list selects everything.
bool selected(const Options& o, const std::string& name) {
    if (o.only.empty()) {
        return true;
    }
    std::size_t start = 0;
    while (start <= o.only.size()) {
        const std::size_t end = std::min(o.only.find(',', start), o.only.size());
        const std::string fragment = o.only.substr(start, end - start);
        if (!fragment.empty() && name.find(fragment) != std::string::npos) {
            return true;
        }
        start = end + 1;
    }
    return false;
}

/// Removes what an earlier run wrote (files with these extensions) and makes sure DIR exists.
void prepare(const fs::path& dir, const std::set<std::string>& extensions) {
    fs::create_directories(dir);
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (entry.is_regular_file() && extensions.count(entry.path().extension().string())) {
            fs::remove(entry.path());
        }
    }
}

void check(bool ok, const std::string& what) {
    if (!ok) {
        throw std::runtime_error("cannot write " + what);
    }
}

/// Every picture's name and size in points, one "NAME WIDTH HEIGHT" line each, whichever
/// were drawn: the game gives a picture it cannot load a placeholder of that size, so that
/// what is laid out around it stays in place.
bool writePictureSizes(const Manifest& m, const fs::path& file) {
    std::ofstream out(file, std::ios::binary);
    for (const PictureDef& def : m.pictures) {
        for (const std::string& name : def.frameNames()) {
            out << name << ' ' << def.width << ' ' << def.height << '\n';
        }
    }
    out.flush();
    return static_cast<bool>(out);
}

int generateScale(const Options& o) {
    prepare(o.out, {".png", ".json", ".fnt", ".sizes"});
    setBakedFonts(o.fonts);
    const Manifest& m = manifest();
    // Pages of 512 points a side unless a picture needs more: the game decodes its pages side
    // by side on every core, taking the largest first, and a dozen small pages share out
    // evenly where four big ones leave the core with the busiest page last to finish.
    int largest = 0;
    for (const PictureDef& def : m.pictures) {
        largest = std::max({largest, def.width * o.scale, def.height * o.scale});
    }
    AtlasPacker packer(std::max(512 * o.scale, largest + 8), 2, o.packing);
    ContactSheet sheet(o.scale);
    int frames = 0;
    for (const PictureDef& def : m.pictures) {
        if (!selected(o, def.name)) {
            continue;
        }
        const auto names = def.frameNames();
        for (int f = 0; f < static_cast<int>(names.size()); ++f) {
            Image image = renderPicture(def, f, o.scale);
            sheet.addPicture(names[f], image);
            packer.add(names[f], std::move(image));
            ++frames;
        }
    }
    packer.pack();
    check(packer.write(o.out, "atlas", o.scale), "the atlas pages in " + o.out.string());
    check(writePictureSizes(m, o.out / "pictures.sizes"), "pictures.sizes");
    int fonts = 0;
    for (const FontDef& def : m.fonts) {
        if (!selected(o, def.name)) {
            continue;
        }
        for (const FontDef& cut : fontCuts(def)) {
            const BitmapFont font = renderFont(cut, o.scale, o.fonts);
            check(writeBmFont(font, o.out), "font " + cut.name);
            sheet.addFont(font);
            ++fonts;
        }
    }
    if (!o.contact.empty()) {
        check(sheet.compose().writePng(o.contact), o.contact.string());
    }
    std::printf("assetgen: %dx: %d pictures in %d atlas pages, %d fonts\n", o.scale, frames,
                packer.pageCount(), fonts);
    return 0;
}

int generateLoading(const Options& o) {
    prepare(o.out, {".png", ".json"});
    setBakedFonts(o.fonts);
    for (const LoadingDef& def : manifest().loading) {
        // A loading picture is one small atlas of its own, drawn at its loading scale. The
        // page is no wider than its widest child, so the small ones go under the big one
        // instead of beside it, leaving less of the page empty: the page is alive together
        // with all the artwork at the end of the game's load.
        std::vector<std::pair<std::string, Image>> children;
        int widest = 0;
        for (const PictureDef& child : def.children) {
            const int scale = child.name == "bg" ? def.backdropScale : def.scale;
            children.emplace_back(child.name, renderPicture(child, 0, scale));
            widest = std::max(widest, children.back().second.width());
        }
        AtlasPacker packer(widest + 2);
        for (auto& [name, image] : children) {
            packer.add(name, std::move(image));
        }
        packer.pack();
        if (packer.pageCount() != 1) {
            throw std::runtime_error(def.name + " does not fit one page");
        }
        // Written as NAME.png / NAME.json: the picture is looked up by its own name.
        const fs::path tmp = o.out / ("." + def.name);
        fs::create_directories(tmp);
        check(packer.write(tmp, def.name, def.scale), def.name);
        fs::rename(tmp / (def.name + "0.png"), o.out / (def.name + ".png"));
        std::ifstream in(tmp / (def.name + "0.json"), std::ios::binary);
        std::string json((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        in.close();
        const std::string from = "\"" + def.name + "0.png\"";
        if (auto at = json.find(from); at != std::string::npos) {
            json.replace(at, from.size(), "\"" + def.name + ".png\"");
        }
        std::ofstream(o.out / (def.name + ".json"), std::ios::binary) << json;
        fs::remove_all(tmp);
    }
    std::printf("assetgen: %zu loading pictures\n", manifest().loading.size());
    return 0;
}

int generateSounds(const Options& o) {
    prepare(o.out, {".wav", ".ogg"});
    const auto& sounds = manifest().sounds;
    // Each sound is made and written on its own, so they are spread over the cores; the
    // bytes of each file do not depend on which thread made it.
    std::atomic<std::size_t> next{0};
    std::mutex failureMutex;
    std::string failure;
    auto work = [&] {
        for (std::size_t i = next++; i < sounds.size(); i = next++) {
            const SoundAssetDef& def = sounds[i];
            try {
                const Pcm pcm = def.synthesize();
                if (def.music) {
                    check(writeOggVorbis(pcm, o.out / (def.asset + ".ogg"), true), def.asset);
                } else {
                    check(writeWav(pcm, o.out / (def.asset + ".wav")), def.asset);
                }
            } catch (const std::exception& e) {
                std::lock_guard lock(failureMutex);
                if (failure.empty()) {
                    failure = e.what();
                }
            }
        }
    };
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    std::vector<std::thread> workers;
    for (unsigned t = 1; t < std::min<unsigned>(cores, static_cast<unsigned>(sounds.size())); ++t) {
        workers.emplace_back(work);
    }
    work();
    for (auto& w : workers) {
        w.join();
    }
    if (!failure.empty()) {
        throw std::runtime_error(failure);
    }
    std::printf("assetgen: %zu sounds\n", sounds.size());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const Options o = parse(argc, argv);
    const auto start = std::chrono::steady_clock::now();
    try {
        switch (o.mode) {
            case Options::Mode::Scale:
                generateScale(o);
                break;
            case Options::Mode::Loading:
                generateLoading(o);
                break;
            case Options::Mode::Sounds:
                generateSounds(o);
                break;
            case Options::Mode::None:
                break;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "assetgen: %s\n", e.what());
        return 1;
    }
    if (!o.stamp.empty()) {
        std::ofstream(o.stamp) << "done\n";
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("assetgen: finished in %.2f s\n", seconds);
    return 0;
}
