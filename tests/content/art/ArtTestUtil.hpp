#pragma once

#include <cstdlib>

#include "engine/render/Image.hpp"

namespace content::test {

// Mean absolute difference per channel (0..255) of two images of the same size, counting
// colour only where something is painted so transparent areas do not dilute it.
inline double MeanDifference(const ember::Image& a, const ember::Image& b) {
    const auto& pa = a.Pixels();
    const auto& pb = b.Pixels();
    double sum = 0;
    for (std::size_t i = 0; i < pa.size(); ++i) {
        const auto ca = pa[i], cb = pb[i];
        const int wa = ca.a, wb = cb.a;
        sum += std::abs(ca.r * wa - cb.r * wb) / 255.0 + std::abs(ca.g * wa - cb.g * wb) / 255.0 +
               std::abs(ca.b * wa - cb.b * wb) / 255.0 + std::abs(wa - wb);
    }
    return sum / (4.0 * static_cast<double>(pa.size()));
}

inline int CountOpaque(const ember::Image& img, int x0, int y0, int x1, int y1,
                       int minAlpha = 200) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) n += img.At(x, y).a >= minAlpha;
    return n;
}

// Rightmost column holding an opaque pixel, -1 if none.
inline int RightmostOpaque(const ember::Image& img) {
    for (int x = img.Width() - 1; x >= 0; --x)
        for (int y = 0; y < img.Height(); ++y)
            if (img.At(x, y).a >= 200) return x;
    return -1;
}

}  // namespace content::test
