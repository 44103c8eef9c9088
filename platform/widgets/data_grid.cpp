#include "data_grid.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QToolTip>

#include "data_navigator.h"
#include "data_set_model.h"
#include "error_box.h"
#include "text_widths.h"

namespace corvane {

namespace {

bool isCtrlDelete(const QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<const QKeyEvent*>(event);
    return key->key() == Qt::Key_Delete && key->modifiers() == Qt::ControlModifier;
}

// Below this many characters a last column is not narrowed to the room beside the others.
constexpr int kReadableCharacters = 10;

// Each resize of a header section costs a pass over all sections while the header paints:
// a run of resizes holds its painting back.
class HeldHeaderPainting {
public:
    explicit HeldHeaderPainting(QHeaderView& header)
        : header_(header), held_(header.updatesEnabled()) {
        if (held_) header_.setUpdatesEnabled(false);
    }
    ~HeldHeaderPainting() {
        if (held_) header_.setUpdatesEnabled(true);
    }
    HeldHeaderPainting(const HeldHeaderPainting&) = delete;
    HeldHeaderPainting& operator=(const HeldHeaderPainting&) = delete;

private:
    QHeaderView& header_;
    bool held_;
};

// Whether the item view shows the cell's text cut short.
bool textIsCut(const QStyleOptionViewItem& option, const QWidget* view) {
    const QStyle* style = view->style();
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
    const QRect textRect = style->subElementRect(QStyle::SE_ItemViewItemText, &option, view);
    return option.fontMetrics.horizontalAdvance(option.text) > textRect.width() - 2 * margin;
}

}  // namespace

// Keeps track of the open cell editor, so that the grid can write its text when the table
// posts, and puts the table into the edit state as soon as the user types.
class DataGridDelegate : public QStyledItemDelegate {
public:
    explicit DataGridDelegate(DataGrid& grid) : QStyledItemDelegate(&grid), grid_(grid) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        grid_.openEditor_ = editor;
        editor->installEventFilter(&grid_);  // Ctrl+Delete belongs to the grid
        if (auto* line = qobject_cast<QLineEdit*>(editor))
            connect(line, &QLineEdit::textEdited, &grid_, &DataGrid::editorTextEdited);
        return editor;
    }

    bool eventFilter(QObject* editor, QEvent* event) override {
        if (event->type() == QEvent::KeyPress &&
            grid_.tabPressed(*static_cast<const QKeyEvent*>(event)))
            return true;
        return QStyledItemDelegate::eventFilter(editor, event);
    }

    void destroyEditor(QWidget* editor, const QModelIndex& index) const override {
        if (grid_.openEditor_ == editor) grid_.openEditor_ = nullptr;
        QStyledItemDelegate::destroyEditor(editor, index);
    }

    // A value cut short in its cell shows whole in its tool tip.
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override {
        if (event->type() != QEvent::ToolTip || !index.isValid())
            return QStyledItemDelegate::helpEvent(event, view, option, index);
        QStyleOptionViewItem cell = option;
        initStyleOption(&cell, index);
        if (!textIsCut(cell, view)) {
            QToolTip::hideText();
            event->ignore();
            return false;
        }
        QToolTip::showText(event->globalPos(), cell.text, view->viewport(), option.rect);
        return true;
    }

private:
    DataGrid& grid_;
};

DataGrid::DataGrid(QWidget* parent) : QTableView(parent) {
    setItemDelegate(new DataGridDelegate(*this));
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    capitalWidth_ = fontMetrics().horizontalAdvance(QChar('X'));
    // Its default measures the font's widest character at every resize of a column.
    horizontalHeader()->setMinimumSectionSize(horizontalHeader()->minimumSectionSize());
    verticalHeader()->hide();
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Columns differ widely in width: scrolling by whole columns jumps past a wide one.
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setWordWrap(false);
    setTabKeyNavigation(false);  // Tab is the window's, see tabPressed
    setMode(Mode::ReadOnlyRows);
}

DataGrid::~DataGrid() = default;

void DataGrid::setDataSet(DataSet* table, const QStringList& columns) {
    if (table_) disconnect(table_, nullptr, this, nullptr);
    DataSetModel* old = model_;
    table_ = table;
    model_ = table ? new DataSetModel(*table, columns, this) : nullptr;
    setModel(model_);
    delete old;
    if (!table) return;
    model_->setEditable(mode_ == Mode::EditInPlace);
    connect(model_, &QAbstractItemModel::modelReset, this, &DataGrid::columnsReset);
    connect(table, &DataSet::currentChanged, this, &DataGrid::tableMoved);
    connect(table, &DataSet::rowInserted, this, [this] { rowsAdded_ = true; });
    connect(table, &DataSet::displayWidthChanged, this, &DataGrid::applyFieldWidth);
    connect(table, &DataSet::updatingRecord, this, &DataGrid::commitOpenEditor);
    columnsReset();
    followTable();
}

void DataGrid::setMode(Mode mode) {
    mode_ = mode;
    setSelectionMode(QAbstractItemView::SingleSelection);
    if (mode == Mode::EditInPlace) {
        setSelectionBehavior(QAbstractItemView::SelectItems);
        // The editor opens from the event loop (openCellEditor), not on every move.
        setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                        QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    } else {
        setSelectionBehavior(QAbstractItemView::SelectRows);
        setEditTriggers(QAbstractItemView::NoEditTriggers);
    }
    if (model_) model_->setEditable(mode == Mode::EditInPlace);
}

// Capital letters are the widest common characters: a column sized by them shows its
// longest value whole.
int DataGrid::columnWidthFor(int displayWidth) const {
    return displayWidth * capitalWidth_ + 12;
}

int DataGrid::widestColumn() const {
    return std::max(contentsRect().width() - verticalScrollBar()->sizeHint().width(), 1);
}

// A column is as wide as its display width and its title ask, but never wider than the grid, so
// that a cell the user goes to shows whole; a longer value is cut with an ellipsis (its tool
// tip shows it whole).
void DataGrid::applyColumnWidths() {
    if (!model_) return;
    widthCap_ = widestColumn();
    const HeldHeaderPainting held(*horizontalHeader());
    for (int column = 0; column < model_->columnCount(); ++column)
        setColumnWidth(column, cappedWidth(column));
    fitLastColumn();
}

void DataGrid::applyFieldWidth(int field) {
    const int column = model_ ? model_->columnOf(field) : -1;
    if (column < 0) return;
    const HeldHeaderPainting held(*horizontalHeader());
    setColumnWidth(column, cappedWidth(column));
    fitLastColumn();
}

int DataGrid::cappedWidth(int column) const {
    return std::min(wantedWidth(column), widthCap_);
}

// Each title is measured once, when the columns come; a table read anew after a run of
// changes mostly keeps its columns.
void DataGrid::columnsReset() {
    QStringList titles;
    for (int column = 0; column < model_->columnCount(); ++column)
        titles.append(model_->headerData(column, Qt::Horizontal).toString());
    if (titles != titles_) {
        titles_ = titles;
        titleWidths_.clear();
        TextWidths widths(font());
        for (const QString& title : std::as_const(titles_))
            titleWidths_.push_back(widths.width(title) + 8);  // header margins
    }
    applyColumnWidths();
}

int DataGrid::titleWidth(int column) const {
    return titleWidths_[static_cast<std::size_t>(column)];
}

int DataGrid::wantedWidth(int column) const {
    const Field& field = table_->field(model_->fieldIndex(column));
    return std::max(columnWidthFor(field.displayWidth()), titleWidth(column));
}

// When the other columns fit, the last one takes at most the room beside them (while that
// leaves it readable), so that a grid of few columns shows them side by side.
void DataGrid::fitLastColumn() {
    const int last = model_->columnCount() - 1;
    if (last < 0) return;
    const int wanted = cappedWidth(last);
    const int room = widthCap_ - (horizontalHeader()->length() - columnWidth(last));
    const int readable =
        std::min(wanted, std::max(columnWidthFor(kReadableCharacters), titleWidth(last)));
    setColumnWidth(last, room >= readable ? std::min(wanted, room) : wanted);
}

void DataGrid::resizeEvent(QResizeEvent* event) {
    QTableView::resizeEvent(event);
    if (widestColumn() != widthCap_) applyColumnWidths();
}

// After rows were added, the view's first look at a row position costs a pass over all rows,
// so a run of appends (an import) is followed once, from the event loop.
void DataGrid::tableMoved() {
    if (!rowsAdded_) {
        followTable();
    } else if (!followPending_) {
        followPending_ = true;
        QMetaObject::invokeMethod(this, &DataGrid::followTable, Qt::QueuedConnection);
    }
}

void DataGrid::followTable() {
    followPending_ = false;
    rowsAdded_ = false;
    if (!model_ || !table_) return;
    const int row = table_->currentRow();
    following_ = true;
    if (row < 0 || row >= model_->rowCount()) {
        selectionModel()->clearCurrentIndex();
        clearSelection();
    } else {
        const int column = std::max(currentIndex().column(), 0);
        if (column < model_->columnCount()) {
            setCurrentIndex(model_->index(row, column));
            scrollTo(currentIndex());
        }
    }
    following_ = false;
}

void DataGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);  // writes an open editor's text first
    rowsAdded_ = false;                             // the view has placed its rows again
    // A cell the user clicks shows whole, as one reached by the keys (the view itself does
    // not scroll on a click).
    if (current.isValid() && !following_ && !model_->changingRows()) scrollTo(current);
    queueCellEditor();
    if (following_ || !table_ || model_->changingRows() || !current.isValid() ||
        current.row() == table_->currentRow())
        return;
    const bool moved = runCommand(this, [&] { table_->moveTo(current.row()); });
    // A refused move (a row that cannot be posted), or a row dropped on the way, puts the grid
    // back on the table's row.
    if (!moved || table_->currentRow() != current.row()) followTable();
}

void DataGrid::focusInEvent(QFocusEvent* event) {
    // The view makes its first row current when it gets the focus without a current cell.
    if (followPending_) followTable();
    QTableView::focusInEvent(event);
    queueCellEditor();
}

// The editor opens from the event loop, once the moves and focus changes of the moment are done.
void DataGrid::queueCellEditor() {
    if (mode_ != Mode::EditInPlace || editorPending_) return;
    editorPending_ = true;
    QMetaObject::invokeMethod(this, &DataGrid::openCellEditor, Qt::QueuedConnection);
}

// An open editor takes the focus, so it opens only while the grid has it.
void DataGrid::openCellEditor() {
    editorPending_ = false;
    if (isVisible() && hasFocus() && currentIndex().isValid() &&
        state() != QAbstractItemView::EditingState)
        edit(currentIndex());
}

void DataGrid::commitOpenEditor() {
    if (openEditor_) commitData(openEditor_);
}

void DataGrid::editorTextEdited() {
    if (table_ && table_->state() == DataSet::State::Browse)
        runCommand(this, [&] { table_->edit(); });
}

void DataGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    QTableView::closeEditor(editor, hint);
    // Escape in the cell editor gives up the whole unfinished row, as the navigator's Cancel.
    if (hint == QAbstractItemDelegate::RevertModelCache && table_ &&
        table_->state() != DataSet::State::Browse)
        table_->cancel();
}

void DataGrid::deleteCurrentRecord() {
    if (table_) deleteRecordAfterQuestion(this, *table_);
}

// In an editable grid, Insert adds a row above the current one and Down on the last row adds
// one at the end (not again while that new row is untouched).
bool DataGrid::addsRow(const QKeyEvent& event) {
    if (!table_ || !table_->active() || event.modifiers() != Qt::NoModifier) return false;
    if (event.key() == Qt::Key_Insert) {
        runCommand(this, [&] { table_->insert(); });
        return true;
    }
    if (event.key() != Qt::Key_Down || table_->currentRow() < table_->rowCount() - 1) return false;
    const bool untouchedNewRow = table_->state() == DataSet::State::Insert && !table_->modified();
    if (!untouchedNewRow) runCommand(this, [&] { table_->append(); });
    return true;
}

bool DataGrid::tabPressed(const QKeyEvent& event) {
    if (event.key() != Qt::Key_Tab && event.key() != Qt::Key_Backtab) return false;
    const bool forward =
        event.key() == Qt::Key_Tab && !event.modifiers().testFlag(Qt::ShiftModifier);
    if (!event.modifiers().testFlag(Qt::ControlModifier) && moveAcrossRow(forward)) return true;
    leave(forward);
    return true;
}

// Plain Tab and Shift+Tab on the grid itself arrive here.
bool DataGrid::focusNextPrevChild(bool next) {
    return moveAcrossRow(next) || leave(next);
}

bool DataGrid::moveAcrossRow(bool forward) {
    const QModelIndex current = currentIndex();
    if (mode_ != Mode::EditInPlace || !current.isValid()) return false;
    const int column = current.column() + (forward ? 1 : -1);
    if (column < 0 || column >= model_->columnCount()) return false;
    setCurrentIndex(current.siblingAtColumn(column));
    return true;
}

// To the window's next or previous control, from the grid itself: the cell editor writes its
// text and closes as it loses the focus.
bool DataGrid::leave(bool forward) {
    setFocus(Qt::OtherFocusReason);
    return QWidget::focusNextPrevChild(forward);
}

void DataGrid::keyPressEvent(QKeyEvent* event) {
    if (tabPressed(*event)) return;  // with Ctrl, which the window does not take as Tab
    if (isCtrlDelete(event)) {
        deleteCurrentRecord();
        return;
    }
    if (event->key() == Qt::Key_Escape && table_ && table_->state() != DataSet::State::Browse) {
        table_->cancel();
        return;
    }
    if (mode_ == Mode::EditInPlace && addsRow(*event)) return;
    QTableView::keyPressEvent(event);
}

bool DataGrid::eventFilter(QObject* watched, QEvent* event) {
    if (watched == openEditor_ && isCtrlDelete(event)) {
        deleteCurrentRecord();
        return true;
    }
    return QTableView::eventFilter(watched, event);
}

void DataGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    QTableView::mouseDoubleClickEvent(event);
    emit gridDoubleClicked();
}

}  // namespace corvane
