/*
 * Loads game settings from JSON and checks what becomes of the settings object: a missing file
 * succeeds and leaves the defaults, given keys replace the fields they name, and bad input fails
 * with a message and changes nothing. The fixture writes each JSON text over the same scratch
 * file, so a text must be loaded before the next one is written.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "content/GameSettings.hpp"

namespace fs = std::filesystem;

namespace {

class SettingsFile : public ::testing::Test {
  protected:
    // The process id in the folder name keeps test processes that run at the same time out of each
    // other's files.
    SettingsFile()
        : dir(fs::temp_directory_path() / ("ember-settings-" + std::to_string(::getpid()))) {
        fs::create_directories(dir);
    }
    ~SettingsFile() override { fs::remove_all(dir); }
    fs::path Write(const std::string& text) {
        fs::path p = dir / "settings.json";
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the caller opens the path.
        std::ofstream(p) << text;
        return p;
    }
    fs::path dir;
};

}  // namespace

TEST_F(SettingsFile, DefaultsAreTheStandInsTestUnitsAndTheShippedFileKeepsThem) {
    content::GameSettings s;
    EXPECT_EQ(s.adUnits.banner, "local-test-banner");
    EXPECT_EQ(s.adUnits.interstitial, "local-test-interstitial");
    EXPECT_EQ(s.adUnits.testBanner, "local-test-banner");
    std::string error;
    ASSERT_TRUE(content::LoadGameSettings(content::DefaultSettingsPath(), s, &error)) << error;
    EXPECT_EQ(s.adUnits.interstitial, "local-test-interstitial");
    EXPECT_FALSE(s.adStandIn.loadFails);

    content::GameSettings missing;
    EXPECT_TRUE(content::LoadGameSettings(dir / "none.json", missing, &error));
    EXPECT_EQ(missing.adUnits.banner, "local-test-banner");
}

TEST_F(SettingsFile, ReadsEveryAdSettingAndRejectsBadValuesWithoutChangingAnything) {
    content::GameSettings s;
    std::string error;
    ASSERT_TRUE(content::LoadGameSettings(
        Write(R"({"ads": {"bannerUnitId": "b-1", "interstitialUnitId": "i-1",
                 "testBannerUnitId": "t-1",
                 "standIn": {"loadDelaySeconds": 2.5, "loadFails": true, "failMessage": "x"}}})"),
        s, &error))
        << error;
    EXPECT_EQ(s.adUnits.banner, "b-1");
    EXPECT_EQ(s.adUnits.interstitial, "i-1");
    EXPECT_EQ(s.adUnits.testBanner, "t-1");
    EXPECT_DOUBLE_EQ(s.adStandIn.loadDelaySeconds, 2.5);
    EXPECT_TRUE(s.adStandIn.loadFails);
    EXPECT_EQ(s.adStandIn.failMessage, "x");

    // In order: a number where a string belongs, text that is not JSON, a negative delay, and a
    // number too large for a double.
    for (const char* bad : {R"({"ads": {"bannerUnitId": 5}})", "{not json",
                            R"({"ads": {"standIn": {"loadDelaySeconds": -1}}})",
                            R"({"ads": {"standIn": {"loadDelaySeconds": 1e400}}})"}) {
        // A fresh copy for each bad text. Its banner "b-1" is not the default, so a loader that
        // reset the fields before failing would show up below.
        content::GameSettings kept = s;
        error.clear();
        EXPECT_FALSE(content::LoadGameSettings(Write(bad), kept, &error)) << bad;
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(kept.adUnits.banner, "b-1") << bad;
        EXPECT_DOUBLE_EQ(kept.adStandIn.loadDelaySeconds, 2.5) << bad;
    }
}

TEST_F(SettingsFile, TheRatePopupPageIsASetting) {
    content::GameSettings s;
    std::string error;
    ASSERT_TRUE(content::LoadGameSettings(content::DefaultSettingsPath(), s, &error)) << error;
    // Searching backwards from position 0 can match at the very start or not at all, which makes
    // this a prefix test.
    EXPECT_EQ(s.rateUrl.rfind("https://", 0), 0u) << s.rateUrl;
    ASSERT_TRUE(content::LoadGameSettings(Write(R"({"ratePopup": {"url": "https://a.invalid/r"}})"),
                                          s, &error))
        << error;
    EXPECT_EQ(s.rateUrl, "https://a.invalid/r");
    // The same object is loaded again, so the address from the load before must survive the
    // failure.
    EXPECT_FALSE(content::LoadGameSettings(Write(R"({"ratePopup": {"url": 3}})"), s, &error));
    EXPECT_EQ(s.rateUrl, "https://a.invalid/r");
}
