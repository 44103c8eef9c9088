#pragma once

#include <span>

namespace corvane {

// Appends codewords to an array from a start index and counts them all, but writes only those
// that fall inside the array: a count beyond its end tells the caller that the data did not fit.
class CodewordWriter {
public:
    explicit CodewordWriter(std::span<int> codewords, int start = 0)
        : codewords_(codewords), count_(start) {}

    void put(int codeword) {
        if (count_ >= 0 && static_cast<std::size_t>(count_) < codewords_.size())
            codewords_[count_] = codeword;
        ++count_;
    }
    // The part of the array from the next index on (empty when none is left).
    std::span<int> rest() const {
        if (count_ < 0 || static_cast<std::size_t>(count_) >= codewords_.size()) return {};
        return codewords_.subspan(count_);
    }
    void advance(int written) { count_ += written; }
    int count() const { return count_; }

private:
    std::span<int> codewords_;
    int count_;
};

}  // namespace corvane
