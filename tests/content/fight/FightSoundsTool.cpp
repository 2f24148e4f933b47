#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "content/fight/FightSounds.hpp"

namespace {

// 16-bit mono PCM, enough for sox and any player.
bool WriteWav(const std::filesystem::path& path, const ember::AudioClip& clip) {
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    const auto rate = static_cast<std::uint32_t>(clip.sampleRate);
    const auto bytes = static_cast<std::uint32_t>(clip.Samples().size() * 2);
    out.write("RIFF", 4);
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(bytes);
    for (float s : clip.Samples())
        u16(static_cast<std::uint16_t>(
            static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767))));
    return static_cast<bool>(out);
}

// A tool more than a test: writes every fight sound as a WAV file to listen to or measure
// (sox <file> -n stat). Run with --gtest_also_run_disabled_tests
// --gtest_filter='FightSoundFiles*'; EMBER_SOUND_DIR picks the folder.
TEST(FightSoundFiles, DISABLED_WriteWavFiles) {
    const char* dir = std::getenv("EMBER_SOUND_DIR");
    const std::filesystem::path out = dir ? dir : std::filesystem::temp_directory_path();
    const content::FightSounds& s = content::GetFightSounds();
    for (const auto& clip : {s.button, s.tick, s.horn, s.punch, s.smallBall, s.bigBall, s.expSmall,
                             s.expBig, s.whoosh, s.charge, s.fightMusic}) {
        const auto path = out / (clip->name + ".wav");
        ASSERT_TRUE(WriteWav(path, *clip)) << path;
        EXPECT_EQ(std::filesystem::file_size(path), 44 + clip->Samples().size() * 2);
    }
}

}  // namespace
