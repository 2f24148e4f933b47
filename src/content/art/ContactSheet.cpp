/*
 * Paints two large overview pictures of the game's art and saves them as PNG files. One shows each
 * look standing idle, then each pose frame of a chosen fighter; the other shows the stages with
 * fighters on them, above a strip of shots, effects and HUD icons. Both place their parts by pixel
 * arithmetic on a single sheet and return whether the final write succeeded.
 */
#include "content/art/ContactSheet.hpp"

#include <SDL.h>

#include <vector>

#include "content/art/ArtColor.hpp"
#include "content/art/FighterLook.hpp"
#include "content/art/FighterPainter.hpp"
#include "content/art/HudIconPainter.hpp"
#include "content/art/Pose.hpp"
#include "content/art/ShotPainter.hpp"
#include "content/art/StagePainter.hpp"
#include "engine/render/PngWriter.hpp"

namespace content {

using namespace art;

bool WritePng(const ember::Image& image, const std::string& path) {
    std::vector<ember::Color> pixels = image.Pixels();
    // The surface borrows the memory of `pixels` instead of copying it, so the vector has to live
    // until the surface is freed. Rows are packed at 4 bytes a pixel, in the byte order red,
    // green, blue, alpha.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), image.Width(), image.Height(), 32,
                                           image.Width() * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return false;
    const bool ok = ember::PngWriter::Write(surface, path);
    SDL_FreeSurface(surface);
    return ok;
}

namespace {

constexpr int kColumns = 12;

// `top` shifts a whole block of cells, so each block can count its rows from 0. Tile and base line
// are drawn first, and the frame goes over them.
void Cell(ember::Image& sheet, int col, int row, int top, const ember::Image& frame) {
    const int x = col * kFighterFramePx.w, y = top + row * kFighterFramePx.h;
    const bool odd = (col + row) % 2 != 0;
    sheet.FillRect(static_cast<float>(x), static_cast<float>(y), kFighterFramePx.w,
                   kFighterFramePx.h, odd ? Hex(0x3a4250) : Hex(0x454d5c));
    sheet.FillRect(static_cast<float>(x), static_cast<float>(y + kFighterFramePx.h - 1),
                   kFighterFramePx.w, 1, Hex(0x8090a0));
    sheet.Draw(frame, x, y);
}

}  // namespace

bool WriteContactSheet(const std::string& path, int poseFighter) {
    // Rounds up, so a part-filled row still gets its space: 25 looks would need (25 + 11) / 12 = 3
    // rows.
    const int idleRows = (kLookCount + kColumns - 1) / kColumns;
    int poseCells = 0;
    for (Pose p : kAllPoses) poseCells += PoseFrameCount(p);
    const int poseRows = (poseCells + kColumns - 1) / kColumns;
    ember::Image sheet(kColumns * kFighterFramePx.w, (idleRows + poseRows) * kFighterFramePx.h + 8,
                       Hex(0x101014));
    for (int i = 0; i < kLookCount; ++i) {
        // Looks are numbered from 1, cells from 0.
        const auto frame = PaintFighterFrame(LookFor(i + 1), Pose::Idle, 0);
        Cell(sheet, i % kColumns, i / kColumns, 0, *frame);
    }
    const FighterLook look = LookFor(poseFighter);
    const int top = idleRows * kFighterFramePx.h + 8;
    int cell = 0;
    for (Pose p : kAllPoses) {
        for (int f = 0; f < PoseFrameCount(p); ++f, ++cell) {
            const auto frame = PaintFighterFrame(look, p, f);
            Cell(sheet, cell % kColumns, cell / kColumns, top, *frame);
            if (ContactFrame(p) == f) {
                // The strike point is measured within the frame, so the corner of its cell is
                // added: cell 14 is column 2, row 1.
                const ember::Vec2 hit = StrikePointPx(look, p, f);
                const float x = (cell % kColumns) * kFighterFramePx.w + hit.x;
                const float y = top + (cell / kColumns) * kFighterFramePx.h + hit.y;
                sheet.StrokeEllipse(x, y, 4, 4, 1.2f, Hex(0xff00ff));
            }
        }
    }
    return WritePng(sheet, path);
}

bool WriteBackdropSheet(const std::string& path) {
    constexpr int kW = 1280, kH = 720, kGroundH = 220, kExtras = 200;
    // Room for two by two stages, with the extras strip below them.
    ember::Image sheet(kW * 2, kH * 2 + kExtras, Hex(0x101014));
    const int standers[] = {1, 20, 33, 47};
    for (int k = 0; k < kStageCount; ++k) {
        const int x = (k % 2) * kW, y = (k / 2) * kH;
        sheet.Draw(*PaintBackground(k, kW, kH), x, y);
        sheet.Draw(*PaintGround(k, kW, kGroundH), x, y + kH - kGroundH);
        const int feet = y + kH - kGroundH + 30;  // fighters stand a little into the strip
        for (int i = 0; i < 2; ++i) {
            // Neighbouring stages share a fighter: stage 0 shows 1 and 20, stage 1 shows 20 and
            // 33, and the index wraps at the end of the list.
            const auto f =
                PaintFighterFrame(LookFor(standers[(k + i) % 4]), i ? Pose::Punch1 : Pose::Idle, 1);
            sheet.Draw(*f, x + 420 + i * 260 - kFighterFootX, feet - kFighterFramePx.h);
        }
    }
    int cx = 10;
    const int top = kH * 2 + 10;
    for (int who : {1, 12, 33, 47}) {
        for (bool big : {false, true})
            for (int f = 0; f < kShotFrameCount; ++f) {
                const auto shot = PaintShot(LookFor(who), big, f);
                // Centres the shot on top + 60 whatever its height; the spark and the dot below
                // are placed around the same line.
                sheet.Draw(*shot, cx, top + 30 - shot->Height() / 2 + 30);
                cx += shot->Width() + 6;
            }
        cx += 14;
    }
    sheet.Draw(*PaintSpark(64), cx, top + 28);
    cx += 74;
    sheet.Draw(*PaintSoftDot(32, Hex(0xffd080)), cx, top + 44);
    cx += 42;
    for (HudIcon icon : kAllHudIcons) {
        const auto img = PaintHudIcon(icon, 96);
        sheet.FillRect(static_cast<float>(cx), static_cast<float>(top), 96, 96, Hex(0x2a3a5a));
        sheet.Draw(*img, cx, top);
        // The small version is centred under the large one: 16 + 64 + 16 = 96.
        sheet.Draw(*PaintHudIcon(icon, 64), cx + 16, top + 104);
        cx += 104;
    }
    return WritePng(sheet, path);
}

}  // namespace content
