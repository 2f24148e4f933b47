/*
 * Locates the JSON settings file and reads it over the caller's values. Reading works on a copy
 * that replaces the caller's settings only after parsing and the range check succeed, so a failure
 * at any point leaves them unchanged.
 */
#include "content/GameSettings.hpp"

#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/core/DataFiles.hpp"

namespace content {

std::filesystem::path DefaultSettingsPath() {
    // Found like the rest of the data; with none found, a path that does not exist: defaults.
    std::filesystem::path found = ember::FindDataFile("settings.json");
    if (!found.empty()) return found;
    // The fallback names the file in the first data directory, or relative to the working
    // directory when there are none.
    const auto dirs = ember::DataDirectories();
    return dirs.empty() ? std::filesystem::path("settings.json") : dirs.front() / "settings.json";
}

namespace {

using nlohmann::json;

// Copies `key` of `from` into `to` when present; a present value of the wrong type throws.
template <class T>
void Take(const json& from, const char* key, T& to) {
    // An absent key leaves the value already in the target, which is how defaults survive a
    // partial file.
    if (auto it = from.find(key); it != from.end()) to = it->get<T>();
}

}  // namespace

bool LoadGameSettings(const std::filesystem::path& path, GameSettings& out, std::string* error) {
    std::error_code ec;
    // With the error_code overload a failed lookup does not throw; it returns false and counts as
    // a missing file.
    if (!std::filesystem::exists(path, ec)) return true;
    std::string text;
    if (!ember::ReadWholeFile(path, text)) {
        if (error) *error = "cannot read " + path.string();
        return false;
    }
    GameSettings s = out;
    try {
        const json root = json::parse(text);
        if (auto ads = root.find("ads"); ads != root.end()) {
            Take(*ads, "bannerUnitId", s.adUnits.banner);
            Take(*ads, "interstitialUnitId", s.adUnits.interstitial);
            Take(*ads, "testBannerUnitId", s.adUnits.testBanner);
            if (auto standIn = ads->find("standIn"); standIn != ads->end()) {
                Take(*standIn, "loadDelaySeconds", s.adStandIn.loadDelaySeconds);
                Take(*standIn, "loadFails", s.adStandIn.loadFails);
                Take(*standIn, "failMessage", s.adStandIn.failMessage);
            }
        }
        if (auto rate = root.find("ratePopup"); rate != root.end()) Take(*rate, "url", s.rateUrl);
    } catch (const json::exception& e) {
        if (error) *error = path.string() + ": " + e.what();
        return false;
    }
    // Zero passes and -0.5 is refused; the negated form also refuses NaN, which fails every
    // comparison.
    if (!(s.adStandIn.loadDelaySeconds >= 0)) {
        if (error) *error = path.string() + ": ads.standIn.loadDelaySeconds must be 0 or more";
        return false;
    }
    out = std::move(s);
    return true;
}

}  // namespace content
