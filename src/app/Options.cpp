/*
 * Turns the command line into the options object and tells the caller whether to go on. An empty
 * result means start the game; a number means exit with that code, as after help, a version
 * request or a bad value. On the web build parsing is a stub that leaves the defaults. Elsewhere
 * each option is checked by itself during the parse, and rules that span several options are
 * checked afterwards, when it is known which ones were given.
 */
#include "app/Options.hpp"

#ifdef __EMSCRIPTEN__

namespace ember::app {

// A page has no command line: the game always starts as a player opens it. The parser stays
// out of the code the page downloads and compiles before its first frame (about 90 KB of it).
std::optional<int> ParseOptions(int, char**, Options&) {
    // Leaves the options untouched; the empty result lets the start go on.
    return std::nullopt;
}

}  // namespace ember::app

#else

#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <iostream>

#include <CLI/CLI.hpp>

namespace ember::app {

namespace {

// Range checks compare, and every comparison with NaN is false: NaN and infinity need their own.
const CLI::Validator kFinite(
    [](std::string& text) -> std::string {
        // The end pointer shows how far the number reached: at the start, nothing was read; before
        // the terminator, something trails it, as in "0.02s". The text "nan" does parse, so the
        // finite test has to reject it.
        char* end = nullptr;
        const double v = std::strtod(text.c_str(), &end);
        if (end == text.c_str() || *end != '\0' || !std::isfinite(v))
            return "Value " + text + " is not a finite number";
        // To the parser an empty string means the value is accepted; any other text is the error
        // to show.
        return {};
    },
    "FINITE");

// Unsigned parsing would take "-1" and wrap it, or clamp a too-large seed, silently.
const CLI::Validator kWholeNumber(
    [](std::string& text) -> std::string {
        std::uint64_t v = 0;
        const char* end = text.data() + text.size();
        // For an unsigned type this accepts no sign and reports a value of 2^64 or more as an
        // error. The end test then refuses leftovers such as the "x" in "12x".
        const auto [at, ec] = std::from_chars(text.data(), end, v);
        if (text.empty() || ec != std::errc() || at != end)
            return "Value " + text + " is not a whole number from 0 to 2^64-1";
        return {};
    },
    "UINT");

}  // namespace

// Options not given on the command line keep the values the caller passed in, because the parser
// writes only to those it meets.
std::optional<int> ParseOptions(int argc, char** argv, Options& o) {
    if (argc <= 1) return std::nullopt;  // the defaults; building the parser is a part of the start
    CLI::App cli{"Ember Duel - a one-on-one fighting game", "ember-duel"};
    cli.set_version_flag("--version", std::string("ember-duel ") + EMBER_VERSION);
    cli.add_flag("--headless", o.headless,
                 "Run without a window or sound, as fast as the CPU allows");
    cli.add_option("--frames", o.frames, "Stop after this many frames")
        ->check(CLI::Range(1LL, 1000000000LL));
    cli.add_option("--seed", o.seed, "Seed of the random source (same seed, same fight)")
        ->check(kWholeNumber);
    cli.add_option("--store", o.storePath, "Saved-progress file (default under $XDG_DATA_HOME)");
    // The existence check makes a mistyped path fail here, with a message, before anything of the
    // game starts.
    cli.add_option("--settings", o.settingsPath, "Game settings file (ad units, ad stand-in)")
        ->check(CLI::ExistingFile);
    cli.add_option("--scene", o.scene, "First scene to open (a wrong name lists them all)");
    cli.add_option("--width", o.width, "Window width")->check(CLI::Range(320, 7680));
    cli.add_option("--height", o.height, "Window height")->check(CLI::Range(180, 4320));
    cli.add_flag("--fullscreen", o.fullscreen, "Start in fullscreen");
    cli.add_option("--screenshot", o.screenshot,
                   "Write the last frame as a PNG and exit (with --frames): the 16:9 picture "
                   "without the window's bars, at the size it fills the window (1280x720 by "
                   "default)");
    cli.add_option("--input-script", o.inputScript,
                   "Headless key script: lines of '<frame> <key> down|up'")
        ->check(CLI::ExistingFile);
    cli.add_option("--script", o.script,
                   "Play a script of taps, keys, waits and checks (see the README); exits "
                   "non-zero when a check fails")
        ->check(CLI::ExistingFile);
    cli.add_option("--save-journal", o.saveJournal,
                   "Append each save's entries and its commit to FILE (for crash tests)");
    cli.add_option("--monkey", o.monkey,
                   "Play N seeded random events wherever a player could, checking the game "
                   "after each (with --seed; exits non-zero naming the event that failed)")
        ->check(CLI::Range(1LL, 100000000LL));
    cli.add_option("--frame-time", o.headlessFrameTime, "Headless frame length in seconds")
        ->check(kFinite & CLI::Range(0.001, 0.1));
    cli.add_option("--rate-url", o.rateUrl, "Page the rate popup's \"rate\" choice opens");
    cli.add_option("--log-level", o.logLevel, "trace, debug, info, warn, error or off")
        ->check(CLI::IsMember({"trace", "debug", "info", "warn", "error", "off"}));

    cli.add_flag("--fight", o.fight,
                 "Open the fight scene with the match given by --mode/--hero/--enemy");
    cli.add_option("--mode", o.mode, "1 story, 2 versus, 3 endless")->check(CLI::Range(1, 3));
    // The upper bound repeats the roster's fighter count as a plain number, here and for the
    // enemy, so a roster of another size needs both changed.
    cli.add_option("--hero", o.hero, "Hero fighter index")->check(CLI::Range(1, 47));
    cli.add_option("--enemy", o.enemy, "Enemy fighter index")->check(CLI::Range(1, 47));
    cli.add_flag("--autoplay", o.autoplay,
                 "A demo bot plays the hero through the on-screen controls");
    // FightSetup draws both fighters from the seeded world and sets versus mode itself, so --mode,
    // --hero and --enemy have no effect together with this flag.
    cli.add_flag("--demo", o.demo,
                 "A computer-vs-computer fight of random fighters; without --seed the seed "
                 "comes from the clock and is printed");

    cli.add_option("--fights", o.fights,
                   "Play this many seeded headless fights at once, the demo bot against the AI "
                   "over every hero-enemy pair in turn, and print the win table")
        ->check(CLI::Range(1LL, 100000000LL));
    cli.add_option("--threads", o.threads, "Worlds run at once by --fights (default: one per core)")
        ->check(CLI::Range(1, 1024));
    cli.add_option("--heat-map", o.heatMap, "With --fights: write the win table as a PNG");

    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // Help and version requests arrive here as exceptions too, and give exit code 0, while
        // real errors give a non-zero code.
        return cli.exit(e);  // prints help/version to stdout, errors to stderr
    }
    // No single option's check can see another option, so this pairing has to wait until the parse
    // is done. Without a frame limit there would be no last frame to capture.
    if (!o.screenshot.empty() && !o.frames) {
        std::cerr << "--screenshot needs --frames N (the frame to capture)\n";
        return 2;
    }
    // A batch reports its table; the fights' own chatter would drown it (and serialize them).
    if (o.fights > 0 && cli.count("--log-level") == 0) o.logLevel = "warn";
    // Only a batch produces the win table that the picture is drawn from.
    if (!o.heatMap.empty() && o.fights == 0) {
        std::cerr << "--heat-map needs --fights N\n";
        return 2;
    }
    // Asks whether the option was given instead of looking at its value, so an explicit seed equal
    // to the default is still respected.
    if (o.demo && cli.count("--seed") == 0) {
        const auto now = std::chrono::system_clock::now().time_since_epoch();
        // The remainder keeps the seed to at most nine digits, short enough to retype:
        // 1700000123456789 microseconds become 123456789.
        o.seed = static_cast<std::uint64_t>(
                     std::chrono::duration_cast<std::chrono::microseconds>(now).count()) %
                 1000000000;
        // Records that the player did not choose this seed, which the value alone cannot show.
        o.seedFromClock = true;
    }
    return std::nullopt;
}

}  // namespace ember::app

#endif  // __EMSCRIPTEN__
