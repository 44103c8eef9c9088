#pragma once

#include <array>

namespace corvane {

// The values of one character in C40 or Text, followed by -1 in the unused entries.
using C40Row = std::array<int, 4>;

namespace c40_detail {

// The C40 values of the codes 0..127.
constexpr C40Row basicC40Row(int code) {
    if (code == 32) return {3, -1, -1, -1};
    if (code >= 48 && code <= 57) return {code - 44, -1, -1, -1};
    if (code >= 65 && code <= 90) return {code - 51, -1, -1, -1};
    if (code <= 31) return {0, code, -1, -1};
    if (code <= 47) return {1, code - 33, -1, -1};
    if (code <= 64) return {1, code - 43, -1, -1};
    if (code <= 95) return {1, code - 69, -1, -1};
    return {2, code - 96, -1, -1};
}

constexpr int swapLetterCase(int code) {
    if (code >= 65 && code <= 90) return code + 32;
    if (code >= 97 && code <= 122) return code - 32;
    return code;
}

// From 128 on: Shift 2, Upper Shift, then the values of the code less 128.
constexpr std::array<C40Row, 256> valueTable(bool textValues) {
    std::array<C40Row, 256> table{};
    for (int code = 0; code < 256; ++code) {
        const int low = code & 127;
        const C40Row basic = basicC40Row(textValues ? swapLetterCase(low) : low);
        if (code < 128)
            table[code] = basic;
        else
            table[code] = {1, 30, basic[0], basic[1]};
    }
    return table;
}

}  // namespace c40_detail

// The C40 encodation set of ECC 200, one row per character code.
inline constexpr std::array<C40Row, 256> C40Values = c40_detail::valueTable(false);
// The Text encodation set: the C40 set with the letter case exchanged.
inline constexpr std::array<C40Row, 256> TextValues = c40_detail::valueTable(true);

// The number of values in a row; entry 0 always holds one.
constexpr int c40ValueCount(const C40Row& row) {
    if (row[1] == -1) return 1;
    if (row[2] == -1) return 2;
    if (row[3] == -1) return 3;
    return 4;
}

// The build hands only character codes 0..255; anything else is taken as "?", as the build
// takes a character that has no byte, so no table is read outside its rows.
constexpr int byteCode(int code) {
    return code >= 0 && code <= 255 ? code : '?';
}

constexpr const C40Row& valuesOf(int code, bool textValues) {
    return textValues ? TextValues[byteCode(code)] : C40Values[byteCode(code)];
}

}  // namespace corvane
