/*
 * Maps a placement's bar format text to its table row by exact, case-sensitive match, falling back
 * to the 22x22 row for any unlisted text.
 */
#include "bar_format.h"

#include <array>

namespace corvane {
namespace {

struct NamedBarFormat {
    const char* name;
    BarFormat format;
};

constexpr std::array<NamedBarFormat, 6> BarFormats = {{
    {"14x14", {C14X14, 14, 10}},
    {"16x16", {C16X16, 16, 16}},
    {"18x18", {C18X18, 18, 25}},
    {"20x20", {C20X20, 20, 31}},
    {"22x22", {C22X22, 22, 43}},
    {"24x24", {C24X24, 24, 52}},
}};

// Index 4 is the 22x22 row, so reordering the table changes the fallback.
constexpr BarFormat FallbackFormat = BarFormats[4].format;

}  // namespace

BarFormat barFormatFor(const QString& text) {
    for (const NamedBarFormat& row : BarFormats) {
        if (text == QLatin1String(row.name)) return row.format;
    }
    return FallbackFormat;
}

}  // namespace corvane
