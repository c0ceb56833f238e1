// screensheet: the parts of scripts/screens.sh that read JSON and PNG files.
//
//   screensheet --sizes SCREENS_JSON              one "NAME<TAB>W<TAB>H" line per screen size
//   screensheet --get DUMP_JSON POINTER...        the values at JSON pointers, one a line
//   screensheet --match COND... -- DUMP_JSON...   the first dump for which every COND holds
//   screensheet --flat PNG...                     fails naming each PNG that is one colour
//   screensheet --sheet OUT_PNG --title TEXT [--height PX] [--width PX] (--label TEXT PNG)...
//
// COND is written as in DumpCondition.h, e.g. /popupsOnStage~missionsPopup. Each mode says
// what went wrong on stderr and exits 1; a wrong command line exits 2.

#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "Canvas.h"
#include "DumpCondition.h"
#include "ScreenSheet.h"
#include "ScreenSizes.h"

using namespace screensheet;

namespace {

// Never returns, so callers use it as a guard and carry on below without a return of their own.
[[noreturn]] void usage(const std::string& problem) {
    std::fprintf(stderr, "screensheet: %s\n", problem.c_str());
    std::fprintf(stderr,
                 "usage: screensheet --sizes SCREENS_JSON\n"
                 "       screensheet --get DUMP_JSON POINTER...\n"
                 "       screensheet --match COND... -- DUMP_JSON...\n"
                 "       screensheet --flat PNG...\n"
                 "       screensheet --sheet OUT_PNG --title TEXT [--height PX] [--width PX] "
                 "(--label TEXT PNG)...\n");
    std::exit(2);
}

/// Nullopt-like: a discarded value when the file cannot be read or parsed.
nlohmann::json readJson(const std::string& path) {
    // Both failures give the same discarded value, so callers need one is_discarded() test and
    // can't tell a missing file from bad JSON.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return nlohmann::json::value_t::discarded;
    }
    return nlohmann::json::parse(in, nullptr, false);
}

int sizes(const std::vector<std::string>& args) {
    if (args.size() != 1) {
        usage("--sizes takes one file");
    }
    std::vector<std::string> problems;
    const std::vector<ScreenSize> list = ScreenSizes::read(args[0], problems);
    // Problems go to stderr, which leaves stdout with nothing but the listing.
    for (const std::string& problem : problems) {
        std::fprintf(stderr, "screensheet: %s\n", problem.c_str());
    }
    for (const ScreenSize& s : list) {
        std::printf("%s\t%d\t%d\n", s.name.c_str(), s.width, s.height);
    }
    // Skipped entries alone don't fail the run; it fails only when no usable size is left.
    return list.empty() ? 1 : 0;
}

int get(const std::vector<std::string>& args) {
    if (args.size() < 2) {
        usage("--get takes a file and at least one pointer");
    }
    const nlohmann::json dump = readJson(args[0]);
    if (dump.is_discarded()) {
        std::fprintf(stderr, "screensheet: %s is not readable JSON\n", args[0].c_str());
        return 1;
    }
    int status = 0;
    // A pointer that fails still prints an empty line and the loop goes on, so the values after it
    // keep their place in the output.
    for (std::size_t i = 1; i < args.size(); ++i) {
        try {
            const nlohmann::json::json_pointer pointer(args[i]);
            if (!dump.contains(pointer)) {
                std::fprintf(stderr, "screensheet: %s has nothing at %s\n", args[0].c_str(),
                             args[i].c_str());
                status = 1;
                std::printf("\n");
                continue;
            }
            const nlohmann::json& v = dump.at(pointer);
            // Strings are printed bare, without JSON quotes or escapes; what is neither string nor
            // float is printed as compact JSON, such as true or [1,2].
            if (v.is_string()) {
                std::printf("%s\n", v.get<std::string>().c_str());
            } else if (v.is_number_float()) {
                // Whole values without ".0", so that a shell can count with them.
                const double d = v.get<double>();
                // Below 1e15 a double holds whole numbers exactly, so %.0f prints the true value:
                // 3.0 gives 3. Others take nine significant digits: 0.25 stays 0.25 and 1e15
                // becomes 1e+15.
                if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 1e15) {
                    std::printf("%.0f\n", d);
                } else {
                    std::printf("%.9g\n", d);
                }
            } else {
                std::printf("%s\n", v.dump().c_str());
            }
        } catch (const nlohmann::json::exception& e) {
            std::fprintf(stderr, "screensheet: '%s' is not a JSON pointer: %s\n", args[i].c_str(),
                         e.what());
            status = 1;
            std::printf("\n");
        }
    }
    return status;
}

int match(const std::vector<std::string>& args) {
    std::vector<DumpCondition> conditions;
    std::size_t i = 0;
    // Stops on the first "--", or at the end when there is none. Each condition is parsed before
    // any dump is opened, so a malformed one exits 2 without reading files.
    for (; i < args.size() && args[i] != "--"; ++i) {
        std::string error;
        auto condition = DumpCondition::parse(args[i], error);
        if (!condition) {
            usage(error);
        }
        conditions.push_back(std::move(*condition));
    }
    // One test covers a missing "--" and a "--" with nothing after it: for `/a --`, i is 1 and i +
    // 1 equals the size, 2.
    if (conditions.empty() || i + 1 >= args.size()) {
        usage("--match takes conditions, then --, then dump files");
    }
    // This text doubles as the mark that no dump has parsed yet. The test after the loop compares
    // against the same words, so the two must change together.
    std::string why = "no dump files were readable";
    // The ++i steps over the "--". Dumps are tried in the order given, and those after the first
    // match are never opened.
    for (++i; i < args.size(); ++i) {
        const nlohmann::json dump = readJson(args[i]);
        if (dump.is_discarded()) {
            std::fprintf(stderr, "screensheet: %s is not readable JSON; skipped\n",
                         args[i].c_str());
            continue;
        }
        // Starts afresh for each dump, so the final message describes the last readable one.
        why.clear();
        // Goes through all the conditions without stopping at a failure, so the message names each
        // one that failed. An empty `why` afterwards means that they all held.
        for (const DumpCondition& c : conditions) {
            if (!c.holds(dump)) {
                why += (why.empty() ? "" : "; ") + c.text() + ": " + c.found(dump);
            }
        }
        if (why.empty()) {
            std::printf("%s\n", args[i].c_str());
            return 0;
        }
        why = "in " + args[i] + ", " + why;
    }
    if (why.empty() || why == "no dump files were readable") {
        std::fprintf(stderr, "screensheet: none of the dumps is readable JSON\n");
    } else {
        std::fprintf(stderr, "screensheet: no dump matches; last %s\n", why.c_str());
    }
    return 1;
}

int flat(const std::vector<std::string>& args) {
    if (args.empty()) {
        usage("--flat takes PNG files");
    }
    int status = 0;
    for (const std::string& png : args) {
        const assetgen::Image image = readPng(png);
        // Tested before isFlat(), which also returns true for an empty image and would report a
        // missing file as one colour. The loop runs on after a failure, so each bad PNG gets
        // named.
        if (image.empty()) {
            std::fprintf(stderr, "screensheet: %s is missing or not a PNG\n", png.c_str());
            status = 1;
        } else if (isFlat(image)) {
            std::fprintf(stderr, "screensheet: %s is one flat colour\n", png.c_str());
            status = 1;
        }
    }
    return status;
}

int sheet(const std::vector<std::string>& args) {
    if (args.empty()) {
        usage("--sheet takes an output file");
    }
    const std::string out = args[0];
    // Without --title, the output path serves as the title.
    std::string title = out;
    int height = 320;
    int width = 2600;
    std::vector<std::pair<std::string, std::string>> shots;
    for (std::size_t i = 1; i < args.size(); ++i) {
        // Takes the argument after the current one and moves the loop's own i onto it, so the loop
        // doesn't then read the value as an option.
        auto value = [&]() -> std::string {
            if (i + 1 >= args.size()) {
                usage(args[i] + " needs a value");
            }
            return args[++i];
        };
        auto number = [&](int low, int high) {
            // Kept before value() moves i, so the message names the option and not its value.
            const std::string option = args[i];
            const std::string v = value();
            char* end = nullptr;
            const long n = std::strtol(v.c_str(), &end, 10);
            // *end refuses trailing text, as in 320px. strtol clamps a number too big for long to
            // the limits of long, which the range test then refuses.
            if (v.empty() || *end != '\0' || n < low || n > high) {
                usage(option + " must be a whole number in " + std::to_string(low) + ".." +
                      std::to_string(high) + ", not '" + v + "'");
            }
            return static_cast<int>(n);
        };
        if (args[i] == "--title") {
            title = value();
        } else if (args[i] == "--height") {
            height = number(16, 4096);
        } else if (args[i] == "--width") {
            width = number(64, 32768);
        } else if (args[i] == "--label") {
            // The two value() calls stand in separate statements because the order in which
            // function arguments are evaluated isn't fixed; as arguments of one call, label and
            // path could be swapped.
            const std::string label = value();
            shots.emplace_back(label, value());
        } else {
            usage("unknown argument '" + args[i] + "'");
        }
    }
    if (shots.empty()) {
        usage("--sheet needs at least one --label TEXT PNG");
    }
    // Comes before compose(), which draws the title and labels.
    assetgen::setBakedFonts({SCREENSHEET_PIXEL_FONT, SCREENSHEET_BOLD_FONT});
    ScreenSheet composer(title, height, width);
    int status = 0;
    // An unreadable shot sets the exit status to 1 but doesn't stop the work: the sheet is still
    // composed and written with its placeholder.
    for (const auto& [label, png] : shots) {
        if (!composer.add(label, png)) {
            std::fprintf(stderr, "screensheet: %s: cannot read %s; its cell says so\n", out.c_str(),
                         png.c_str());
            status = 1;
        }
    }
    if (!composer.compose().writePng(out)) {
        std::fprintf(stderr, "screensheet: cannot write %s\n", out.c_str());
        return 1;
    }
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        usage("choose --sizes, --get, --match, --flat or --sheet");
    }
    const std::string mode = argv[1];
    // argc is at least 2 here, so argv + 2 is at most the end and a mode without arguments gets an
    // empty list.
    const std::vector<std::string> args(argv + 2, argv + argc);
    // Exceptions from a mode end as exit 1. usage() leaves through std::exit, not by throwing, so
    // its exit 2 passes this by.
    try {
        if (mode == "--sizes") {
            return sizes(args);
        }
        if (mode == "--get") {
            return get(args);
        }
        if (mode == "--match") {
            return match(args);
        }
        if (mode == "--flat") {
            return flat(args);
        }
        if (mode == "--sheet") {
            return sheet(args);
        }
    } catch (const std::exception& e) {
        // A font file gone since the build, an image too large to make, ...
        std::fprintf(stderr, "screensheet: %s\n", e.what());
        return 1;
    }
    // Reached only when no mode matched, since each branch above returns.
    usage("unknown mode '" + mode + "'");
}
