#pragma once

#include "placement_editor.h"

namespace corvane {

class RadioGroup;

// "Add/Edit Barcode": a barcode placement, a square of side Width, with its symbol size.
class TfrmEditBar : public PlacementEditor {
    Q_OBJECT

public:
    TfrmEditBar();

    // One of the six size texts; "22x22" when none is chosen. Writing any other text
    // chooses "22x22".
    QString BarFormat() const;
    void setBarFormat(const QString& format);

    RadioGroup* rgBarFormat;

protected:
    QRect highlightRect(int left, int top, int width) const override;
};

}  // namespace corvane
