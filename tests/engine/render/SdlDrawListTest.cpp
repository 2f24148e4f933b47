#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "engine/render/SdlDrawList.hpp"

using namespace ember;

namespace {

constexpr int kW = 32, kH = 16;

// The pixels of a draw list executed on a software renderer over a surface of its own.
std::vector<std::uint32_t> Execute(const SdlDrawList& list, SDL_Renderer* renderer,
                                   Color background) {
    list.Execute(renderer, background);
    std::vector<std::uint32_t> pixels(kW * kH);
    EXPECT_EQ(
        SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), kW * 4),
        0);
    return pixels;
}

}  // namespace

// Fills drawn as tinted copies of a white texture must look exactly like fills: the colour,
// an opaque fill overwriting, a see-through one blending, and the background where none is.
TEST(SdlDrawList, FillsAsWhiteTextureCopiesLookLikeFills) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(surface, nullptr);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr);
    SDL_Texture* white =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 1, 1);
    ASSERT_NE(white, nullptr);
    const std::uint32_t opaqueWhite = 0xffffffff;
    ASSERT_EQ(SDL_UpdateTexture(white, nullptr, &opaqueWhite, 4), 0);

    SdlDrawList list;
    list.FillRect({0, 0, 16, 16}, {200, 40, 10, 255});
    list.FillRect({8, 0, 16, 8}, {0, 120, 250, 128});
    list.FillRect({26, 10, 4, 4}, {30, 60, 90, 0});  // see-through altogether: no mark
    const Color background{10, 20, 30, 255};
    const std::vector<std::uint32_t> filled = Execute(list, renderer, background);
    list.FillWith(white);
    const std::vector<std::uint32_t> copied = Execute(list, renderer, background);

    EXPECT_EQ(filled[8 * kW + 2], 0xffc8280au) << "opaque fill";
    EXPECT_EQ(filled[15 * kW + 31], 0xff0a141eu) << "background";
    EXPECT_NE(filled[2 * kW + 10], filled[2 * kW + 20]) << "the blend shows what is under it";
    for (int i = 0; i < kW * kH; ++i)
        ASSERT_EQ(copied[i], filled[i]) << "pixel " << i % kW << "," << i / kW;

    SDL_DestroyTexture(white);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}
