/*
 * Paints anti-aliased shapes into a row-major array of straight-alpha colours, and manages images
 * whose pixels are made on first use. The drawing methods share one pattern: call Edit, clip to
 * the image, work out each pixel's coverage, blend through BlendInto or BlendSpan, then take a new
 * version_. A deferred image keeps a Pending: PaintPending fills pixels_, ReleasePixels or
 * PackPixels drops them, and a later read repaints or unpacks them under the same version.
 * Pending's mutex serialises those changes, and its painted flag says whether pixels_ holds the
 * picture.
 */
#include "engine/render/Image.hpp"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <utility>

namespace ember {

namespace {

// Versions come from one counter shared by all images, so a version names one content: an image
// that dies and a new one at the same address can never be mistaken for each other by a cache.
std::atomic<std::uint32_t> gNextVersion{1};
// Relaxed order is enough because only the uniqueness of the number matters; it publishes no other
// data. Counting starts at 1, which leaves 0 free to mean "not painted yet" in Pending.
std::uint32_t NextVersion() {
    return gNextVersion.fetch_add(1, std::memory_order_relaxed);
}

// Source-over with straight alpha; `alpha` is the source alpha after coverage (0..255).
inline void BlendInto(Color& d, Color s, int alpha) {
    if (alpha <= 0) return;
    // An opaque source hides what is below, and a fully transparent pixel has no colour worth
    // mixing in, so both cases just store the source.
    if (alpha >= 255 || d.a == 0) {
        d = {s.r, s.g, s.b, static_cast<std::uint8_t>(std::min(alpha, 255))};
        return;
    }
    if (d.a == 255) {  // onto an opaque pixel (most of a backdrop): the same sums over 255
        // Adding 127 before dividing rounds to nearest. Red 200 at alpha 128 over red 100 gives
        // (25600 + 12700 + 127) / 255 = 150.
        const int keep = 255 - alpha;
        d.r = static_cast<std::uint8_t>((s.r * alpha + d.r * keep + 127) / 255);
        d.g = static_cast<std::uint8_t>((s.g * alpha + d.g * keep + 127) / 255);
        d.b = static_cast<std::uint8_t>((s.b * alpha + d.b * keep + 127) / 255);
        return;
    }
    // da is what remains of the lower pixel's alpha, and the colours are averaged by their share
    // of the total oa. With both alphas 128, da is 64 and oa 192, so red 200 over red 100 gives
    // (25600 + 6400 + 96) / 192 = 167. oa cannot be zero here, as alpha is at least 1, nor exceed
    // 255.
    const int da = (d.a * (255 - alpha) + 127) / 255;
    const int oa = alpha + da;
    const int half = oa / 2;
    d.r = static_cast<std::uint8_t>((s.r * alpha + d.r * da + half) / oa);
    d.g = static_cast<std::uint8_t>((s.g * alpha + d.g * da + half) / oa);
    d.b = static_cast<std::uint8_t>((s.b * alpha + d.b * da + half) / oa);
    d.a = static_cast<std::uint8_t>(oa);
}

// A pixel's four bytes as one number (the browser build's C++ library has no bit_cast).
inline std::uint32_t Bits(Color c) {
    std::uint32_t bits;
    std::memcpy(&bits, &c, sizeof bits);
    return bits;
}

// Compares all four channels at once, so pixels that differ only in alpha count as different.
inline bool Same(Color a, Color b) {
    return Bits(a) == Bits(b);
}

// One colour blended over a span at one alpha. Runs of one colour underneath (a backdrop, an
// earlier fill) all turn into the same colour, so each run is blended once.
void BlendSpan(Color* p, Color* end, Color s, int alpha) {
    if (p >= end || alpha <= 0) return;
    if (alpha >= 255) {
        std::fill(p, end, Color{s.r, s.g, s.b, 255});
        return;
    }
    while (p < end) {
        const Color under = *p;
        Color over = under;
        BlendInto(over, s, alpha);
        // Four pixels a compare while the run lasts.
        const std::uint64_t two = Bits(under) * 0x100000001ull;
        // The run starts one past p, so each pass of the outer loop advances by at least one
        // pixel. When a group of four fails the compare, the single-pixel loop below still picks
        // up its matching first pixels.
        Color* run = p + 1;
        for (std::uint64_t a, b; end - run >= 4; run += 4) {
            std::memcpy(&a, run, 8);
            std::memcpy(&b, run + 2, 8);
            if (a != two || b != two) break;
        }
        while (run < end && Same(*run, under)) ++run;
        std::fill(p, run, over);
        p = run;
    }
}

inline float Clamp01(float v) {
    return v < 0 ? 0 : (v > 1 ? 1 : v);
}

// Length of the overlap of [a0, a1) with the pixel [p, p + 1).
inline float Overlap(float a0, float a1, int p) {
    // For the span [2.25, 4.5), pixel 2 gets 0.75, pixel 3 gets 1 and pixel 4 gets 0.5; pixels
    // outside give a negative length, clamped to 0.
    return Clamp01(std::min(a1, p + 1.0f) - std::max(a0, static_cast<float>(p)));
}

// Half the width of an axis-aligned ellipse at height y from its centre; negative outside.
inline float HalfSpan(float rx, float ry, float y) {
    // A radius shrunk to zero or below also gives -1, so callers can pass rx - 1 without checking
    // it. Radii 5 and 5 at height 3 give 5 * sqrt(1 - 0.36) = 4.
    if (rx <= 0 || ry <= 0 || std::fabs(y) >= ry) return -1;
    float t = y / ry;
    return rx * std::sqrt(1 - t * t);
}

// Approximate signed distance from (dx, dy) to an ellipse centred at the origin (exact for
// circles): first-order, good near the edge, which is all that coverage needs.
inline float EllipseDistance(float dx, float dy, float rx, float ry) {
    if (rx == ry) return std::sqrt(dx * dx + dy * dy) - rx;
    const float nx = dx / rx, ny = dy / ry;
    // f is zero on the edge and negative inside; dividing it by the length of its gradient turns
    // it into roughly pixels. With radii 4 and 2, the point (5, 0) gives 0.5625 / 0.625 = 0.9,
    // where the true distance is 1.
    const float f = nx * nx + ny * ny - 1;
    const float gx = dx / (rx * rx), gy = dy / (ry * ry);
    const float g = 2 * std::sqrt(gx * gx + gy * gy);
    // The gradient vanishes at the centre, so the smaller radius stands in for the distance there
    // and avoids a division by zero.
    return g > 1e-6f ? f / g : -std::min(rx, ry);
}

}  // namespace

// The pixel count uses the clamped members, not the parameters, so width_ and height_ must be
// declared before pixels_ in the class.
Image::Image(int width, int height, Color fill)
    : width_(std::max(0, width)),
      height_(std::max(0, height)),
      pixels_(static_cast<std::size_t>(width_) * height_, fill),
      version_(NextVersion()) {}

// What a deferred image needs to make its pixels, possibly more than once. The mutex is held while
// painting, releasing or packing; painted is stored last, with release order, so a thread that
// sees it true also sees the finished pixels.
struct Image::Pending {
    std::mutex mutex;
    std::function<Image()> paint;
    std::atomic<bool> painted{false};
    std::atomic<std::uint32_t> version{0};  // of the picture painted, the same every time
    Packed packed;                          // set once, then only read
};

// The copy gets pixels of its own and no Pending, so it can be drawn on without touching the
// source. It shares the version because its content is the same.
Image::Image(const Image& other)
    : width_(other.width_),
      height_(other.height_),
      pixels_(other.Pixels()),
      version_(other.version_) {}

Image& Image::operator=(const Image& other) {
    if (this != &other) {
        // Pixels are fetched before the version is read, because painting a deferred source is
        // what sets its version_. Dropping pending_ keeps the old painter from overwriting the
        // assigned picture.
        pixels_ = other.Pixels();
        width_ = other.width_;
        height_ = other.height_;
        version_ = other.version_;
        pending_.reset();
    }
    return *this;
}

// The size is known at once, while paint runs only when pixels are needed. It must return an image
// of exactly this size, and the same picture each time, since it can run again after
// ReleasePixels.
std::shared_ptr<Image> Image::Deferred(int width, int height, std::function<Image()> paint) {
    auto image = std::make_shared<Image>();
    image->width_ = std::max(0, width);
    image->height_ = std::max(0, height);
    image->pending_ = std::make_shared<Pending>();
    image->pending_->paint = std::move(paint);
    return image;
}

bool Image::IsPainted() const {
    return !pending_ || pending_->painted.load(std::memory_order_acquire);
}

void Image::PaintPending() const {
    Pending& p = *pending_;
    if (p.painted.load(std::memory_order_acquire)) return;
    const std::lock_guard lock(p.mutex);
    // Checked again under the lock: another thread may have finished the painting while this one
    // waited.
    if (p.painted.load(std::memory_order_relaxed)) return;
    if (!p.packed.rowRuns.empty()) {  // unpacked, not painted again
        pixels_.resize(static_cast<std::size_t>(width_) * height_);
        for (int y = 0; y < height_; ++y)
            Unpack(p.packed, y, &pixels_[static_cast<std::size_t>(y) * width_]);
        version_ = p.version.load(std::memory_order_relaxed);
        p.painted.store(true, std::memory_order_release);
        return;
    }
    Image painted = p.paint();
    if (painted.width_ == width_ && painted.height_ == height_)
        pixels_ = std::move(painted.pixels_);
    else  // a painter that broke its promise leaves a clear image, not a crash
        pixels_.assign(static_cast<std::size_t>(width_) * height_, Color{0, 0, 0, 0});
    // The first painting takes a version and later ones reuse it, so a cache keyed on the version
    // stays valid across a release.
    if (p.version.load(std::memory_order_relaxed) == 0)
        p.version.store(NextVersion(), std::memory_order_relaxed);
    version_ = p.version.load(std::memory_order_relaxed);
    p.painted.store(true, std::memory_order_release);
}

// Requires a deferred image, as pending_ is used unchecked.
std::uint32_t Image::PendingVersion() const {
    // Known once painted, also while released: asking must not paint it again.
    if (const std::uint32_t v = pending_->version.load(std::memory_order_acquire)) return v;
    PaintPending();
    return version_;
}

// Plain images are left alone, since nothing could bring their pixels back. For a deferred one the
// next read unpacks or repaints.
void Image::ReleasePixels() const {
    if (!pending_) return;
    const std::lock_guard lock(pending_->mutex);
    if (!pending_->painted.load(std::memory_order_relaxed)) return;
    pending_->painted.store(false, std::memory_order_release);
    // Swapping with an empty vector gives the memory back, where clear() would keep the capacity.
    std::vector<Color>().swap(pixels_);
}

// Replaces the pixels with per-row runs of equal colour; returns false, with the pixels kept, when
// that saves too little. The runs are built once: after a later unpacking, a second call only
// drops the pixels again.
bool Image::PackPixels() const {
    if (!pending_ || !IsPainted()) return false;
    const std::lock_guard lock(pending_->mutex);
    Packed& packed = pending_->packed;
    // A run costs 6 bytes, 4 for the colour and 2 for the length, and the runs may take at most
    // half the bytes of the pixels. An image of 1200 pixels has 4800 bytes, so it packs with up to
    // 2400 / 6 = 400 runs.
    if (packed.rowRuns.empty()) {
        // Counted first, so a picture that does not pack costs no allocation.
        const std::size_t limit =
            pixels_.size() * sizeof(Color) / 2 / (sizeof(Color) + sizeof(std::uint16_t));
        std::size_t runs = 0;
        for (int y = 0; y < height_ && runs <= limit; ++y) {
            const Color* row = &pixels_[static_cast<std::size_t>(y) * width_];
            // A new run starts at each row, at each colour change and after 65535 equal pixels,
            // the most a 16-bit length holds. The packing loop below must split in the same
            // places, or the count and the reserved sizes would be wrong.
            for (int x = 0, n = 0; x < width_; ++x, ++n)
                if (x == 0 || !Same(row[x], row[x - 1]) || n == 0xffff) ++runs, n = 0;
        }
        if (runs > limit) return false;
        packed.colors.reserve(runs);
        packed.lengths.reserve(runs);
        packed.rowRuns.reserve(static_cast<std::size_t>(height_) + 1);
        for (int y = 0; y < height_; ++y) {
            packed.rowRuns.push_back(static_cast<std::uint32_t>(packed.colors.size()));
            const Color* row = &pixels_[static_cast<std::size_t>(y) * width_];
            for (int x = 0; x < width_; ++x) {
                if (x == 0 || !Same(row[x], packed.colors.back()) ||
                    packed.lengths.back() == 0xffff) {
                    packed.colors.push_back(row[x]);
                    packed.lengths.push_back(0);
                }
                ++packed.lengths.back();
            }
        }
        // One extra entry closes the last row, so Unpack can read rowRuns[y + 1] for every row. It
        // also leaves rowRuns non-empty, which is how IsPacked and PaintPending recognise a packed
        // image.
        packed.rowRuns.push_back(static_cast<std::uint32_t>(packed.colors.size()));
    }
    pending_->painted.store(false, std::memory_order_release);
    std::vector<Color>().swap(pixels_);
    return true;
}

// Writes a whole row to out, which needs room for the image's width. If row 0 is three red and two
// blue pixels, rowRuns begins 0, 2 and the lengths 3, 2; fill_n returns its end, so the next run
// continues there.
void Image::Unpack(const Packed& packed, int y, Color* out) {
    const auto y0 = static_cast<std::size_t>(y);
    for (std::uint32_t k = packed.rowRuns[y0]; k < packed.rowRuns[y0 + 1]; ++k)
        out = std::fill_n(out, packed.lengths[k], packed.colors[k]);
}

bool Image::IsPacked() const {
    return pending_ && !pending_->packed.rowRuns.empty();
}

// Reads a packed image row by row without restoring all its pixels. scratch needs room for width_
// pixels but is used only on that path, so callers must read through the returned pointer. y must
// lie within the image.
const Color* Image::Row(int y, Color* scratch) const {
    if (!IsPainted() && IsPacked()) {
        Unpack(pending_->packed, y, scratch);
        return scratch;
    }
    Realize();
    return &pixels_[static_cast<std::size_t>(y) * width_];
}

Color Image::At(int x, int y) const {
    Realize();
    // Reading outside the image gives transparent black, so callers can sample past the edges.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
    return pixels_[static_cast<std::size_t>(y) * width_ + x];
}

void Image::Set(int x, int y, Color c) {
    Edit();
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[static_cast<std::size_t>(y) * width_ + x] = c;
    // Reached only when a pixel was written; a write outside the image returns before the version
    // is renewed.
    version_ = NextVersion();
}

void Image::Blend(int x, int y, Color c) {
    Edit();
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    BlendInto(pixels_[static_cast<std::size_t>(y) * width_ + x], c, c.a);
    version_ = NextVersion();
}

void Image::FillRect(float x, float y, float w, float h, Color c) {
    Edit();
    // A negative size extends to the other side: x = 10 with w = -4 becomes x = 6 with w = 4.
    if (w < 0) x += w, w = -w;
    if (h < 0) y += h, h = -h;
    const int ix0 = std::max(0, static_cast<int>(std::floor(x)));
    const int iy0 = std::max(0, static_cast<int>(std::floor(y)));
    const int ix1 = std::min(width_, static_cast<int>(std::ceil(x + w)));
    const int iy1 = std::min(height_, static_cast<int>(std::ceil(y + h)));
    if (ix0 >= ix1 || iy0 >= iy1 || c.a == 0) return;
    // Columns inside the rect are fully covered: one alpha per row, a plain fill when opaque
    // (backdrops are mostly such rows). Edge columns take their partial coverage.
    const int fx0 = std::clamp(static_cast<int>(std::ceil(x)), ix0, ix1);
    // For x = 1.25 and w = 3, columns 2 and 3 are full while 1 and 4 get 0.75 and 0.25. The lower
    // bound fx0 matters for a rect inside a single column: the first edge loop paints it, and the
    // span and second loop stay empty instead of blending it again.
    const int fx1 = std::clamp(static_cast<int>(std::floor(x + w)), fx0, ix1);
    for (int py = iy0; py < iy1; ++py) {
        // Vertical coverage is folded into the alpha once per row, so a corner pixel gets the
        // product of both coverages.
        const float cy = Overlap(y, y + h, py) * c.a;
        Color* row = &pixels_[static_cast<std::size_t>(py) * width_];
        for (int px = ix0; px < fx0; ++px)
            BlendInto(row[px], c, static_cast<int>(Overlap(x, x + w, px) * cy + 0.5f));
        BlendSpan(row + fx0, row + fx1, c, static_cast<int>(cy + 0.5f));
        for (int px = fx1; px < ix1; ++px)
            BlendInto(row[px], c, static_cast<int>(Overlap(x, x + w, px) * cy + 0.5f));
    }
    version_ = NextVersion();
}

void Image::FillCircle(float cx, float cy, float r, Color c) {
    // Equal radii take the exact branch of EllipseDistance.
    FillEllipse(cx, cy, r, r, c);
}

void Image::FillEllipse(float cx, float cy, float rx, float ry, Color c) {
    Edit();
    if (rx <= 0 || ry <= 0 || c.a == 0) return;
    const int iy0 = std::max(0, static_cast<int>(std::floor(cy - ry - 1)));
    const int iy1 = std::min(height_, static_cast<int>(std::ceil(cy + ry + 1)));
    for (int py = iy0; py < iy1; ++py) {
        const float dy = py + 0.5f - cy;
        // Pixels within the shrunken ellipse are fully covered, those outside the grown one
        // not at all; only the band between needs a distance.
        const float outer = HalfSpan(rx + 1, ry + 1, dy);
        if (outer < 0) continue;
        const float inner = HalfSpan(rx - 1, ry - 1, dy);
        // Pixels are judged by their centres at px + 0.5, hence the shift by half. With cx = 10
        // and outer = 4, the row runs from pixel 6 to 13, whose centres are 6.5 and 13.5.
        const int ox0 = std::max(0, static_cast<int>(std::ceil(cx - outer - 0.5f)));
        const int ox1 = std::min(width_ - 1, static_cast<int>(std::floor(cx + outer - 0.5f)));
        // Starts as an empty interval, so a row that misses the shrunken ellipse is drawn entirely
        // by edge().
        int in0 = ox1 + 1, in1 = ox1;
        if (inner >= 0) {
            in0 = std::max(ox0, static_cast<int>(std::ceil(cx - inner - 0.5f)));
            in1 = std::min(ox1, static_cast<int>(std::floor(cx + inner - 0.5f)));
        }
        Color* row = &pixels_[static_cast<std::size_t>(py) * width_];
        auto edge = [&](int px) {
            const float d = EllipseDistance(px + 0.5f - cx, dy, rx, ry);
            // Coverage falls from 1 at half a pixel inside the edge to 0 at half a pixel outside,
            // and is 0.5 on the edge itself; the last 0.5 rounds the alpha.
            BlendInto(row[px], c, static_cast<int>(Clamp01(0.5f - d) * c.a + 0.5f));
        };
        if (in0 > in1) {
            for (int px = ox0; px <= ox1; ++px) edge(px);
            continue;
        }
        for (int px = ox0; px < in0; ++px) edge(px);
        BlendSpan(row + in0, row + in1 + 1, c, c.a);
        for (int px = in1 + 1; px <= ox1; ++px) edge(px);
    }
    version_ = NextVersion();
}

void Image::StrokeEllipse(float cx, float cy, float rx, float ry, float thickness, Color c) {
    Edit();
    const float half = thickness * 0.5f;
    if (half <= 0 || rx <= 0 || ry <= 0 || c.a == 0) return;
    // One pixel more than the half thickness leaves room for the soft edge on both sides of the
    // stroke.
    const float reach = half + 1;
    const int iy0 = std::max(0, static_cast<int>(std::floor(cy - ry - reach)));
    const int iy1 = std::min(height_, static_cast<int>(std::ceil(cy + ry + reach)));
    for (int py = iy0; py < iy1; ++py) {
        const float dy = py + 0.5f - cy;
        const float outer = HalfSpan(rx + reach, ry + reach, dy);
        if (outer < 0) continue;
        // When the stroke is thick enough to cover the centre, the shrunken radii give -1 and no
        // pixels are skipped.
        const float hole = HalfSpan(rx - reach, ry - reach, dy);  // the untouched inside
        const int ox0 = std::max(0, static_cast<int>(std::ceil(cx - outer - 0.5f)));
        const int ox1 = std::min(width_ - 1, static_cast<int>(std::floor(cx + outer - 0.5f)));
        int h0 = ox1 + 1, h1 = ox1;
        if (hole >= 0) {
            h0 = static_cast<int>(std::ceil(cx - hole - 0.5f));
            h1 = static_cast<int>(std::floor(cx + hole - 0.5f));
        }
        Color* row = &pixels_[static_cast<std::size_t>(py) * width_];
        for (int px = ox0; px <= ox1; ++px) {
            if (px >= h0 && px <= h1) {
                // Jumps to the last pixel of the hole; the loop's increment then lands on the
                // first one after it.
                px = h1;
                continue;
            }
            // The distance to the outline, taken without sign, makes a band. With thickness 4, a
            // pixel 1.5 from the outline is fully covered, one at 2 half covered and one at 2.5
            // not at all.
            const float d = std::fabs(EllipseDistance(px + 0.5f - cx, dy, rx, ry)) - half;
            BlendInto(row[px], c, static_cast<int>(Clamp01(0.5f - d) * c.a + 0.5f));
        }
    }
    version_ = NextVersion();
}

void Image::FillPolygon(const std::vector<Vec2>& points, Color c) {
    Edit();
    const std::size_t n = points.size();
    if (n < 3 || c.a == 0) return;
    float minX = points[0].x, maxX = minX, minY = points[0].y, maxY = minY;
    for (const Vec2& p : points) {
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    const int ix0 = std::max(0, static_cast<int>(std::floor(minX)));
    const int ix1 = std::min(width_, static_cast<int>(std::ceil(maxX)));
    const int iy0 = std::max(0, static_cast<int>(std::floor(minY)));
    const int iy1 = std::min(height_, static_cast<int>(std::ceil(maxY)));
    if (ix0 >= ix1 || iy0 >= iy1) return;

    // Each pixel row is cut into sub-scanlines; along a sub-scanline coverage is exact, spans
    // are accumulated as fractional ends plus a difference array for the whole pixels between.
    constexpr int kSub = 8;
    constexpr float kWeight = 1.0f / kSub;
    const int cols = ix1 - ix0;
    // cover holds a column's partial coverage, and runs the changes in full coverage from one
    // column to the next. The extra entry takes the change at the right border, where ib can equal
    // cols.
    std::vector<float> cover(static_cast<std::size_t>(cols) + 1);
    std::vector<float> runs(static_cast<std::size_t>(cols) + 1);
    struct Crossing {
        float x;
        int winding;
    };
    std::vector<Crossing> crossings;
    crossings.reserve(n);

    auto addSpan = [&](float xa, float xb) {
        xa = std::clamp(xa - ix0, 0.0f, static_cast<float>(cols));
        xb = std::clamp(xb - ix0, 0.0f, static_cast<float>(cols));
        if (xb <= xa) return;
        // A span from 1.25 to 4.5 adds 0.75 to cover[1] and 0.5 to cover[4], and marks columns 2
        // and 3 as full with + at runs[2] and - at runs[4], each scaled by kWeight.
        const int ia = static_cast<int>(xa), ib = static_cast<int>(xb);
        if (ia == ib) {
            cover[ia] += (xb - xa) * kWeight;
            return;
        }
        cover[ia] += (ia + 1 - xa) * kWeight;
        runs[ia + 1] += kWeight;
        runs[ib] -= kWeight;
        if (ib < cols) cover[ib] += (xb - ib) * kWeight;
    };

    for (int py = iy0; py < iy1; ++py) {
        std::fill(cover.begin(), cover.end(), 0.0f);
        std::fill(runs.begin(), runs.end(), 0.0f);
        bool any = false;
        for (int s = 0; s < kSub; ++s) {
            const float sy = py + (s + 0.5f) * kWeight;
            crossings.clear();
            for (std::size_t i = 0; i < n; ++i) {
                // The modulo joins the last point to the first, so the outline closes by itself.
                const Vec2 a = points[i], b = points[(i + 1) % n];
                // Counting a point on the line as above it makes a shared vertex cross once, not
                // twice. Horizontal edges are skipped too, so the division below never has a zero
                // divisor.
                if ((a.y <= sy) == (b.y <= sy)) continue;
                const float t = (sy - a.y) / (b.y - a.y);
                crossings.push_back({a.x + t * (b.x - a.x), b.y > a.y ? 1 : -1});
            }
            if (crossings.size() < 2) continue;
            std::sort(crossings.begin(), crossings.end(),
                      [](const Crossing& l, const Crossing& r) { return l.x < r.x; });
            int winding = 0;  // non-zero rule: overlapping parts of one outline stay filled
            for (std::size_t i = 0; i + 1 < crossings.size(); ++i) {
                winding += crossings[i].winding;
                if (winding != 0) {
                    addSpan(crossings[i].x, crossings[i + 1].x);
                    any = true;
                }
            }
        }
        if (!any) continue;
        Color* row = &pixels_[static_cast<std::size_t>(py) * width_ + ix0];
        float run = 0;
        for (int i = 0; i < cols; ++i) {
            // The running sum turns the marked changes back into full coverage for this column.
            run += runs[i];
            const float cov = std::min(1.0f, cover[i] + run);
            // The small threshold ignores rounding residue left in the sum.
            if (cov > 0.002f) BlendInto(row[i], c, static_cast<int>(cov * c.a + 0.5f));
        }
    }
    version_ = NextVersion();
}

void Image::DrawLine(Vec2 a, Vec2 b, float thickness, Color c) {
    Edit();
    const float r = thickness * 0.5f;
    if (r <= 0 || c.a == 0) return;
    const float ex = b.x - a.x, ey = b.y - a.y;
    const float len2 = ex * ex + ey * ey;
    if (len2 < 1e-8f) {
        // A segment this short has no usable direction, and dividing by its length would fail, so
        // it becomes a round dot.
        FillCircle(a.x, a.y, r, c);
        return;
    }
    const float len = std::sqrt(len2);
    const float ux = ex / len, uy = ey / len;
    const float reach = r + 1;  // any pixel touched lies within this of the segment
    const int iy0 = std::max(0, static_cast<int>(std::floor(std::min(a.y, b.y) - reach)));
    const int iy1 = std::min(height_, static_cast<int>(std::ceil(std::max(a.y, b.y) + reach)));

    for (int py = iy0; py < iy1; ++py) {
        const float y = py + 0.5f;
        // The row crosses the grown capsule in one interval: the union of what it cuts from
        // the two end discs and from the band along the segment.
        float lo = 1e30f, hi = -1e30f;
        auto disc = [&](Vec2 p) {
            const float dy = y - p.y;
            // A row out of this end's reach leaves lo and hi as they are; if nothing else widens
            // them, lo stays above hi and the row is skipped.
            if (std::fabs(dy) > reach) return;
            const float w = std::sqrt(reach * reach - dy * dy);
            lo = std::min(lo, p.x - w), hi = std::max(hi, p.x + w);
        };
        disc(a);
        disc(b);
        {
            const float ry = y - a.y;
            float bl = -1e30f, bh = 1e30f;
            bool empty = false;
            // |ux * ry - uy * (x - a.x)| <= reach
            if (std::fabs(uy) > 1e-6f) {
                float x0 = a.x + (ux * ry - reach) / uy, x1 = a.x + (ux * ry + reach) / uy;
                if (x0 > x1) std::swap(x0, x1);
                bl = std::max(bl, x0), bh = std::min(bh, x1);
            } else if (std::fabs(ux * ry) > reach) {
                // On a nearly horizontal segment the distance to its line does not depend on x, so
                // the row is either wholly inside the band or wholly outside.
                empty = true;
            }
            // 0 <= ux * (x - a.x) + uy * ry <= len
            if (std::fabs(ux) > 1e-6f) {
                float x0 = a.x + (-uy * ry) / ux, x1 = a.x + (len - uy * ry) / ux;
                if (x0 > x1) std::swap(x0, x1);
                bl = std::max(bl, x0), bh = std::min(bh, x1);
            } else if (uy * ry < 0 || uy * ry > len) {
                // On a nearly vertical segment it is the position along the segment that does not
                // depend on x, so the row passes or fails as a whole.
                empty = true;
            }
            if (!empty && bl <= bh) lo = std::min(lo, bl), hi = std::max(hi, bh);
        }
        if (lo > hi) continue;
        const int px0 = std::max(0, static_cast<int>(std::floor(lo)));
        const int px1 = std::min(width_ - 1, static_cast<int>(std::ceil(hi)));
        Color* row = &pixels_[static_cast<std::size_t>(py) * width_];
        for (int px = px0; px <= px1; ++px) {
            const float dx = px + 0.5f - a.x, dy = y - a.y;
            // t is the nearest point on the segment, and clamping it to the ends gives round caps.
            // From (0, 0) to (10, 0) with thickness 2, the pixel centre (3.5, 0.5) has t = 0.35
            // and d = -0.5, so it is fully covered.
            const float t = std::clamp((dx * ex + dy * ey) / len2, 0.0f, 1.0f);
            const float qx = dx - t * ex, qy = dy - t * ey;
            const float d = std::sqrt(qx * qx + qy * qy) - r;
            if (d >= 0.5f) continue;
            BlendInto(row[px], c, static_cast<int>(Clamp01(0.5f - d) * c.a + 0.5f));
        }
    }
    version_ = NextVersion();
}

void Image::Draw(const Image& other, int x, int y) {
    Edit();
    // The source may be deferred, and its pixels_ are read directly below, so they must exist
    // first.
    other.Realize();
    // The bounds are in the source's coordinates. Drawing a 10 wide image at x = -3 onto one 5
    // wide gives sx from 3 up to 8, which lands on columns 0 to 4.
    const int sx0 = std::max(0, -x), sy0 = std::max(0, -y);
    const int sx1 = std::min(other.width_, width_ - x), sy1 = std::min(other.height_, height_ - y);
    if (sx0 >= sx1 || sy0 >= sy1) return;
    for (int sy = sy0; sy < sy1; ++sy) {
        const Color* src = &other.pixels_[static_cast<std::size_t>(sy) * other.width_];
        Color* dst = &pixels_[static_cast<std::size_t>(sy + y) * width_ + x];
        for (int sx = sx0; sx < sx1; ++sx) BlendInto(dst[sx], src[sx], src[sx].a);
    }
    version_ = NextVersion();
}

}  // namespace ember
