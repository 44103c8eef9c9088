#pragma once

#include <QAbstractScrollArea>
#include <QColor>
#include <QHash>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QVector>
#include <memory>
#include <optional>

namespace corvane {

class PdfDocument;

// Mouse activity that the viewer reports on a page.
enum class ViewerMouseActivity { ButtonDown, ButtonUp };

// A highlighted rectangle in page pixels on a 1-based page.
struct HighlightRegion {
    QRect rect;
    int page = 1;
    QColor color;
};

// Shows the pages of a PDF one under the other at a zoom in percent. Positions are "page
// pixels": pixels of the page drawn at 100 % on this screen, so that an inch is as many page
// pixels as setPixelsPerInch gives, whatever the zoom, counted from the page's top-left corner.
class PdfPageViewer : public QAbstractScrollArea {
    Q_OBJECT

public:
    explicit PdfPageViewer(QWidget* parent = nullptr);
    ~PdfPageViewer() override;

    // Loads a PDF and shows it; throws PlatformError when the file is missing or unreadable, or
    // cannot be read within the PDF read deadline, and then keeps the document shown before.
    void loadFromFile(const QString& fileName);
    // True while a document is shown.
    bool isActive() const;
    int pageCount() const;

    void setPixelsPerInch(int pixelsPerInch);

    // The zoom starts by fitting the page width to the view; setting it fixes it.
    double zoom() const;
    void setZoom(double percent);

    void clearAllRegions();
    // Highlights a rectangle on a page; a page the document does not have gets none (false).
    bool highlightRegion(const QRect& pageRect, int page, const QColor& color);
    const QVector<HighlightRegion>& regions() const { return regions_; }

    // Where a page pixel of a page stands in the viewport, at the current zoom and scroll.
    QPoint viewportPoint(int page, const QPoint& pagePixel) const;

signals:
    // With ButtonUp, x and y are where the button went down and the selection size is the
    // distance to the point of release, all in page pixels.
    void mouseActivity(corvane::ViewerMouseActivity activity, int page, int x, int y,
                       int selectionWidth, int selectionHeight);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    struct Press {
        int page;
        QPoint pagePixel;
        QPoint current;  // viewport position while dragging
    };

    struct RenderedPart {
        QRect part;  // in the page's pixels at the zoom
        QSize pageSize;
        QImage image;
    };

    double scale() const { return zoom() / 100.0; }
    QSizeF pageSizeAt100(int index) const;  // indexes are 0-based
    QPoint contentOffset() const;
    std::optional<int> pageIndexAt(const QPoint& viewportPos) const;
    QPoint toPagePixel(int index, const QPoint& viewportPos) const;
    // The cached rendering of a page that holds the part, both in the page's pixels at the zoom.
    const RenderedPart& renderedPart(int index, const QRect& part);
    QRect dragOutline() const;  // in viewport pixels; only while a button is down
    void relayout();

    std::unique_ptr<PdfDocument> document_;
    QVector<QSizeF> pagePoints_;  // page sizes in points
    QVector<QRect> pageRects_;    // pages laid out in content pixels at the zoom
    int pixelsPerInch_ = 96;
    std::optional<double> fixedZoom_;  // empty: fit the page width
    QVector<HighlightRegion> regions_;
    QHash<int, RenderedPart> renderCache_;  // around the parts on show
    std::optional<Press> press_;
};

}  // namespace corvane
