/*
 * Encodes a run of character codes into Data Matrix codewords, moving between ASCII, C40, Text and
 * Base256 as the look-ahead chooseEncoding directs. encodeAuto trims n to the text and hands it to
 * an AutoEncoder, whose run loop starts in ASCII and passes through the ASCII stage and any C40,
 * Text or Base256 segment until the read position p_ reaches the end. current_ refers to the
 * symbol's FCurrentEncoding, so the encodation in force at the end stays visible to the symbol.
 * previous_ records which encodation wrote the last codewords, so an unlatch is written before
 * leaving C40 or Text. All output goes through one CodewordWriter, so the returned count can pass
 * the array's end when the data does not fit.
 */
#include <algorithm>

#include "Datamatrix.h"
#include "codeword_writer.h"
#include "encodation_steps.h"

namespace corvane {
namespace {

// The automatic encodation's walk through one text.
class AutoEncoder {
public:
    // out_ and codewords_ view the same array: the writer serves the ASCII and C40/Text steps, and
    // the raw span serves encodeBase256, which takes an absolute output index.
    AutoEncoder(TDatamatrix& symbol, TEncoding& currentEncoding, std::span<const int> text,
                std::span<int> codewords, std::span<const QString> escapeAnnotations)
        : symbol_(symbol),
          current_(currentEncoding),
          text_(text),
          n_(static_cast<int>(text.size())),
          escapeAnnotations_(escapeAnnotations),
          out_(codewords),
          codewords_(codewords) {}

    int run() {
        current_ = E_ASCII;
        while (p_ < n_) {
            asciiStage();
            while (current_ == E_C40 && p_ < n_) c40TextSegment(false);
            while (current_ == E_TEXT && p_ < n_) c40TextSegment(true);
            if (current_ == E_BASE256 && p_ < n_) base256Segment();
        }
        return out_.count();
    }

private:
    void asciiStage() {
        while (current_ == E_ASCII && p_ < n_) {
            if (p_ + 1 < n_ && (isDigit(text_[p_]) || isDigit(text_[p_ + 1]))) {
                putAscii(2);
                continue;
            }
            // The look-ahead is asked from p_ as seen from ASCII; any other answer ends the stage
            // with current_ set, and run hands the text to that segment.
            const TEncoding next =
                TDatamatrix::chooseEncoding(text_, E_ASCII, p_, escapeAnnotations_);
            if (next != E_ASCII) {
                current_ = next;
                return;
            }
            putAscii(1);
        }
    }

    void c40TextSegment(bool textMode) {
        const TEncoding mode = textMode ? E_TEXT : E_C40;
        // Going straight from C40 to Text or back needs the old set unlatched first; previous_
        // then differs from mode, so encodeC40Text writes the new latch.
        if (previous_ == (textMode ? E_C40 : E_TEXT)) out_.put(CW_UNLATCH);
        // An escape character stays out of the segment: it ends there, unlatched, and the
        // look-ahead then sends the escape to ASCII.
        const int end = nextEscape(escapeAnnotations_, p_, n_);
        // encodeC40Text moves p_ on to where the segment stopped and returns the codewords it
        // wrote into the writer's remaining space.
        out_.advance(
            symbol_.encodeC40Text(end, p_, text_, out_.rest(), textMode, previous_ != mode, true));
        // When p_ landed on end and end is before the text's end, encodeC40Text stopped at its own
        // n and so wrote the unlatch and any ASCII tail itself; otherwise the segment is still
        // latched.
        previous_ = p_ == end && end < n_ ? E_ASCII : mode;
        current_ = TDatamatrix::chooseEncoding(text_, mode, p_, escapeAnnotations_);
    }

    // The Base256 segment runs until the look-ahead no longer picks Base256; its length field
    // makes an unlatch unnecessary afterwards.
    void base256Segment() {
        unlatchFromC40Text();
        int o = out_.count();
        TDatamatrix::encodeBase256(n_, p_, text_, o, codewords_, true, escapeAnnotations_);
        out_.advance(o - out_.count());
        previous_ = E_BASE256;
        current_ = TDatamatrix::chooseEncoding(text_, E_BASE256, p_, escapeAnnotations_);
    }

    // One or two characters in ASCII, each with its escape annotation.
    void putAscii(int count) {
        // previous_ becomes ASCII right after, so a run of ASCII steps writes the unlatch only
        // once.
        unlatchFromC40Text();
        out_.advance(encodeAsciiAt(text_, p_, count, escapeAnnotations_, out_.rest()));
        p_ += count;
        previous_ = E_ASCII;
    }

    void unlatchFromC40Text() {
        if (previous_ == E_C40 || previous_ == E_TEXT) out_.put(CW_UNLATCH);
    }

    TDatamatrix& symbol_;
    TEncoding& current_;
    std::span<const int> text_;
    int n_;
    std::span<const QString> escapeAnnotations_;
    CodewordWriter out_;
    std::span<int> codewords_;
    // Index of the next unencoded character.
    int p_ = 0;
    // Starting at ASCII means the first segment never begins with an unlatch.
    TEncoding previous_ = E_ASCII;
};

}  // namespace

int TDatamatrix::encodeAuto(int n, std::span<const int> characterCodes, std::span<int> codewords,
                            std::span<const QString> escapeAnnotations) {
    // Clamping keeps first(n) inside the array; a negative n gives an empty text and a count of 0.
    n = std::clamp(n, 0, static_cast<int>(characterCodes.size()));
    return AutoEncoder(*this, FCurrentEncoding, characterCodes.first(n), codewords,
                       escapeAnnotations)
        .run();
}

}  // namespace corvane
