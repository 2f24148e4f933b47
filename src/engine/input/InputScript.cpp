/*
 * Turns a text script into key events sorted by frame and replays them into an Input. Load reads
 * the file and hands its text to Parse, which gives up at the first bad line, so a script is
 * accepted whole or not at all. Apply changes nothing in the script, so frames may be asked for in
 * any order.
 */
#include "engine/input/InputScript.hpp"

#include <algorithm>
#include <sstream>

#include "engine/core/DataFiles.hpp"

namespace ember {

std::optional<InputScript> InputScript::Parse(const std::string& text, std::string* error) {
    InputScript script;
    std::istringstream lines(text);
    std::string line;
    int lineNo = 0;
    while (std::getline(lines, line)) {
        ++lineNo;
        if (auto hash = line.find('#'); hash != std::string::npos) line.resize(hash);
        std::istringstream fields(line);
        long long frame;
        std::string keyName, action, extra;
        if (!(fields >> frame)) {
            // No number could be read: a line left blank once its comment is cut is skipped,
            // anything else is an error.
            if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
            if (error) *error = "line " + std::to_string(lineNo) + ": expected a frame number";
            return std::nullopt;
        }
        auto key = (fields >> keyName) ? KeyFromName(keyName) : std::nullopt;
        bool ok = key && frame >= 1 && (fields >> action) && (action == "down" || action == "up") &&
                  !(fields >> extra);
        if (!ok) {
            if (error)
                *error = "line " + std::to_string(lineNo) +
                         ": expected '<frame> <key> down|up' with frame >= 1 and a known key";
            return std::nullopt;
        }
        script.events_.push_back({frame, *key, action == "down"});
    }
    // Apply's binary search needs this order. The sort is stable, so a key pressed and then
    // released in frame 5 still registers as both.
    std::stable_sort(script.events_.begin(), script.events_.end(),
                     [](const Event& a, const Event& b) { return a.frame < b.frame; });
    return script;
}

std::optional<InputScript> InputScript::Load(const std::filesystem::path& path,
                                             std::string* error) {
    std::string text;
    if (!ReadWholeFile(path, text)) {
        if (error) *error = "cannot read " + path.string();
        return std::nullopt;
    }
    return Parse(text, error);
}

void InputScript::Apply(long long frame, Input& input) const {
    auto first = std::lower_bound(events_.begin(), events_.end(), frame,
                                  [](const Event& e, long long f) { return e.frame < f; });
    for (auto it = first; it != events_.end() && it->frame == frame; ++it)
        input.SetKey(it->key, it->down);
}

}  // namespace ember
