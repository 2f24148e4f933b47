/*
 * Hooks an spdlog ring buffer sink into the default logger on construction and takes it out on
 * destruction, so a test can read or count the lines logged in between.
 */
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/spdlog.h>

// Collects what the default logger writes while it lives, down to debug lines.
class LogCapture {
  public:
    LogCapture()
        : sink_(std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(256)),
          level_(spdlog::default_logger()->level()) {
        // The buffer holds 256 messages; past that the oldest are overwritten and no longer
        // counted.
        spdlog::default_logger()->sinks().push_back(sink_);
        spdlog::set_level(spdlog::level::debug);
    }
    ~LogCapture() {
        spdlog::set_level(level_);
        auto& sinks = spdlog::default_logger()->sinks();
        // Compares shared pointers, so only this object's sink goes and the logger's other sinks
        // stay.
        sinks.erase(std::remove(sinks.begin(), sinks.end(), sink_), sinks.end());
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> Lines() const { return sink_->last_formatted(); }
    int CountContaining(const std::string& text) const {
        auto lines = Lines();
        return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](auto& l) {
            return l.find(text) != std::string::npos;
        }));
    }

  private:
    std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt> sink_;
    spdlog::level::level_enum level_;
};
