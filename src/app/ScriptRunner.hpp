#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/FrameDriver.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/World.hpp"
#include "engine/input/Key.hpp"

namespace ember::app {

// Scripted play through the real frame loop: taps and holds on-screen controls by their object
// names, presses keys, waits, and checks what the screen and the store show. One command per
// line; the README describes the language. The runner is driven once per frame, after the
// frame's input is fed and before key bindings and World::Step, so everything it does reaches
// the game exactly as a player's input would.
class ScriptRunner : public FrameDriver {
  public:
    enum class Op {
        Tap,
        Hold,
        Drag,
        Key,
        KeyDown,
        KeyUp,
        Wait,
        WaitUntil,
        ExpectVisible,
        ExpectText,
        ExpectAt,
        ExpectStore,
        Screenshot,
        Autoplay,
        Log,
    };
    struct Command {
        Op op;
        int line = 0;
        std::string text;   // the line as written, for failure reports
        std::string name;   // control, object, store key, file or message
        std::string value;  // expected text
        Key key{};
        double seconds = 0;
        bool flag = false;  // visible (vs hidden), autoplay on, store key absent
        int number = 0;     // expected store value
        Vec2 at;            // a canvas point: where a drag ends, where a touch is checked
    };
    // Renders the current frame and writes it as a PNG; false (with `error`) on failure.
    using ScreenshotTaker =
        std::function<bool(const std::filesystem::path& path, std::string* error)>;

    // Returns nullopt and fills `error` with "<source>:<line>: <what is wrong>".
    static std::optional<ScriptRunner> Parse(const std::string& text, const std::string& source,
                                             std::string* error);
    static std::optional<ScriptRunner> Load(const std::filesystem::path& path, std::string* error);

    // Runs commands until one has to wait for a later frame, the script ends or it fails.
    void BeforeStep(World& world) override;

    bool Finished() const override { return finished_; }
    bool Failed() const override { return !failure_.empty(); }
    // "script failed: <source>:<line>: <command>" with what was expected and what was found.
    const std::string& Failure() const override { return failure_; }
    bool TakesScreenshots() const;
    void SetScreenshotTaker(ScreenshotTaker taker) { screenshot_ = std::move(taker); }
    const std::vector<Command>& Commands() const { return commands_; }

    // The pointer id scripted taps use, apart from any real pointer.
    static constexpr int kPointerId = 9001;

  private:
    enum class Result { Next, Wait, Fail };
    Result Run(World& world, const Command& c);
    Result Expect(bool holds, const Command& c, const std::string& expected,
                  const std::string& found);
    void Fail(const Command& c, const std::string& expected, const std::string& found);

    std::string source_;
    std::vector<Command> commands_;
    std::size_t next_ = 0;
    int phase_ = 0;       // progress within the current command
    double started_ = 0;  // real game time the current command began
    Vec2 heldAt_;         // where the scripted pointer is down
    Vec2 dragFrom_;       // where a drag went down
    bool finished_ = false;
    std::string failure_;
    ScreenshotTaker screenshot_;
};

}  // namespace ember::app
