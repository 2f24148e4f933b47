/*
 * Records drawing commands as a flat list of Op values and plays them in order on an SDL renderer.
 * Recording methods only append, so later commands paint over earlier ones and a clip holds until
 * the next clip command. Execute changes no recorded command, which lets one list be played
 * several times until Clear empties it. Line points sit in one shared array that the ops refer to
 * by index, so ops_ and points_ must be cleared together.
 */
#include "engine/render/SdlDrawList.hpp"

namespace ember {

void SdlDrawList::Clear() {
    ops_.clear();
    points_.clear();
}

void SdlDrawList::Copy(SDL_Texture* texture, SDL_Rect dst, Color mod, SDL_BlendMode blend) {
    Op op{Kind::Copy};
    op.texture = texture;
    op.dst = dst;
    op.color = mod;
    op.blend = blend;
    ops_.push_back(op);
}

void SdlDrawList::CopyEx(SDL_Texture* texture, SDL_Rect dst, Color mod, SDL_BlendMode blend,
                         SDL_RendererFlip flip, double angle, SDL_Point centre) {
    // An unturned, unmirrored copy takes the plain path, where centre has no effect.
    if (flip == SDL_FLIP_NONE && angle == 0) {
        Copy(texture, dst, mod, blend);
        return;
    }
    Op op{Kind::Copy};
    op.ex = true;
    op.texture = texture;
    op.dst = dst;
    op.color = mod;
    op.blend = blend;
    op.flip = flip;
    op.angle = angle;
    op.centre = centre;
    ops_.push_back(op);
}

void SdlDrawList::CopyPart(SDL_Texture* texture, SDL_Rect src, SDL_Rect dst, Color mod,
                           SDL_BlendMode blend, SDL_RendererFlip flip) {
    Op op{Kind::Copy};
    op.part = true;
    // A plain SDL_RenderCopy cannot mirror, so a flip selects the extended call; angle stays 0.
    op.ex = flip != SDL_FLIP_NONE;
    op.texture = texture;
    op.src = src;
    op.dst = dst;
    op.color = mod;
    op.blend = blend;
    op.flip = flip;
    ops_.push_back(op);
}

void SdlDrawList::FillRect(SDL_FRect rect, Color c) {
    Op op{Kind::Fill};
    op.rect = rect;
    op.color = c;
    ops_.push_back(op);
}

void SdlDrawList::Lines(const std::vector<SDL_FPoint>& points, Color c) {
    if (points.size() < 2) return;
    Op op{Kind::Lines};
    // An index rather than a pointer, because points_ may reallocate as it grows. After a line of
    // 4 points, one of 3 gets first 4 and count 3.
    op.first = static_cast<int>(points_.size());
    op.count = static_cast<int>(points.size());
    op.color = c;
    points_.insert(points_.end(), points.begin(), points.end());
    ops_.push_back(op);
}

void SdlDrawList::SetClip(const SDL_Rect* clip) {
    Op op{Kind::Clip};
    op.clipOn = clip != nullptr;
    // The rect is copied, so the caller's may change or go away before playback.
    if (clip) op.dst = *clip;
    ops_.push_back(op);
}

// Tells whether the first command overwrites the whole canvas, making the background fill
// needless. It must be an unblended, unrotated copy: a blended one would let the background show
// through. On a 1280x720 canvas, dst {-10, 0, 1300, 720} reaches from -10 to 1290 and covers it,
// while {0, 0, 1279, 720} does not.
bool SdlDrawList::CoversCanvas(SDL_Renderer* renderer) const {
    if (ops_.empty()) return false;
    const Op& first = ops_.front();
    if (first.kind != Kind::Copy || first.blend != SDL_BLENDMODE_NONE || first.angle != 0)
        return false;
    int w = 0, h = 0;
    SDL_RenderGetLogicalSize(renderer, &w, &h);
    // The logical size is 0 when none was set; the canvas is then the whole output.
    if (w == 0 || h == 0) SDL_GetRendererOutputSize(renderer, &w, &h);
    const SDL_Rect& d = first.dst;
    return d.x <= 0 && d.y <= 0 && d.x + d.w >= w && d.y + d.h >= h;
}

void SdlDrawList::Execute(SDL_Renderer* renderer, Color background) const {
    // A clip left on the renderer would cut the background fill. SDL_RenderClear ignores clip and
    // viewport, so the black reaches the letterbox bars too.
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    if (!CoversCanvas(renderer)) {
        if (white_) {
            SDL_SetTextureColorMod(white_, background.r, background.g, background.b);
            SDL_SetTextureAlphaMod(white_, 255);
            SDL_SetTextureBlendMode(white_, SDL_BLENDMODE_NONE);
            SDL_RenderCopy(renderer, white_, nullptr, nullptr);  // the canvas inside the letterbox
        } else {
            SDL_SetRenderDrawColor(renderer, background.r, background.g, background.b, 255);
            SDL_RenderFillRect(renderer, nullptr);
        }
    }
    // Opaque fills overwrite: the software renderer blends every pixel of a fill otherwise.
    SDL_BlendMode drawBlend = SDL_BLENDMODE_NONE;
    // drawBlend mirrors the renderer's draw blend mode, starting from the NONE set above, so
    // repeated modes cost no call. A change of mode that bypasses this lambda would put the two
    // out of step.
    auto setDrawBlend = [&](SDL_BlendMode mode) {
        if (mode == drawBlend) return;
        SDL_SetRenderDrawBlendMode(renderer, mode);
        drawBlend = mode;
    };
    for (const Op& op : ops_) {
        switch (op.kind) {
            case Kind::Copy:
                // Modulation and blend mode are stored in the texture, so each copy sets them
                // again; an earlier command may have used the same texture with another tint.
                SDL_SetTextureColorMod(op.texture, op.color.r, op.color.g, op.color.b);
                SDL_SetTextureAlphaMod(op.texture, op.color.a);
                SDL_SetTextureBlendMode(op.texture, op.blend);
                // A null source means the whole texture. Part copies carry no centre and pass
                // null, which SDL takes as the middle of dst.
                if (op.ex)
                    SDL_RenderCopyEx(renderer, op.texture, op.part ? &op.src : nullptr, &op.dst,
                                     op.angle, op.part ? nullptr : &op.centre, op.flip);
                else
                    SDL_RenderCopy(renderer, op.texture, op.part ? &op.src : nullptr, &op.dst);
                break;
            case Kind::Fill:
                if (white_) {
                    SDL_SetTextureColorMod(white_, op.color.r, op.color.g, op.color.b);
                    SDL_SetTextureAlphaMod(white_, op.color.a);
                    // At alpha 255 blending would give the same pixels, so it is turned off; lower
                    // alphas need it.
                    SDL_SetTextureBlendMode(
                        white_, op.color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
                    SDL_RenderCopyF(renderer, white_, nullptr, &op.rect);
                    break;
                }
                setDrawBlend(op.color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
                SDL_SetRenderDrawColor(renderer, op.color.r, op.color.g, op.color.b, op.color.a);
                SDL_RenderFillRectF(renderer, &op.rect);
                break;
            case Kind::Lines:
                setDrawBlend(SDL_BLENDMODE_BLEND);
                SDL_SetRenderDrawColor(renderer, op.color.r, op.color.g, op.color.b, op.color.a);
                SDL_RenderDrawLinesF(renderer, &points_[static_cast<std::size_t>(op.first)],
                                     op.count);
                break;
            case Kind::Clip:
                SDL_RenderSetClipRect(renderer, op.clipOn ? &op.dst : nullptr);
                break;
        }
    }
    // Leaves the renderer unclipped even when the last recorded clip was never lifted.
    SDL_RenderSetClipRect(renderer, nullptr);
}

}  // namespace ember
