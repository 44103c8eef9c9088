#pragma once

#include <QDialog>
#include <QRect>

#include "pdf_page_viewer.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace corvane {

class UpDown;

// What the barcode and the text dialog share: the field column with its properties and key
// filters, OK and Cancel, and the sample PDF preview on which a drag sets the position.
// The properties read and write the controls directly and check nothing.
class PlacementEditor : public QDialog {
    Q_OBJECT

public:
    ~PlacementEditor() override;

    QString Name() const;
    void setName(const QString& name);
    int Page() const;  // 1 when the field is not a whole number
    void setPage(int page);
    double Left() const;  // inches; 0 when the field is not a number
    void setLeft(double inches);
    double Top() const;
    void setTop(double inches);
    double Width() const;
    void setWidth(double inches);
    int MaxPage() const { return FMaxPage; }
    void setMaxPage(int maxPage);

    // The screen's pixels per inch, one inch of the sample at 100 %; taken from the screen on
    // creation.
    void setScreenRes(int pixelsPerInch);

    QLabel* lblName;
    QLineEdit* edtName;
    QLabel* lblPage;
    QLineEdit* edtPage;
    UpDown* udPage;
    QLabel* lblLeft;
    QLineEdit* edtLeft;
    QLabel* lblTop;
    QLineEdit* edtTop;
    QLabel* lblWidth;
    QLineEdit* edtWidth;
    QPushButton* btnOK;
    QPushButton* btnCancel;

    QPushButton* btnLoad;
    QPushButton* btnZoomIn;
    QPushButton* btnZoomOut;
    QFrame* Panel1;
    PdfPageViewer* pvrBarcode;

protected:
    explicit PlacementEditor(const QString& caption);

    // The dialog's own fields go between the shared ones and the buttons.
    void addOwnField(QWidget* field);
    void addNumericFilter(QLineEdit* edit);

    // The highlight of the placement in page pixels; an empty rectangle draws none.
    virtual QRect highlightRect(int left, int top, int width) const = 0;
    // Runs after a load and after a selection, before the highlight is refreshed.
    virtual void beforeHighlightRefresh() {}

    void UpdateHighlight();

private:
    void FormCreate();
    void edtPageKeyPress(QChar& Key);
    void btnLoadClick();
    void btnZoomInClick();
    void btnZoomOutClick();
    void pvrBarcodeMouseActivity(ViewerMouseActivity activity, int page, int x, int y,
                                 int selectionWidth, int selectionHeight);
    double pixelsToInches(int pixels) const;
    int inchesToPixels(double inches) const;

    int FMaxPage = 0;
    int FScreenRes = 96;
    bool FWritingSelection = false;
    QVBoxLayout* ownFields_;
    QWidget* lastOwnField_;
};

}  // namespace corvane
