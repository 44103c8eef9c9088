#pragma once

#include "placement_editor.h"

class QCheckBox;
class QComboBox;

namespace corvane {

// "Add/Edit Text": a text placement with its font, size in points and bold flag. The width
// is not shown but still carried, set by a selection and used by the highlight.
class TfrmEditText : public PlacementEditor {
    Q_OBJECT

public:
    TfrmEditText();

    QString Font() const;
    void setFont(const QString& font);
    double FontSize() const;  // 10 when the field is not a number
    void setFontSize(double points);
    bool Bold() const;
    void setBold(bool bold);

    QLabel* lblFont;
    QComboBox* cbbFont;
    QLabel* lblFontSize;
    QLineEdit* edtFontSize;
    QCheckBox* chkBold;

protected:
    QRect highlightRect(int left, int top, int width) const override;
    void beforeHighlightRefresh() override;
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();
};

}  // namespace corvane
