#pragma once

namespace ember {

// What an ad load asks for. The game only ever builds the default one: no targeting, no extras.
struct AdRequest {};

// The standard banner strip (320x50 points on a phone).
enum class AdSize { Banner };

enum class AdPosition { Bottom, Top };

}  // namespace ember
