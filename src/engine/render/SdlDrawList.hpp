#pragma once

#include <vector>

#include <SDL.h>

#include "engine/core/Math.hpp"

namespace ember {

// One frame's drawing, recorded in reference pixels and replayable: the frame is drawn from it,
// and drawn again for a screenshot, so a capture never depends on what the back buffer holds
// after presenting. Textures named here must outlive the list (the caches keep every texture
// used in the current frame).
class SdlDrawList {
  public:
    void Clear();
    void Copy(SDL_Texture* texture, SDL_Rect dst, Color mod, SDL_BlendMode blend);
    // Mirrored and/or rotated copy; centre is the rotation point relative to dst.
    void CopyEx(SDL_Texture* texture, SDL_Rect dst, Color mod, SDL_BlendMode blend,
                SDL_RendererFlip flip, double angle, SDL_Point centre);
    // Copies the texture's `src` part to dst, scaled to fit, mirrored by flip.
    void CopyPart(SDL_Texture* texture, SDL_Rect src, SDL_Rect dst, Color mod, SDL_BlendMode blend,
                  SDL_RendererFlip flip);
    void FillRect(SDL_FRect rect, Color c);
    void Lines(const std::vector<SDL_FPoint>& points, Color c);
    void SetClip(const SDL_Rect* clip);  // nullptr: no clipping
    // Fills become copies of this opaque white texture, tinted: on a GL renderer they then share
    // the texture copies' shader program, so a first frame links one program rather than two.
    void FillWith(SDL_Texture* white) { white_ = white; }
    // Clears to black (letterbox bars), fills the canvas with background unless the first
    // command is a solid copy over all of it (a backdrop), plays every command.
    void Execute(SDL_Renderer* renderer, Color background) const;
    std::size_t Size() const { return ops_.size(); }

  private:
    enum class Kind : std::uint8_t { Copy, Fill, Lines, Clip };
    struct Op {
        Kind kind;
        SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
        SDL_RendererFlip flip = SDL_FLIP_NONE;
        bool ex = false;
        bool clipOn = false;
        bool part = false;  // src holds the part of the texture copied
        Color color;
        SDL_Texture* texture = nullptr;
        SDL_Rect dst{}, src{};
        SDL_Point centre{};
        double angle = 0;
        SDL_FRect rect{};
        int first = 0, count = 0;  // points_ range for Lines
    };
    bool CoversCanvas(SDL_Renderer* renderer) const;

    std::vector<Op> ops_;
    std::vector<SDL_FPoint> points_;
    SDL_Texture* white_ = nullptr;
};

}  // namespace ember
