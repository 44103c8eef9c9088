#pragma once

#include <QPointer>
#include <QStringList>
#include <QTableView>
#include <vector>

#include "data_set.h"

namespace corvane {

class DataSetModel;

// A grid on a DataSet: its current row is the table's current row, both ways; Ctrl+Delete
// deletes that row after the question "Delete record?". Errors of the table are shown in the
// error box. An editable grid adds rows by the keys Insert and Down (on its last row) and
// keeps a cell editor open on its current cell while it has the focus.
// Tab and Shift+Tab leave a read-only grid; in an editable grid they move across the cells of
// the current row and leave past its ends. Ctrl+Tab always leaves. Tab never moves the row.
class DataGrid : public QTableView {
    Q_OBJECT

public:
    enum class Mode {
        ReadOnlyRows,  // cells not editable, whole-row selection
        EditInPlace,   // cells edited in place, the cell editor always shown
    };

    explicit DataGrid(QWidget* parent = nullptr);
    ~DataGrid() override;

    // Shows the table's fields named in columns, in that order (all fields when empty).
    void setDataSet(DataSet* table, const QStringList& columns = {});
    DataSet* dataSet() const { return table_; }

    void setMode(Mode mode);
    Mode mode() const { return mode_; }

    // Column width in pixels for a display width in characters, in this grid's font.
    int columnWidthFor(int displayWidth) const;
    // The widest a column gets: the room beside a vertical scroll bar, shown or not.
    int widestColumn() const;

signals:
    // A double-click anywhere in the grid, on a cell or on its empty part.
    void gridDoubleClicked();

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void focusInEvent(QFocusEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    friend class DataGridDelegate;
    void tableMoved();
    void followTable();
    void queueCellEditor();
    void openCellEditor();
    void columnsReset();
    void applyColumnWidths();
    void applyFieldWidth(int field);
    int wantedWidth(int column) const;
    int cappedWidth(int column) const;  // never wider than the grid
    int titleWidth(int column) const;
    void fitLastColumn();
    void commitOpenEditor();
    void editorTextEdited();
    void deleteCurrentRecord();
    bool addsRow(const QKeyEvent& event);
    // Tab and Shift+Tab, with or without Ctrl, from the grid or its cell editor; false for any
    // other key.
    bool tabPressed(const QKeyEvent& event);
    bool moveAcrossRow(bool forward);
    bool leave(bool forward);

    QPointer<DataSet> table_;
    DataSetModel* model_ = nullptr;
    QPointer<QWidget> openEditor_;
    Mode mode_ = Mode::ReadOnlyRows;
    bool following_ = false;  // moving the grid to the table's row, not the other way
    bool followPending_ = false;
    bool rowsAdded_ = false;  // rows were added since the grid last placed its rows
    bool editorPending_ = false;
    int capitalWidth_ = 0;  // of an "X" in the grid's font
    int widthCap_ = 0;      // widestColumn() when the widths were last set
    QStringList titles_;
    std::vector<int> titleWidths_;  // of titles_
};

}  // namespace corvane
