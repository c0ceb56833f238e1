/*
 * Turns a list of argument strings into one settings object, or into a message and no object.
 * parse() walks the list once, taking a flag's value through a local helper and checking it before
 * it is stored or narrowed. The first error ends the walk and discards what was gathered. A
 * repeated flag overwrites its earlier value, except for screenshots and dumps, which accumulate.
 */
#include "CommandLine.h"

#include <cerrno>
#include <cstdlib>

#include "ScreenLimits.h"

namespace pf {

namespace {

bool parseUint(const std::string& s, std::uint64_t& out) {
    // Nineteen digits cannot overflow 64 bits, since the largest, 9999999999999999999, is below
    // 18446744073709551615. The digit check also refuses the signs and leading spaces that
    // strtoull would accept. On this refusal out keeps its old value.
    if (s.empty() || s.size() > 19 || s.find_first_not_of("0123456789") != std::string::npos) {
        return false;
    }
    errno = 0;
    out = std::strtoull(s.c_str(), nullptr, 10);
    return errno == 0;
}

bool parseFramePath(const std::string& s, std::pair<std::uint64_t, std::filesystem::path>& out) {
    // Splits at the first colon, so the path may hold more of them: "12:a:b.png" gives frame 12
    // and path "a:b.png". An empty path is refused here, an empty frame number by parseUint().
    const auto colon = s.find(':');
    if (colon == std::string::npos || colon + 1 >= s.size()) {
        return false;
    }
    std::uint64_t f = 0;
    if (!parseUint(s.substr(0, colon), f) || f == 0) {
        return false;
    }
    out = {f, s.substr(colon + 1)};
    return true;
}

}  // namespace

const char* CommandLine::usage() {
    return "usage: pinkflight [options]\n"
           "  --size WxH        window or screen size in device pixels (default 960x640);\n"
           "                    landscape, 4:3 to 21:9, sides 240 to 3840\n"
           "  --fullscreen      fill the screen\n"
           "  --scale 1|2|4     force the artwork set (default: chosen from the screen)\n"
           "  --headless        no window: offscreen video, software renderer, no sound\n"
           "  --seed N          seed of the random generator\n"
           "  --clock virtual   virtual clock: 1/60 s per frame, as fast as possible\n"
           "  --clock real      real time (the default)\n"
           "  --script FILE     play timed input from FILE\n"
           "  --record FILE     write this play's input to FILE\n"
           "  --frames N        exit after N frames\n"
           "  --screenshot F:P  save a PNG of frame F to P (repeatable)\n"
           "  --dump F:P        write the state at frame F as JSON to P (repeatable)\n"
           "  --store-dir DIR   where the local store lives\n"
           "  --autopilot       let the autopilot play\n"
           "  --exit-at M       print M and exit with status 0 at once when the start-up\n"
           "                    reaches M: home-shown (the home screen's first frame is\n"
           "                    presented) or home-ready (its buttons accept touches)\n"
           "  --help            this text\n";
}

std::optional<CommandLine> CommandLine::parse(const std::vector<std::string>& args,
                                              std::string& error) {
    // Starts from the defaults, so a flag that is absent leaves its field as the structs
    // initialise it.
    CommandLine cl;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Taking a value moves i onto it, so the loop's own increment then passes to the next
        // flag. The reference a stays bound to the flag itself, which lets later messages still
        // name it. The value is not inspected: in "--script --headless", the second word becomes
        // the file name. On failure error is already set, so callers only return.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        // Parsing goes on after this flag, so a bad argument later in the list still makes the
        // whole call fail.
        if (a == "--help" || a == "-h") {
            cl.help = true;
        } else if (a == "--autopilot") {
            cl.autopilot = true;
        } else if (a == "--headless") {
            cl.engine.headless = true;
        } else if (a == "--fullscreen") {
            cl.engine.fullScreen = true;
        } else if (a == "--size") {
            if (!value(v)) {
                return std::nullopt;
            }
            // "960x640" splits into "960" and "640". In "960x" the second part is empty, and in
            // "960x640x2" it is "640x2"; parseUint() refuses both. The parts are cut only after
            // the separator is known to exist, because npos + 1 would wrap to 0.
            const auto x = v.find('x');
            std::uint64_t w = 0;
            std::uint64_t h = 0;
            if (x == std::string::npos || !parseUint(v.substr(0, x), w) ||
                !parseUint(v.substr(x + 1), h) ||
                !ScreenLimits::accepts(
                    static_cast<long long>(std::min<std::uint64_t>(w, 1u << 20)),
                    static_cast<long long>(std::min<std::uint64_t>(h, 1u << 20)))) {
                error = "--size wants a landscape screen WxH from 4:3 to 21:9, each side " +
                        std::to_string(ScreenLimits::kMinSide) + " to " +
                        std::to_string(ScreenLimits::kMaxSide) + " pixels, not '" + v + "'";
                return std::nullopt;
            }
            // The narrowing to int comes after the limits check. That check sees each side capped
            // at 1048576, because a 19-digit number can exceed what long long holds.
            cl.engine.widthPx = static_cast<int>(w);
            cl.engine.heightPx = static_cast<int>(h);
        } else if (a == "--scale") {
            if (!value(v)) {
                return std::nullopt;
            }
            if (v != "1" && v != "2" && v != "4") {
                error = "--scale must be 1, 2 or 4, not '" + v + "'";
                return std::nullopt;
            }
            // The value is known to be a single digit here, so subtracting '0' gives its number:
            // "4" becomes 4.
            cl.engine.forcedAssetScale = v[0] - '0';
        } else if (a == "--seed") {
            if (!value(v)) {
                return std::nullopt;
            }
            if (!parseUint(v, cl.engine.seed)) {
                error = "--seed wants a whole number, not '" + v + "'";
                return std::nullopt;
            }
        } else if (a == "--clock") {
            if (!value(v)) {
                return std::nullopt;
            }
            if (v != "virtual" && v != "real") {
                error = "--clock must be virtual or real, not '" + v + "'";
                return std::nullopt;
            }
            cl.engine.virtualClock = v == "virtual";
        } else if (a == "--script") {
            if (!value(v)) {
                return std::nullopt;
            }
            cl.script = v;
        } else if (a == "--record") {
            if (!value(v)) {
                return std::nullopt;
            }
            cl.record = v;
        } else if (a == "--frames") {
            if (!value(v)) {
                return std::nullopt;
            }
            // Zero is refused because a frames value of 0 already means running until quit.
            if (!parseUint(v, cl.frames) || cl.frames == 0) {
                error = "--frames wants a positive whole number, not '" + v + "'";
                return std::nullopt;
            }
        } else if (a == "--screenshot" || a == "--dump") {
            if (!value(v)) {
                return std::nullopt;
            }
            std::pair<std::uint64_t, std::filesystem::path> fp;
            // Both flags share this check, and a decides afterwards which list receives the pair.
            if (!parseFramePath(v, fp)) {
                error = a + " wants FRAME:PATH with a frame from 1, not '" + v + "'";
                return std::nullopt;
            }
            (a == "--dump" ? cl.dumps : cl.screenshots).push_back(fp);
        } else if (a == "--exit-at") {
            if (!value(v)) {
                return std::nullopt;
            }
            const auto moment = Automation::parseMoment(v);
            if (!moment) {
                error = "--exit-at must be home-shown or home-ready, not '" + v + "'";
                return std::nullopt;
            }
            cl.exitAt = *moment;
        } else if (a == "--store-dir") {
            if (!value(v)) {
                return std::nullopt;
            }
            cl.engine.storeDir = v;
        } else {
            error = "unknown option '" + a + "' (see --help)";
            return std::nullopt;
        }
    }
    return cl;
}

}  // namespace pf
