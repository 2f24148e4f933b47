/*
 * Plays a batch of headless fights on several threads, cycling through the hero and enemy pairs,
 * and reports the tallies as text and as a heat map. Run fills the tables and totals that Print
 * and WriteHeatMap read, so it has to come first. A fight's pair and seed follow from its index
 * alone, so it does not matter which thread plays it.
 */
#include "app/FightBatch.hpp"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <ostream>
#include <thread>
#include <vector>

#include <fmt/format.h>

#include "app/HeadlessFight.hpp"
#include "content/art/ContactSheet.hpp"
#include "engine/render/Image.hpp"

namespace ember::app {

// The arithmetic wraps in 64 bits by design. Each mixing step can be undone, so two indices of one
// batch cannot share a seed. The added 1 keeps seed 0, index 0 from starting at zero, which the
// mixing would leave at zero.
std::uint64_t FightBatch::FightSeed(std::uint64_t batchSeed, long long index) {
    // SplitMix64 over the pair (seed, index): neighbouring fights get unrelated seeds.
    std::uint64_t z = batchSeed * 0x9E3779B97F4A7C15ull + static_cast<std::uint64_t>(index) + 1;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

void FightBatch::Run() {
    struct Result {
        bool over = false, heroWon = false;
        double seconds = 0;
    };
    // One slot for each fight, sized before the threads start: workers write to different
    // elements, so they need no lock. A negative count gives an empty batch.
    std::vector<Result> results(static_cast<std::size_t>(std::max(0LL, fights)));
#ifdef __EMSCRIPTEN__
    threadsUsed = 1;  // the browser build has no threads
#else
    // hardware_concurrency() may return 0 when the count is unknown, hence the floor of 1.
    const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    // A positive `threads` wins over the core count, and there are never more workers than fights:
    // 8 threads for 3 fights become 3.
    threadsUsed = static_cast<int>(
        std::clamp<long long>(threads > 0 ? threads : cores, 1, std::max(1LL, fights)));
#endif

    const auto start = std::chrono::steady_clock::now();
    std::atomic<long long> next{0};
    auto work = [&] {
        // fetch_add gives each index to exactly one worker, and a slow fight holds up just the
        // thread playing it. A worker stops at the first index past the end.
        for (long long i; (i = next.fetch_add(1)) < fights;) {
            // The enemy changes fastest: with n fighters, pair 0 is hero 1 against enemy 1, and
            // pair n is hero 2 against enemy 1.
            const int pair = static_cast<int>(i % kPairs);
            const FightOutcome o =
                RunHeadlessFight(2, pair / game::kFighterCount + 1, pair % game::kFighterCount + 1,
                                 FightSeed(seed, i), {});
            results[static_cast<std::size_t>(i)] = {o.over, o.heroWon, o.simulatedSeconds};
        }
    };
    {
#ifndef __EMSCRIPTEN__
        // The calling thread works too, so the pool starts one thread fewer. Each jthread joins
        // when the block ends, so all results are written before the clock is read and the tally
        // begins.
        std::vector<std::jthread> pool;
        for (int t = 1; t < threadsUsed; ++t) pool.emplace_back(work);
#endif
        work();
    }
    wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    // Summed in fight order, so the figures do not depend on which thread finished first.
    for (auto& row : played) row.fill(0);
    // Totals start from zero, so a second Run replaces the first one's figures instead of adding
    // to them.
    for (auto& row : heroWins) row.fill(0);
    finished = totalHeroWins = 0;
    gameSeconds = 0;
    for (std::size_t i = 0; i < results.size(); ++i) {
        const int pair = static_cast<int>(i % kPairs);
        const auto h = static_cast<std::size_t>(pair / game::kFighterCount);
        const auto e = static_cast<std::size_t>(pair % game::kFighterCount);
        ++played[h][e];
        heroWins[h][e] += results[i].heroWon ? 1 : 0;
        finished += results[i].over ? 1 : 0;
        totalHeroWins += results[i].heroWon ? 1 : 0;
        gameSeconds += results[i].seconds;
    }
}

void FightBatch::Print(std::ostream& out) const {
    const double rate = wallSeconds > 0 ? gameSeconds / wallSeconds : 0;
    out << fmt::format("fights: {} (seed {}), {} ended, {} unfinished\n", fights, seed, finished,
                       fights - finished);
    // Enemy wins are the ended fights the hero did not win, which relies on heroWon being set only
    // for fights that ended.
    out << fmt::format("hero (demo bot) wins: {} ({:.1f}%), enemy wins: {}\n", totalHeroWins,
                       fights ? 100.0 * totalHeroWins / fights : 0.0, finished - totalHeroWins);
    out << fmt::format("game time: {:.1f} s in {:.2f} s wall on {} threads ({:.0f}x real time)\n",
                       gameSeconds, wallSeconds, threadsUsed, rate);
    // With two full rounds and 5 fights left over, this prints 2 times and "the first 5 pairs once
    // more".
    const long long rounds = fights / kPairs, extra = fights % kPairs;
    out << fmt::format("each pair played {} time(s){}\n", rounds,
                       extra ? fmt::format(", the first {} pairs once more", extra) : "");
    out << "hero wins by hero (rows) and enemy (columns):\n    ";
    for (int e = 1; e <= game::kFighterCount; ++e) out << fmt::format("{:>3}", e);
    out << "\n";
    for (int h = 0; h < game::kFighterCount; ++h) {
        out << fmt::format("{:>3} ", h + 1);
        for (int e = 0; e < game::kFighterCount; ++e) {
            const int n = played[h][e];
            // A dot marks a pair that was not played, as distinct from a 0 for one the hero never
            // won.
            out << (n ? fmt::format("{:>3}", heroWins[h][e]) : std::string("  ."));
        }
        out << "\n";
    }
}

bool FightBatch::WriteHeatMap(const std::filesystem::path& path, std::string* error) const {
    constexpr int kCell = 12, kGap = 1;
    constexpr int kSide = game::kFighterCount * kCell;
    Image map(kSide, kSide, {40, 40, 44, 255});
    for (int h = 0; h < game::kFighterCount; ++h)
        for (int e = 0; e < game::kFighterCount; ++e) {
            const int n = played[h][e];
            // Unplayed pairs keep the background grey, which also avoids dividing by zero.
            if (!n) continue;
            const float t = static_cast<float>(heroWins[h][e]) / static_cast<float>(n);
            // Blends from the colour of all losses to that of all wins, rounding to nearest. At t
            // = 0.5 red is 40 + 90 + 0.5, stored as 130.
            const auto mix = [t](int lost, int won) {
                return static_cast<std::uint8_t>(lost + (won - lost) * t + 0.5f);
            };
            // Heroes run down and enemies across, as in the printed table. Filling 11 of each
            // cell's 12 pixels leaves a grid line of background.
            map.FillRect(static_cast<float>(e * kCell), static_cast<float>(h * kCell), kCell - kGap,
                         kCell - kGap, {mix(40, 220), mix(90, 60), mix(210, 50), 255});
        }
    std::error_code ec;
    // A failure here is not reported by itself; the write below then fails and supplies the error.
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    if (!content::WritePng(map, path.string())) {
        if (error) *error = "could not write " + path.string();
        return false;
    }
    return true;
}

}  // namespace ember::app
