#pragma once

#include <QString>
#include <span>

namespace corvane {

// Whether the character at position i carries an escape annotation (a function character).
bool isEscape(std::span<const QString> escapeAnnotations, int i);

// The first position from `from` on, below n, of an escape character; n when there is none.
int nextEscape(std::span<const QString> escapeAnnotations, int from, int n);

// Encodes `count` characters from position p in ASCII, each with its escape annotation, into
// `out`; returns the number of codewords, beyond the end of `out` when they do not fit it.
int encodeAsciiAt(std::span<const int> text, int p, int count,
                  std::span<const QString> escapeAnnotations, std::span<int> out);

}  // namespace corvane
