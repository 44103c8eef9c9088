#pragma once

// What the program and its PDF reader process say to each other over one socket. Every request
// gets one reply. A request: its op, then the op's fields. A reply: its status, then the
// status's fields. Numbers are 32-bit in the machine's own order: both ends are this program.

#include <cstdint>

namespace corvane::pdf_reader {

enum class Op : std::int32_t {
    Open,    // path length, path in UTF-8 -> document id, page count
    Sizes,   // document id, first page, count -> count pairs of doubles, width and height
    Render,  // document id, page, page width, page height, part x, y, width, height -> pixels
    Close,   // document id -> nothing
};

// The reply's status. For Open, a failure to open; for Render, whether pixels follow: RGB32
// rows of the part, each width * 4 bytes.
enum class Status : std::int32_t {
    Ok,
    FileNotFound,
    CannotOpen,
    NotPdf,
    Locked,
    PageUnreadable,
    NoMemory,
    NoDocument,
};

struct RenderRequest {
    std::int32_t document, page, pageWidth, pageHeight, x, y, width, height;
};

}  // namespace corvane::pdf_reader
