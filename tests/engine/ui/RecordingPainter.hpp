/*
 * Appends one entry per draw or clip call to a single list, in call order, so a test can check
 * what was painted and in what sequence without rendering. The two query methods filter that list
 * by its op string, so the strings written and compared must match.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/render/Painter.hpp"

// A Painter that writes down what it is asked to draw.
struct RecordingPainter : ember::Painter {
    struct Call {
        std::string op;  // fill, round, stroke, image, text, push, pop
        ember::Rect rect;
        ember::Color color;
        std::string text;
        ember::TextAlign align = ember::TextAlign::Left;
    };
    // Nothing here empties this list, so entries from successive frames pile up unless the test
    // clears it.
    std::vector<Call> calls;

    void FillRect(ember::Rect r, ember::Color c) override { calls.push_back({"fill", r, c, {}}); }
    // The unnamed float is not recorded, so tests can't check it.
    void FillRoundedRect(ember::Rect r, float, ember::Color c) override {
        calls.push_back({"round", r, c, {}});
    }
    void StrokeRect(ember::Rect r, float, ember::Color c) override {
        calls.push_back({"stroke", r, c, {}});
    }
    void DrawImage(const ember::Image&, ember::Rect r, ember::Color tint) override {
        calls.push_back({"image", r, tint, {}});
    }
    void DrawText(std::string_view text, float size, ember::Vec2 anchor, ember::TextAlign align,
                  ember::Color c) override {
        // For text, rect holds the anchor in its first two fields, then 0 and the font size, not a
        // measured box. The string is copied because a view may not outlive the call.
        calls.push_back({"text", {anchor.x, anchor.y, 0, size}, c, std::string(text), align});
    }
    ember::Vec2 MeasureText(std::string_view text, float size) override {
        // Fixed metrics keep layout predictable: 4 bytes at size 20 measure 40 by 20. Bytes are
        // counted, so a multi-byte UTF-8 character measures wider.
        return {static_cast<float>(text.size()) * size * 0.5f, size};
    }
    void PushClip(ember::Rect r) override { calls.push_back({"push", r, {}, {}}); }
    void PopClip() override { calls.push_back({"pop", {}, {}, {}}); }

    // The texts drawn, in order (shadows included).
    std::vector<std::string> Texts() const {
        std::vector<std::string> out;
        for (const auto& c : calls)
            if (c.op == "text") out.push_back(c.text);
        return out;
    }
    // The fills (plain or rounded), in order.
    std::vector<Call> Fills() const {
        std::vector<Call> out;
        for (const auto& c : calls)
            if (c.op == "fill" || c.op == "round") out.push_back(c);
        return out;
    }
};
