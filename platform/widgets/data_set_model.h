#pragma once

#include <QAbstractTableModel>
#include <QPointer>
#include <QStringList>
#include <vector>

#include "data_set.h"

namespace corvane {

// Presents a DataSet to the item views: one column per shown field (headed by its name), one
// row per row of the table (a row being added included), cells as the fields' text. When
// editable, a cell written by a view goes into the table's current row through edit(); the
// row is posted by the table's own rules (moving, post()).
class DataSetModel : public QAbstractTableModel {
    Q_OBJECT

public:
    // columns: the fields to show by name, in that order; all fields when empty.
    explicit DataSetModel(DataSet& table, QStringList columns = {}, QObject* parent = nullptr);

    DataSet& table() const { return *table_; }
    bool editable() const { return editable_; }
    void setEditable(bool editable) { editable_ = editable; }

    int fieldIndex(int column) const;                // the table's field shown in the column, or -1
    int columnOf(int field) const;                   // the column showing the field, or -1
    bool changingRows() const { return changing_; }  // between the table's two signals

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Errors of the table are shown in the error box (over the model's parent widget).
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

private:
    enum class RowChange { Insert, Remove };
    void beginRowChange(RowChange change, int row);
    void endRowChange(RowChange change);
    void beginReset();
    void endReset();
    void resolveColumns();
    void rowValuesChanged(int row, int field);

    QPointer<DataSet> table_;
    QStringList columnNames_;
    std::vector<int> shownFields_;
    std::vector<int> columnsOfFields_;  // by field index, -1 for a field not shown
    bool editable_ = false;
    bool changing_ = false;  // between the table's two signals of a change
};

}  // namespace corvane
