// SPDX-FileCopyrightText: 2026 The Kormeth developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Writes the tests' statement of the form and of the game as JSON, for the
// scripts that drive the real program: they read these tables through the
// build, never from the headers' text.
#include "formpixels.h"
#include "gameoracle.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using namespace kormeth::testing;

// Small writers turn each constant into finished JSON text; main gathers those texts as name and
// value facts, nests them in a form object and an oracle object, and writes the whole string at
// once. Values are spliced in as they are, so a writer has to return valid JSON by itself. Besides
// copying the tables, main derives two facts from them: how far the layout reaches and which light
// is the mark.
std::string pair(int first, int second)
{
    return "[" + std::to_string(first) + ", " + std::to_string(second) + "]";
}

std::string pair(form::Spot spot)
{
    return pair(spot.x, spot.y);
}

std::string box(form::Box box)
{
    return "[" + std::to_string(box.x) + ", " + std::to_string(box.y) + ", " +
           std::to_string(box.width) + ", " + std::to_string(box.height) + "]";
}

std::string list(const std::vector<std::string>& items)
{
    std::string text = "[";
    for (const std::string& item : items) {
        // The text is longer than its opening bracket once an item is in, so a comma goes before
        // every item but the first.
        text += (text.size() > 1 ? ", " : "") + item;
    }
    return text + "]";
}

template <typename Item, typename Write> std::string listOf(const Item& items, Write write)
{
    std::vector<std::string> written;
    for (const auto& item : items) {
        written.push_back(write(item));
    }
    return list(written);
}

// Asks the predicate about each light from 1 to the number of shapes, so isSilentLight gives [6,
// 7, 8, 9, 10].
std::string lights(bool (*chosen)(int))
{
    std::vector<std::string> numbers;
    for (int light = 1; light <= static_cast<int>(form::Shapes.size()); ++light) {
        if (chosen(light)) {
            numbers.push_back(std::to_string(light));
        }
    }
    return list(numbers);
}

// The texts are plain words: nothing in them needs escaping.
std::string text(std::string_view words)
{
    return "\"" + std::string(words) + "\"";
}

// JSON has no hexadecimal numbers, so Red, 0xff0000, comes out as 16711680.
std::string colour(std::uint32_t rgb)
{
    return std::to_string(rgb);
}

using Facts = std::vector<std::pair<std::string, std::string>>;

// The indent is that of the closing brace, with the members four spaces deeper. Values go in
// unquoted, so a string must already have passed through text.
std::string object(const Facts& facts, const std::string& indent)
{
    std::string json = "{";
    for (const auto& [name, value] : facts) {
        json += (json.size() > 1 ? ",\n" : "\n") + indent + "    \"" + name + "\": " + value;
    }
    return json + "\n" + indent + "}";
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fputs("usage: printfacts FILE\n", stderr);
        return 2;
    }
    // Where the layout ends, right and down: light 12's box lies beyond the
    // window's width.
    const form::Box controls[] = {form::Text1, form::Command1, form::Command2};
    int right = 0;
    int bottom = 0;
    for (const form::Box& control : controls) {
        right = std::max(right, control.x + control.width);
        bottom = std::max(bottom, control.y + control.height);
    }
    // Light 12 sets the right edge, 984 + 73 = 1057, while Command2 has already set the bottom,
    // 536 + 81 = 617.
    for (const form::Box& shape : form::Shapes) {
        right = std::max(right, shape.x + shape.width);
        bottom = std::max(bottom, shape.y + shape.height);
    }
    // Only the right ends count here: the lowest line is at row 320, well above the bottom already
    // found.
    for (const form::Stroke& line : form::Lines) {
        right = std::max(right, line.x2);
    }
    // The light that shows where the mark lay: the first to come on after
    // the silent ones, at End's second.
    int lastSilent = 0;
    int mark = 0;
    // lastSilent is still 0 for lights 1 to 5, so they cannot be the mark; it reaches 10 after the
    // silent ones, light 11 becomes the mark, and light 12 finds it taken.
    for (int light = 1; light <= static_cast<int>(form::Shapes.size()); ++light) {
        if (oracle::isSilentLight(light)) {
            lastSilent = light;
        } else if (oracle::isSwitchedLight(light) && lastSilent > 0 && mark == 0) {
            mark = light;
        }
    }

    const Facts formFacts = {
        {"size", pair(form::Form1Restored.width, form::Form1Restored.height)},
        {"extent", pair(right, bottom)},
        {"boxes", "{\"Text1\": " + box(form::Text1) + ", \"Command1\": " + box(form::Command1) +
                      ", \"Command2\": " + box(form::Command2) + "}"},
        {"start", pair(form::Command1.centre())},
        {"end", pair(form::Command2.centre())},
        {"text", box(form::Text1)},
        {"centres",
         listOf(form::Shapes, [](form::Box shape) { return pair(form::centreOf(shape)); })},
        {"ring_tops",
         listOf(form::Shapes, [](form::Box shape) { return pair(form::ringTop(shape)); })},
        {"lines", listOf(form::Lines, [](form::Stroke line) { return pair(line.middle()); })},
        {"light_1", pair(form::centreOf(form::shape(1)))},
        {"white", colour(form::White)},
        {"blue", colour(form::Blue)},
        {"red", colour(form::Red)},
        {"black", colour(form::Black)},
    };
    const Facts oracleFacts = {
        {"switched", lights(oracle::isSwitchedLight)},
        {"mark", std::to_string(mark)},
        {"silent", lights(oracle::isSilentLight)},
        {"result_prefix", text(oracle::ResultPrefix)},
        {"result_suffix", text(oracle::ResultSuffix)},
    };
    const std::string json = "{\n    \"form\": " + object(formFacts, "    ") +
                             ",\n    \"oracle\": " + object(oracleFacts, "    ") + "\n}\n";
    std::FILE* file = std::fopen(argv[1], "wb");
    const bool written = file != nullptr && std::fputs(json.c_str(), file) >= 0;
    // The file is closed even when the write failed, and the close counts as part of writing,
    // since buffered text may reach the disk only then.
    if (file == nullptr || std::fclose(file) != 0 || !written) {
        std::perror(argv[1]);
        return 1;
    }
    return 0;
}
