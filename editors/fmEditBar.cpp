/*
 * Edits a barcode placement: the shared placement fields plus a six-choice size group, whose
 * chosen position maps to a size text and back through one fixed list, and whose highlight is a
 * square as wide as the Width field.
 */
#include "fmEditBar.h"

#include <QLineEdit>
#include <algorithm>
#include <array>
#include <iterator>

#include "radio_group.h"

namespace corvane {
namespace {

// Position of "22x22" in sizeTexts, used whenever no valid choice is made or found.
constexpr int kDefaultFormatIndex = 4;

// Same order as the radio captions, so an item index is also an index into this list.
const std::array<QString, 6>& sizeTexts() {
    static const std::array<QString, 6> texts = {"14x14", "16x16", "18x18",
                                                 "20x20", "22x22", "24x24"};
    return texts;
}

}  // namespace

TfrmEditBar::TfrmEditBar() : PlacementEditor(QStringLiteral("Add/Edit Barcode")) {
    rgBarFormat = new RadioGroup(
        QStringLiteral(" Bar Format "),
        {QStringLiteral("14x14 - Max 10 Chars"), QStringLiteral("16x16 - Max 16 Chars"),
         QStringLiteral("18x18 - Max 25 Chars"), QStringLiteral("20x20 - Max 31 Chars"),
         QStringLiteral("22x22 - Max 43 Chars"), QStringLiteral("24x24 - Max 52 Chars")},
        this);
    addOwnField(rgBarFormat);
    // The square's size follows Width, so width edits must refresh the highlight as page, left and
    // top edits do.
    connect(edtWidth, &QLineEdit::textChanged, this, &TfrmEditBar::UpdateHighlight);
}

QString TfrmEditBar::BarFormat() const {
    const int index = rgBarFormat->itemIndex();
    // An index outside 0..5, such as -1 when nothing is chosen, reads as "22x22".
    return index >= 0 && index < int(sizeTexts().size()) ? sizeTexts()[index]
                                                         : sizeTexts()[kDefaultFormatIndex];
}

void TfrmEditBar::setBarFormat(const QString& format) {
    // Exact, case-sensitive match: "20x20" is found at distance 3; "20X20" is not found and
    // chooses index 4.
    const auto found = std::find(sizeTexts().begin(), sizeTexts().end(), format);
    rgBarFormat->setItemIndex(found == sizeTexts().end()
                                  ? kDefaultFormatIndex
                                  : int(std::distance(sizeTexts().begin(), found)));
}

QRect TfrmEditBar::highlightRect(int left, int top, int width) const {
    return {left, top, width, width};
}

}  // namespace corvane
