#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/Input.hpp"

namespace ember {

// Scripted keyboard input for headless runs: "<frame> <key> down|up" per line, '#' comments.
class InputScript {
  public:
    struct Event {
        long long frame;
        Key key;
        bool down;
    };

    // Returns nullopt and fills `error` (with the line number) on a malformed script.
    static std::optional<InputScript> Parse(const std::string& text, std::string* error);
    static std::optional<InputScript> Load(const std::filesystem::path& path, std::string* error);

    // Applies the events of `frame` (frames count from 1, like Time::frameCount).
    void Apply(long long frame, Input& input) const;
    const std::vector<Event>& Events() const { return events_; }

  private:
    std::vector<Event> events_;  // sorted by frame
};

}  // namespace ember
