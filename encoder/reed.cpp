#include "reed.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace corvane {
namespace {

constexpr int kFieldPolynomial = 301;
constexpr int gfOrder = 255;

// exp runs over two periods, so that the sum of two logarithms needs no reduction.
struct FieldTables {
    std::array<int, 2 * 255> exp{};
    std::array<int, 256> log{};
};

constexpr FieldTables makeFieldTables() {
    FieldTables t;
    int value = 1;
    for (int i = 0; i < 255; ++i) {
        t.exp[i] = value;
        t.exp[i + 255] = value;
        t.log[value] = i;
        value <<= 1;
        if (value >= 256) value ^= kFieldPolynomial;
    }
    return t;
}

constexpr FieldTables kField = makeFieldTables();
constexpr const std::array<int, 2 * 255>& gfExp = kField.exp;
constexpr const std::array<int, 256>& gfLog = kField.log;

constexpr int multiply(int a, int b) {
    if (a == 0 || b == 0) return 0;
    int s = gfLog[a] + gfLog[b];
    if (s >= gfOrder) s -= gfOrder;
    return gfExp[s];
}

// The check-codeword counts of the ECC 200 sizes, one generator table each.
constexpr std::array<int, 16> kCheckCounts{5,  7,  10, 11, 12, 14, 18, 20,
                                           24, 28, 36, 42, 48, 56, 62, 68};
constexpr int kLongestTable = 68;

struct GeneratorTable {
    int count = 0;
    std::array<int, kLongestTable> coefficients{};  // highest order first, leading 1 left out
    std::array<int, kLongestTable> logarithms{};    // of the coefficients; -1 for a zero
};

// g(x) = (x + 2^1)(x + 2^2) ... (x + 2^nc), multiplied out.
constexpr GeneratorTable makeGenerator(int nc) {
    // poly[i] is the coefficient of x^i; starts as the constant 1.
    std::array<int, kLongestTable + 1> poly{};
    poly[0] = 1;
    for (int root = 1; root <= nc; ++root) {
        const int factor = gfExp[root];
        for (int i = root; i >= 1; --i) poly[i] = poly[i - 1] ^ multiply(poly[i], factor);
        poly[0] = multiply(poly[0], factor);
    }
    GeneratorTable table;
    table.count = nc;
    for (int j = 0; j < nc; ++j) {
        table.coefficients[j] = poly[nc - 1 - j];
        table.logarithms[j] = table.coefficients[j] == 0 ? -1 : gfLog[table.coefficients[j]];
    }
    return table;
}

constexpr std::array<GeneratorTable, 16> makeGenerators() {
    std::array<GeneratorTable, 16> tables{};
    for (std::size_t i = 0; i < kCheckCounts.size(); ++i)
        tables[i] = makeGenerator(kCheckCounts[i]);
    return tables;
}

constexpr std::array<GeneratorTable, 16> rsPolynomials = makeGenerators();

const GeneratorTable& tableFor(int nc) {
    for (const GeneratorTable& table : rsPolynomials)
        if (table.count == nc) return table;
    return rsPolynomials.back();
}

int coefficientOf(const GeneratorTable& table, int j) {
    return (j >= 0 && j < table.count) ? table.coefficients[j] : 0;
}

bool isFieldElement(int value) {
    return value >= 0 && value <= 255;
}

}  // namespace

int rsCoefficient(int nc, int j) {
    return coefficientOf(tableFor(nc), j);
}

int rsMultiply(int a, int b) {
    // A value outside the field has no logarithm to look up.
    if (!isFieldElement(a) || !isFieldElement(b)) return 0;
    return multiply(a, b);
}

void rsEncode(std::span<int> block, int nd, int nc) {
    if (nd < 0 || nc <= 0 || static_cast<std::size_t>(nd) + nc > block.size()) return;
    if (!std::all_of(block.begin(), block.begin() + nd, isFieldElement)) return;
    const GeneratorTable& table = tableFor(nc);
    const int terms = std::min(nc, table.count);
    int* check = block.data() + nd;
    std::fill_n(check, nc, 0);
    // Division by the generator: shift the remainder and add k times the generator, k being
    // multiplied in through the logarithms.
    for (int i = 0; i < nd; ++i) {
        const int k = check[0] ^ block[i];
        std::copy(check + 1, check + nc, check);
        check[nc - 1] = 0;
        if (k == 0) continue;
        const int logK = gfLog[k];
        for (int j = 0; j < terms; ++j)
            if (table.logarithms[j] >= 0) check[j] ^= gfExp[logK + table.logarithms[j]];
    }
}

}  // namespace corvane
