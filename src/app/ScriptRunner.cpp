/*
 * Turns a play script, one command per line, into a list of commands and plays them through the
 * UI, the keyboard input and the world. Parsing is done in full before play, so a bad line stops
 * the start with its line number. BeforeStep then runs commands ahead of each world step until one
 * has to wait, fails or is the last. A command that waits is run again on the next frame, with
 * phase_ counting those calls and started_ holding the time of its first. A failure also marks the
 * run as finished, so a caller has to look at Failed before it takes Finished for success.
 */
#include "app/ScriptRunner.hpp"

#include <cctype>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include <fmt/format.h>

#include "engine/core/DataFiles.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/store/StoreService.hpp"
#include "engine/ui/UiButton.hpp"
#include "engine/ui/UiSystem.hpp"
#include "engine/ui/UiText.hpp"
#include "game/fight/HeroAutoplay.hpp"

namespace ember::app {

namespace {

// The autoplay command finds its bot again by this name alone.
constexpr const char* kBotName = "DemoBot";
// The longest SECONDS or TIMEOUT a script may give: one day.
constexpr double kMaxSeconds = 24 * 3600;
// Waits end on the first frame at or past their time; frame times add up with rounding.
constexpr double kTimeSlack = 1e-6;

// Splits a line into words; "double quoted" words may hold spaces, \" and \\.
bool Tokenize(const std::string& line, std::vector<std::string>& out, std::string& error) {
    // A quote opens a quoted word only at the word's start, so ab"c d" splits into ab"c and d". A
    // closing quote ends the word even with no space after it: "a"b is two words, a and b.
    std::size_t i = 0;
    while (i < line.size()) {
        if (std::isspace(static_cast<unsigned char>(line[i]))) {
            ++i;
            continue;
        }
        std::string word;
        if (line[i] == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                const char c = line[i++];
                if (c == '"') {
                    closed = true;
                    break;
                }
                // The character after a backslash is taken as it stands, so \n gives the letter n
                // and not a line break.
                if (c == '\\' && i < line.size()) {
                    word += line[i++];
                    continue;
                }
                word += c;
            }
            if (!closed) {
                error = "a quoted text is not closed";
                return false;
            }
        } else {
            while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i])))
                word += line[i++];
        }
        // An empty pair of quotes still adds a word, which lets expect text ask for an empty text.
        out.push_back(std::move(word));
    }
    return true;
}

// The end check refuses trailing characters such as the s in 2s. An empty word needs its own
// check, since strtod stops at its terminator just as it does after a good number. On failure out
// may already be overwritten, so callers must go by the result.
bool ParseSeconds(const std::string& word, double& out) {
    char* end = nullptr;
    out = std::strtod(word.c_str(), &end);
    return !word.empty() && *end == '\0' && std::isfinite(out) && out >= 0 && out <= kMaxSeconds;
}

// Base 10 is fixed, so 010 reads as ten. Unlike in ParseSeconds, out is left untouched on failure.
bool ParseInt(const std::string& word, int& out) {
    char* end = nullptr;
    const long v = std::strtol(word.c_str(), &end, 10);
    if (word.empty() || *end != '\0' || v < INT32_MIN || v > INT32_MAX) return false;
    out = static_cast<int>(v);
    return true;
}

// Objects of that name, shown or not, that are not being destroyed.
std::vector<GameObject*> Named(const World& world, const std::string& name) {
    std::vector<GameObject*> found;
    for (GameObject* o : world.Objects())
        if (o->name == name && !o->IsBeingDestroyed()) found.push_back(o);
    return found;
}

// On screen: active, and when it is a widget, a shown one.
bool IsShown(const GameObject& o) {
    if (!o.ActiveInHierarchy()) return false;
    const UiElement* element = o.GetComponent<UiElement>();
    return !element || element->IsShown();
}

// One shown object is enough when several share the name. A name that no object has counts as not
// visible, so a check for hidden passes for it too.
bool IsVisible(const World& world, const std::string& name) {
    for (GameObject* o : Named(world, name))
        if (IsShown(*o)) return true;
    return false;
}

std::string Absent(const World& world, const std::string& name) {
    return Named(world, name).empty() ? "no such object" : "hidden";
}

// Frames a scripted drag takes from its press to its target, moving a step each frame.
constexpr int kDragSteps = 8;

// Both ends of each range are allowed, so 0 0 and 1280 720 pass. A nan fails the comparisons, and
// out is written even when the point is refused.
bool ParseCanvasPoint(const std::string& x, const std::string& y, Vec2& out) {
    char* endX = nullptr;
    char* endY = nullptr;
    out = {std::strtof(x.c_str(), &endX), std::strtof(y.c_str(), &endY)};
    return !x.empty() && !y.empty() && *endX == '\0' && *endY == '\0' && out.x >= 0 &&
           out.x <= 1280 && out.y >= 0 && out.y <= 720;
}

std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

}  // namespace

// The first bad line ends the parse and no commands are returned. A text with nothing but blank
// lines and comments gives a runner with no commands, which finishes without failure on its first
// BeforeStep.
std::optional<ScriptRunner> ScriptRunner::Parse(const std::string& text, const std::string& source,
                                                std::string* error) {
    ScriptRunner runner;
    runner.source_ = source;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    // Captures number by reference, so the message names the line being read at the time of the
    // call.
    const auto fail = [&](const std::string& what) {
        if (error) *error = fmt::format("{}:{}: {}", source, number, what);
        return std::nullopt;
    };
    while (std::getline(in, line)) {
        // Counted before blank and comment lines are skipped, so the numbers match those in a text
        // editor.
        ++number;
        // Tokenize would pass over the carriage return as a space, but c.text, which failures
        // quote and log prints, would keep it.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::vector<std::string> w;
        std::string problem;
        if (!Tokenize(line, w, problem)) return fail(problem);
        // Only a # that begins the line's first word makes a comment. In "tap Play # go" the last
        // two are ordinary words, and the line fails for having too many.
        if (w.empty() || w[0].starts_with('#')) continue;
        Command c;
        c.line = number;
        c.text = line.substr(line.find_first_not_of(" \t"));
        const std::string& verb = w[0];
        // The count leaves out the first word but includes the second word of an expect, so expect
        // text NAME "TEXT" has 3. This helper and the next three return false with problem set, so
        // they can be chained with &&: the count is checked before w[2] or w[3] is read.
        const auto arity = [&](std::size_t n, const char* usage) {
            if (w.size() == n + 1) return true;
            problem = fmt::format("expected \"{}\"", usage);
            return false;
        };
        const auto seconds = [&](const std::string& word) {
            if (ParseSeconds(word, c.seconds)) return true;
            problem =
                fmt::format("expected seconds from 0 to {:g}, found \"{}\"", kMaxSeconds, word);
            return false;
        };
        const auto key = [&](const std::string& word) {
            if (auto k = KeyFromName(word)) {
                c.key = *k;
                return true;
            }
            problem = fmt::format("unknown key \"{}\"", word);
            return false;
        };
        const auto visibility = [&](const std::string& word) {
            if (word == "visible" || word == "hidden") {
                c.flag = word == "visible";
                return true;
            }
            problem = fmt::format("expected visible or hidden, found \"{}\"", word);
            return false;
        };
        bool ok = true;
        if (verb == "tap") {
            c.op = Op::Tap;
            ok = arity(1, "tap NAME");
            if (ok) c.name = w[1];
        } else if (verb == "hold") {
            c.op = Op::Hold;
            ok = arity(2, "hold NAME SECONDS") && seconds(w[2]);
            if (ok) c.name = w[1];
        } else if (verb == "drag") {
            c.op = Op::Drag;
            ok = arity(3, "drag NAME X Y");
            if (ok) c.name = w[1];
            if (ok && !ParseCanvasPoint(w[2], w[3], c.at)) {
                problem = fmt::format("expected a point on the 1280x720 canvas, found \"{} {}\"",
                                      w[2], w[3]);
                ok = false;
            }
        } else if (verb == "key" || verb == "key-down" || verb == "key-up") {
            c.op = verb == "key" ? Op::Key : verb == "key-down" ? Op::KeyDown : Op::KeyUp;
            // The temporary string behind c_str() lives until the whole statement ends, so it
            // outlasts arity's use of the pointer.
            ok = arity(1, (verb + " KEY").c_str()) && key(w[1]);
        } else if (verb == "wait") {
            c.op = Op::Wait;
            ok = arity(1, "wait SECONDS") && seconds(w[1]);
        } else if (verb == "wait-until") {
            c.op = Op::WaitUntil;
            ok = arity(3, "wait-until visible|hidden NAME TIMEOUT") && visibility(w[1]) &&
                 seconds(w[3]);
            if (ok) c.name = w[2];
        } else if (verb == "expect" && w.size() >= 2 && (w[1] == "visible" || w[1] == "hidden")) {
            c.op = Op::ExpectVisible;
            ok = arity(2, "expect visible|hidden NAME") && visibility(w[1]);
            if (ok) c.name = w[2];
        } else if (verb == "expect" && w.size() >= 2 && w[1] == "text") {
            c.op = Op::ExpectText;
            ok = arity(3, "expect text NAME \"TEXT\"");
            if (ok) c.name = w[2], c.value = w[3];
        } else if (verb == "expect" && w.size() >= 2 && w[1] == "store") {
            c.op = Op::ExpectStore;
            ok = arity(3, "expect store KEY VALUE|absent");
            if (ok) {
                c.name = w[2];
                // For this command the flag means that the key must be missing; number is then
                // left unread.
                c.flag = w[3] == "absent";
                if (!c.flag && !ParseInt(w[3], c.number)) {
                    problem = fmt::format("expected a whole number or absent, found \"{}\"", w[3]);
                    ok = false;
                }
            }
        } else if (verb == "expect" && w.size() >= 2 && w[1] == "at") {
            c.op = Op::ExpectAt;
            ok = arity(4, "expect at X Y NAME");
            if (ok) c.name = w[4];
            if (ok && !ParseCanvasPoint(w[2], w[3], c.at)) {
                problem = fmt::format("expected a point on the 1280x720 canvas, found \"{} {}\"",
                                      w[2], w[3]);
                ok = false;
            }
        } else if (verb == "expect") {
            // Catches a bare expect and kinds the branches above don't know, so a new kind of
            // expect has to be tested before this one.
            problem = "expected \"expect visible|hidden|text|store|at ...\"";
            ok = false;
        } else if (verb == "screenshot") {
            c.op = Op::Screenshot;
            ok = arity(1, "screenshot FILE");
            // The name field holds the file here, as it holds the key for expect store and the
            // message for log.
            if (ok) c.name = w[1];
        } else if (verb == "autoplay") {
            c.op = Op::Autoplay;
            ok = arity(1, "autoplay on|off");
            if (ok && w[1] != "on" && w[1] != "off") {
                problem = fmt::format("expected on or off, found \"{}\"", w[1]);
                ok = false;
            }
            c.flag = ok && w[1] == "on";
        } else if (verb == "log") {
            c.op = Op::Log;
            // The message is cut from the raw line and not from the words, so inner spacing and
            // quotes survive: log a  "b" prints a  "b". The line has still been through Tokenize,
            // so an unclosed quote in a message is an error.
            const std::size_t at = c.text.find_first_of(" \t");
            c.name =
                at == std::string::npos ? "" : c.text.substr(c.text.find_first_not_of(" \t", at));
        } else {
            problem = fmt::format("unknown command \"{}\"", verb);
            ok = false;
        }
        if (!ok) return fail(problem);
        runner.commands_.push_back(std::move(c));
    }
    return runner;
}

std::optional<ScriptRunner> ScriptRunner::Load(const std::filesystem::path& path,
                                               std::string* error) {
    std::string text;
    if (!ReadWholeFile(path, text)) {
        if (error) *error = path.string() + ": cannot open the file";
        return std::nullopt;
    }
    // The path doubles as the source name, so errors here and failures during play both begin
    // their position with the file.
    return Parse(text, path.string(), error);
}

// Looks at the whole list, played or not, so the answer is known before the run and a headless run
// can create a renderer only when one is needed.
bool ScriptRunner::TakesScreenshots() const {
    for (const Command& c : commands_)
        if (c.op == Op::Screenshot) return true;
    return false;
}

void ScriptRunner::BeforeStep(World& world) {
    while (!finished_) {
        // Checked again in the same call that ends the last command, so the caller can stop
        // without stepping another frame.
        if (next_ >= commands_.size()) {
            finished_ = true;
            return;
        }
        const Command& c = commands_[next_];
        // Taken only on a command's first call and before Run, which measures its elapsed time
        // from it.
        if (phase_ == 0) started_ = world.time().unscaledTime;
        const Result r = Run(world, c);
        if (r == Result::Wait) {
            ++phase_;
            return;
        }
        if (r == Result::Fail) {
            finished_ = true;
            return;
        }
        // The loop goes straight on to the next command, so a row of checks all look at the same
        // frame.
        ++next_;
        phase_ = 0;
    }
}

ScriptRunner::Result ScriptRunner::Run(World& world, const Command& c) {
    UiSystem& ui = UiSystem::Install(world);
    // On the first call this is the slack alone, so wait 0 ends at once. Thirty steps of 1/60 s
    // may add up to a hair under 0.5; the slack lets wait 0.5 end there and not one frame later.
    const double elapsed = world.time().unscaledTime - started_ + kTimeSlack;
    switch (c.op) {
        case Op::Tap:
        case Op::Hold:
        case Op::Drag: {
            // Phase 0 pressed the button; phases 1 to 7 move the pointer and phase 8 releases it
            // at the target. A drag from x 100 to x 500 is at 150 in phase 1, at 450 in phase 7,
            // and is let go at 500.
            if (phase_ > 0 && c.op == Op::Drag) {
                const float t = static_cast<float>(phase_) / kDragSteps;
                heldAt_ = {dragFrom_.x + (c.at.x - dragFrom_.x) * t,
                           dragFrom_.y + (c.at.y - dragFrom_.y) * t};
                if (phase_ < kDragSteps) {
                    ui.PointerMove(kPointerId, heldAt_);
                    return Result::Wait;
                }
                ui.PointerUp(kPointerId, heldAt_);
                return Result::Next;
            }
            if (phase_ > 0) {
                // A tap skips this wait and is released on its second call, so the press lasts one
                // step. The release goes to the point pressed, even if the button has moved or
                // gone since.
                if (c.op == Op::Hold && elapsed < c.seconds) return Result::Wait;
                ui.PointerUp(kPointerId, heldAt_);
                return Result::Next;
            }
            // Takes the first object of that name that can be pressed. Until then found keeps the
            // reason why the last shown one was refused, for the message. There is no retry: a
            // button that isn't ready fails the script at once, so a script should use wait-until
            // before it.
            const std::vector<GameObject*> named = Named(world, c.name);
            std::string found = named.empty() ? "no such object" : "hidden";
            for (GameObject* o : named) {
                if (!IsShown(*o)) continue;
                UiButton* button = o->GetComponent<UiButton>();
                if (!button) {
                    found = "an object that is not a button";
                    continue;
                }
                if (!button->IsShown()) continue;
                if (!button->interactable) {
                    found = "a button that is not interactable";
                    continue;
                }
                const Rect r = button->ScreenRect();
                const Vec2 at{r.x + r.w / 2, r.y + r.h / 2};
                UiElement* top = ui.HitTest(at);
                // The element hit at the centre must be the button itself, since a press there
                // goes to whatever is on top. This is stricter than expect at, which climbs from
                // the element hit to a button around it.
                if (top != button) {
                    found = top ? fmt::format("a button covered by \"{}\"", top->gameObject().name)
                                : "a button outside the screen";
                    continue;
                }
                heldAt_ = dragFrom_ = at;
                ui.PointerDown(kPointerId, at);
                return Result::Wait;
            }
            Fail(c, fmt::format("a visible, enabled button \"{}\"", c.name), found);
            return Result::Fail;
        }
        case Op::Key:
            // Down on the first call and up on the second, so one step sees the key held. The
            // release doesn't wait, so the next command starts in the same frame.
            world.input().SetKey(c.key, phase_ == 0);
            return phase_ == 0 ? Result::Wait : Result::Next;
        case Op::KeyDown:
        case Op::KeyUp:
            // A key pressed by key-down stays down through later commands until a key-up; the end
            // of the script doesn't release it.
            if (phase_ > 0) return Result::Next;
            world.input().SetKey(c.key, c.op == Op::KeyDown);
            return Result::Wait;  // seen by the frame before the next command
        case Op::Wait:
            return elapsed < c.seconds ? Result::Wait : Result::Next;
        case Op::WaitUntil: {
            // Tested before the time, so a change that arrives on the very frame of the timeout
            // still passes. A timeout of 0 makes this a single check.
            if (IsVisible(world, c.name) == c.flag) return Result::Next;
            if (elapsed < c.seconds) return Result::Wait;
            Fail(c,
                 fmt::format("\"{}\" {} within {:g} s", c.name, c.flag ? "visible" : "hidden",
                             c.seconds),
                 c.flag ? "still not visible" : "still visible");
            return Result::Fail;
        }
        case Op::ExpectVisible: {
            const bool visible = IsVisible(world, c.name);
            return Expect(
                visible == c.flag, c,
                fmt::format("\"{}\" {}", c.name, c.flag ? "visible" : "hidden"),
                visible ? "visible" : (Named(world, c.name).empty() ? "not on screen" : "hidden"));
        }
        case Op::ExpectText: {
            // Empty means that no text was found, which differs from an empty text: the latter can
            // equal an expected "". The first shown object with a text or a button decides, and
            // later ones of the same name aren't compared.
            std::optional<std::string> shown;
            for (GameObject* o : Named(world, c.name)) {
                if (!IsShown(*o)) continue;
                if (const UiText* t = o->GetComponent<UiText>())
                    shown = t->text;
                else if (const UiButton* b = o->GetComponent<UiButton>())
                    shown = b->label;
                if (shown) break;
            }
            return Expect(shown == c.value, c, Quoted(c.value),
                          shown ? Quoted(*shown)
                                : "no text or button of that name: " + Absent(world, c.name));
        }
        case Op::ExpectAt: {
            // The button a press there takes: the one hit, or the nearest one around it.
            UiElement* top = ui.HitTest(c.at);
            const UiButton* button = nullptr;
            for (UiElement* e = top; e && !button; e = e->UiParent()) button = e->AsButton();
            const std::string found = button ? Quoted(button->gameObject().name)
                                      : top  ? "no button, only " + Quoted(top->gameObject().name)
                                             : "nothing";
            return Expect(
                button && button->gameObject().name == c.name, c,
                fmt::format("a touch at {:g} {:g} reaching \"{}\"", c.at.x, c.at.y, c.name), found);
        }
        case Op::ExpectStore: {
            StoreService* service = world.GetSystem<StoreService>();
            if (!service) {
                Fail(c, "a store", "none");
                return Result::Fail;
            }
            const Store& store = service->store();
            // Asked before the value is compared, so a missing key fails even expect store KEY 0
            // and is reported as absent.
            const bool has = store.HasKey(c.name);
            const std::string found = has ? std::to_string(store.GetInt(c.name)) : "absent";
            if (c.flag) return Expect(!has, c, "absent", found);
            return Expect(has && store.GetInt(c.name) == c.number, c, std::to_string(c.number),
                          found);
        }
        case Op::Screenshot: {
            // Stays as the reason when no screenshot taker has been set. The picture shows the
            // world before this frame's step.
            std::string error = "no renderer";
            if (screenshot_ && screenshot_(c.name, &error)) return Result::Next;
            Fail(c, "a screenshot written to " + c.name, error);
            return Result::Fail;
        }
        case Op::Autoplay: {
            // Looking first makes the command repeatable: a second on adds no second bot, and off
            // without a bot does nothing. The bot is kept across scene loads so that it goes on
            // playing in the next scene.
            GameObject* bot = world.Find(kBotName);
            if (c.flag && !bot) {
                auto& created = world.CreateObject(kBotName);
                created.AddComponent<game::HeroAutoplay>();
                world.DontDestroyOnLoad(created.Ref());
            } else if (!c.flag && bot) {
                world.Destroy(bot->Ref());
            }
            return Result::Next;
        }
        case Op::Log:
            fmt::print("{}\n", c.name);
            // Shows the line at once even when the output goes to a pipe or a file, which would
            // otherwise buffer it.
            std::fflush(stdout);
            return Result::Next;
    }
    return Result::Next;
}

// Never answers Wait, so a check is made once, on the frame the script reaches it; wait-until is
// the command that looks again.
ScriptRunner::Result ScriptRunner::Expect(bool holds, const Command& c, const std::string& expected,
                                          const std::string& found) {
    if (holds) return Result::Next;
    Fail(c, expected, found);
    return Result::Fail;
}

// Only records the message. The run ends because Run then returns Result::Fail, so every call here
// must be followed by that return.
void ScriptRunner::Fail(const Command& c, const std::string& expected, const std::string& found) {
    failure_ = fmt::format("script failed: {}:{}: {}\n  expected: {}\n  found:    {}", source_,
                           c.line, c.text, expected, found);
}

}  // namespace ember::app
