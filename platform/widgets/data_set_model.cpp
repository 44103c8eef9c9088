/*
 * Adapts a DataSet to QAbstractTableModel. resolveColumns maps the chosen field names to field
 * indexes and back. The constructor turns the table's change signals into Qt notifications:
 * structure and row-set changes become model resets, one inserted or removed row becomes a row
 * insertion or removal, and changed values become one-cell dataChanged signals. changing_ is set
 * between each begin and end; while it is set, data() returns nothing and setData() refuses, so a
 * view neither reads nor writes a row that is moving. setData turns typed text into moveTo, edit
 * and setAsString on the table, run under runCommand.
 */
#include "data_set_model.h"

#include <QWidget>

#include "error_box.h"

namespace corvane {

DataSetModel::DataSetModel(DataSet& table, QStringList columns, QObject* parent)
    : QAbstractTableModel(parent), table_(&table), columnNames_(std::move(columns)) {
    // Columns are resolved before any signal is connected, so columnCount is right from the start.
    resolveColumns();
    connect(&table, &DataSet::structureAboutToChange, this, &DataSetModel::beginReset);
    connect(&table, &DataSet::structureChanged, this, &DataSetModel::endReset);
    connect(&table, &DataSet::rowsAboutToChange, this, &DataSetModel::beginReset);
    connect(&table, &DataSet::rowsChanged, this, &DataSetModel::endReset);
    connect(&table, &DataSet::rowAboutToBeInserted, this,
            [this](int row) { beginRowChange(RowChange::Insert, row); });
    connect(&table, &DataSet::rowInserted, this, [this] { endRowChange(RowChange::Insert); });
    connect(&table, &DataSet::rowAboutToBeRemoved, this,
            [this](int row) { beginRowChange(RowChange::Remove, row); });
    connect(&table, &DataSet::rowRemoved, this, [this] { endRowChange(RowChange::Remove); });
    connect(&table, &DataSet::rowChanged, this, &DataSetModel::rowValuesChanged);
    connect(&table, &QObject::destroyed, this, &DataSetModel::endReset);
}

void DataSetModel::resolveColumns() {
    shownFields_.clear();
    columnsOfFields_.clear();
    if (!table_) return;
    // Names with no matching field are skipped. Example: columns "Name", "Nope", "Id" with no
    // field Nope give two columns, Name's and Id's.
    if (columnNames_.isEmpty()) {
        for (int i = 0; i < table_->fieldCount(); ++i) shownFields_.push_back(i);
    } else {
        for (const QString& name : columnNames_) {
            if (const Field* field = table_->findField(name))
                shownFields_.push_back(field->index());
        }
    }
    // Inverse map, sized to every field of the table. Example: 4 fields with shownFields_ [2, 0]
    // give columnsOfFields_ [1, -1, 0, -1]. A field named twice maps to its last column.
    columnsOfFields_.assign(static_cast<std::size_t>(table_->fieldCount()), -1);
    for (std::size_t column = 0; column < shownFields_.size(); ++column)
        columnsOfFields_[static_cast<std::size_t>(shownFields_[column])] = static_cast<int>(column);
}

// The model is flat, so rows hang under the invalid root index {}, one row per change.
void DataSetModel::beginRowChange(RowChange change, int row) {
    changing_ = true;
    if (change == RowChange::Insert) {
        beginInsertRows({}, row, row);
    } else {
        beginRemoveRows({}, row, row);
    }
}

void DataSetModel::endRowChange(RowChange change) {
    if (change == RowChange::Insert) {
        endInsertRows();
    } else {
        endRemoveRows();
    }
    changing_ = false;
}

void DataSetModel::beginReset() {
    // A begin while a change is already open is ignored, so begins and ends stay paired and
    // endReset can call this unconditionally.
    if (changing_) return;
    changing_ = true;
    beginResetModel();
}

void DataSetModel::endReset() {
    beginReset();  // when the table went without its first signal (destroyed)
    // Columns are resolved again because a structure change may have added, removed or reordered
    // the table's fields.
    resolveColumns();
    endResetModel();
    changing_ = false;
}

// One signal per cell: a view refreshes an open cell editor only for a single-cell change.
// A value written signals its own cell alone, so that filling a row costs one signal a field.
void DataSetModel::rowValuesChanged(int row, int field) {
    // A row outside the current row count gets no signal.
    if (row < 0 || row >= rowCount()) return;
    // A negative field means the whole row changed; a field with no column (-1) gives no signal at
    // all.
    if (field >= 0) {
        const int column = columnOf(field);
        if (column >= 0) emit dataChanged(index(row, column), index(row, column));
        return;
    }
    // Example: with 3 columns, a whole-row change sends three one-cell signals rather than one
    // spanning range.
    for (int column = 0; column < columnCount(); ++column)
        emit dataChanged(index(row, column), index(row, column));
}

int DataSetModel::fieldIndex(int column) const {
    if (column < 0 || column >= columnCount()) return -1;
    return shownFields_[static_cast<std::size_t>(column)];
}

int DataSetModel::columnOf(int field) const {
    if (field < 0 || field >= static_cast<int>(columnsOfFields_.size())) return -1;
    return columnsOfFields_[static_cast<std::size_t>(field)];
}

int DataSetModel::rowCount(const QModelIndex& parent) const {
    // Child indexes, a missing table and an inactive table all give zero rows.
    if (parent.isValid() || !table_ || !table_->active()) return 0;
    return table_->rowCount();
}

int DataSetModel::columnCount(const QModelIndex& parent) const {
    if (parent.isValid()) return 0;
    return static_cast<int>(shownFields_.size());
}

QVariant DataSetModel::data(const QModelIndex& index, int role) const {
    const int field = fieldIndex(index.column());
    // fieldIndex bounds-checks the column, so an invalid index or an out-of-range column gives an
    // empty value, as does any read while rows are changing.
    if (!index.isValid() || field < 0 || changing_) return {};
    switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            return table_->cellText(index.row(), field);
        case Qt::TextAlignmentRole: {
            const FieldKind kind = table_->field(field).kind();
            // Integer and Float fields align right; every other kind aligns left.
            if (kind == FieldKind::Integer || kind == FieldKind::Float)
                return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
            return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
        }
        default:
            return {};
    }
}

QVariant DataSetModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Only horizontal display text is given; vertical headers and other roles get an empty value.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    const int field = fieldIndex(section);
    if (field < 0) return {};
    return table_->field(field).name();
}

Qt::ItemFlags DataSetModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags result = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    // editable_ only adds ItemIsEditable; changing it emits nothing, so views see it at their next
    // flags() query.
    if (editable_) result |= Qt::ItemIsEditable;
    return result;
}

bool DataSetModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    const int field = fieldIndex(index.column());
    // A view that writes while the table's rows change (an editor closing on a row that goes)
    // is refused: the row it saw is not where it was.
    if (!editable_ || changing_ || role != Qt::EditRole || field < 0 || index.row() >= rowCount())
        return false;
    const QString text = value.toString();
    // Text equal to the cell's returns true without touching the table, so closing an editor with
    // nothing typed never calls edit().
    if (text == table_->cellText(index.row(), field)) return true;  // nothing typed
    // Moves to the index's row if it is not current, puts the table into edit and writes the
    // field's text. Any exception returns false after the error box, shown over the model's parent
    // when that is a widget.
    return runCommand(qobject_cast<QWidget*>(QObject::parent()), [&] {
        if (table_->currentRow() != index.row()) table_->moveTo(index.row());
        table_->edit();
        table_->field(field).setAsString(text);
    });
}

}  // namespace corvane
