/*
 * Keeps an in-memory table: field definitions, the Field objects built from them, rows as vectors
 * of QVariant, and a cursor with bof and eof flags and a state. Field reads go through
 * activeValue, which serves the edit buffer while editing and the current row in Browse. Field
 * writes convert to the field's kind and reach the buffer through store, which requires Edit or
 * Insert. post checks required fields and moves the buffer into the current row, while cancel
 * drops the buffer and removes the row an insert added. Changes emit signals for views, and
 * disableControls and enableControls nest to hold those signals back in between.
 */
#include "data_set.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "ansi_codepage.h"
#include "conversions.h"

namespace corvane {
namespace {

constexpr int kDefaultTextSize = 20;

// Text shows as many characters as it can hold, booleans fit "False", and numbers use ten.
int defaultDisplayWidth(const FieldDef& def) {
    switch (def.kind) {
        case FieldKind::Text:
            return def.size;
        case FieldKind::Boolean:
            return 5;
        case FieldKind::Integer:
        case FieldKind::Float:
            break;
    }
    return 10;
}

PlatformError invalidValue(const QString& kind, const QString& text, const QString& field) {
    return PlatformError(
        QStringLiteral("'%1' is not a valid %2 value for field '%3'").arg(text, kind, field));
}

PlatformError invalidConversion(const QString& kind, const QString& text) {
    return PlatformError(QStringLiteral("'%1' is not a valid %2 value").arg(text, kind));
}

// Whole number nearest to the value, halves to even, as the platform's rounding does.
std::optional<int> roundToInt(double value) {
    const double rounded = std::nearbyint(value);
    // NaN, infinity and values outside the int range give no result, so each caller raises its own
    // error.
    if (!std::isfinite(rounded) || rounded < std::numeric_limits<int>::min() ||
        rounded > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(rounded);
}

QString booleanText(bool value) {
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

QString valueText(FieldKind kind, const QVariant& value) {
    if (!value.isValid()) return {};
    switch (kind) {
        case FieldKind::Text:
            return value.toString();
        case FieldKind::Integer:
            return QString::number(value.toInt());
        case FieldKind::Float:
            return floatToStr(value.toDouble());
        case FieldKind::Boolean:
            return booleanText(value.toBool());
    }
    return {};
}

// Names that compare equal without regard to case (as QString::compare does it, code unit by
// code unit) have the same key, so that a table of many fields finds a name in one look-up.
QString nameKey(const QString& name) {
    // Each unit is folded by itself, so the key is as long as the name. A low surrogate after a
    // high one instead takes the low half of its full code point's folding, so letters outside the
    // basic plane fold too.
    QString key(name.size(), Qt::Uninitialized);
    char16_t previous = 0;
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t unit = name[i].unicode();
        if (QChar::isLowSurrogate(unit) && QChar::isHighSurrogate(previous)) {
            key[i] =
                QChar::lowSurrogate(QChar::toCaseFolded(QChar::surrogateToUcs4(previous, unit)));
        } else {
            key[i] = QChar(static_cast<char16_t>(QChar::toCaseFolded(char32_t{unit})));
        }
        previous = unit;
    }
    return key;
}

}  // namespace

// ---- Field ----

Field::Field(DataSet& owner, FieldDef def, int index)
    : owner_(owner),
      def_(std::move(def)),
      index_(index),
      displayWidth_(defaultDisplayWidth(def_)) {}

void Field::setDisplayWidth(int width) {
    if (width == displayWidth_) return;
    displayWidth_ = width;
    emit owner_.displayWidthChanged(index_);
}

bool Field::isNull() const {
    // An invalid QVariant means null: a cleared field, a cell of a new row, or any read while no
    // row is current.
    return !owner_.activeValue(index_).isValid();
}

QVariant Field::value() const {
    return owner_.activeValue(index_);
}

QString Field::asString() const {
    return valueText(def_.kind, owner_.activeValue(index_));
}

// Numbers and booleans convert among themselves as QVariant does (true is 1); text is parsed.
int Field::asInteger() const {
    // Null reads as 0 for every kind. Text must parse as an integer (hexadecimal markers allowed).
    // A float rounds to the nearest int and must fit in one, or the error shows its formatted
    // text.
    const QVariant& v = owner_.activeValue(index_);
    if (!v.isValid()) return 0;
    if (def_.kind == FieldKind::Text) {
        if (const auto number = tryStrToInt(v.toString())) return *number;
        throw invalidConversion(QStringLiteral("integer"), v.toString());
    }
    if (def_.kind == FieldKind::Float) {
        if (const auto number = roundToInt(v.toDouble())) return *number;
        throw invalidConversion(QStringLiteral("integer"), floatToStr(v.toDouble()));
    }
    return v.toInt();
}

double Field::asFloat() const {
    const QVariant& v = owner_.activeValue(index_);
    if (!v.isValid()) return 0.0;
    if (def_.kind != FieldKind::Text) return v.toDouble();
    if (const auto number = tryStrToFloat(v.toString())) return *number;
    throw invalidConversion(QStringLiteral("floating point"), v.toString());
}

bool Field::asBoolean() const {
    const QVariant& v = owner_.activeValue(index_);
    if (!v.isValid()) return false;
    if (def_.kind != FieldKind::Text) return v.toBool();
    const QString text = v.toString();
    // Only the first character decides, so "Yes" and "10" are true, and "no" and empty text are
    // false.
    return !text.isEmpty() && QStringLiteral("YyTt1").contains(text.at(0));
}

void Field::setAsString(const QString& text) {
    // Empty text stores null for every kind, so clearing an editor never fails to convert.
    if (text.isEmpty()) {
        store({});
        return;
    }
    switch (def_.kind) {
        case FieldKind::Text:
            // Text is cut to the field's size after a round trip through Windows-1252, so
            // characters the code page lacks are stored as "?".
            store(throughAnsi(text, def_.size));
            return;
        case FieldKind::Integer:
            if (const auto number = tryStrToInt(text)) {
                store(*number);
                return;
            }
            throw invalidValue(QStringLiteral("integer"), text, def_.name);
        case FieldKind::Float:
            if (const auto number = tryStrToFloat(text)) {
                store(*number);
                return;
            }
            throw invalidValue(QStringLiteral("floating point"), text, def_.name);
        case FieldKind::Boolean:
            // Only the words True and False, in any letter case, are accepted here, unlike the
            // first-character test of asBoolean.
            if (text.compare(booleanText(true), Qt::CaseInsensitive) == 0) {
                store(true);
            } else if (text.compare(booleanText(false), Qt::CaseInsensitive) == 0) {
                store(false);
            } else {
                throw invalidValue(QStringLiteral("boolean"), text, def_.name);
            }
            return;
    }
}

void Field::setAsInteger(int value) {
    if (def_.kind == FieldKind::Text) {
        store(throughAnsi(QString::number(value), def_.size));
    } else if (def_.kind == FieldKind::Integer) {
        store(value);
    } else {
        // A float field takes the int as a double, and a boolean field stores whether it is
        // non-zero.
        setAsFloat(value);
    }
}

void Field::setAsFloat(double value) {
    switch (def_.kind) {
        case FieldKind::Text:
            store(throughAnsi(floatToStr(value), def_.size));
            return;
        case FieldKind::Integer:
            if (const auto number = roundToInt(value)) {
                store(*number);
                return;
            }
            throw invalidValue(QStringLiteral("integer"), floatToStr(value), def_.name);
        case FieldKind::Float:
            store(value);
            return;
        case FieldKind::Boolean:
            store(value != 0.0);
            return;
    }
}

void Field::setAsBoolean(bool value) {
    if (def_.kind == FieldKind::Text) {
        store(throughAnsi(booleanText(value), def_.size));
    } else if (def_.kind == FieldKind::Boolean) {
        store(value);
    } else {
        // An integer field stores 1 or 0 directly, and a float field gets it through setAsInteger
        // and then setAsFloat.
        setAsInteger(value ? 1 : 0);
    }
}

void Field::clear() {
    store({});
}

void Field::store(QVariant value) {
    // Throws unless the data set is open and in Edit or Insert, so writes land in the buffer and
    // reach the rows only through post.
    owner_.requireEditing();
    owner_.storeActiveValue(index_, std::move(value));
}

// ---- DataSet: structure ----

DataSet::DataSet(QString name, QObject* parent) : QObject(parent), name_(std::move(name)) {
    setObjectName(name_);
}

DataSet::~DataSet() = default;

PlatformError DataSet::tableError(const QString& message) const {
    return PlatformError(name_ + QStringLiteral(": ") + message);
}

void DataSet::addFieldDef(const FieldDef& def) {
    if (def.name.isEmpty()) throw tableError(QStringLiteral("Field name missing"));
    const QString key = nameKey(def.name);
    // Duplicates are found by folded key, so "Name" and "NAME" clash.
    if (defNames_.contains(key))
        throw PlatformError(QStringLiteral("Duplicate name '%1' in %2").arg(def.name, name_));
    FieldDef added = def;
    if (added.kind == FieldKind::Text && added.size <= 0) added.size = kDefaultTextSize;
    fieldDefs_.push_back(std::move(added));
    defNames_.insert(key);
}

void DataSet::clearFieldDefs() {
    fieldDefs_.clear();
    defNames_.clear();
}

void DataSet::buildFields() {
    fields_.clear();
    fieldsByName_.clear();
    for (const FieldDef& def : fieldDefs_) {
        const int index = static_cast<int>(fields_.size());
        fields_.push_back(std::unique_ptr<Field>(new Field(*this, def, index)));
        fieldsByName_.insert(nameKey(def.name), index);
    }
}

void DataSet::createDataSet() {
    if (active()) close();
    // Fields are kept only when their definitions match the current ones pairwise and in order.
    // Otherwise they are destroyed and open rebuilds them, so Field references held elsewhere
    // survive only in the first case.
    const bool sameDefs =
        std::equal(fieldDefs_.begin(), fieldDefs_.end(), fields_.begin(), fields_.end(),
                   [](const FieldDef& def, const auto& field) { return def == field->def_; });
    if (!sameDefs) dropFields();  // open() builds them from the definitions
    open();
}

void DataSet::removeFields() {
    if (active())
        throw tableError(QStringLiteral("Cannot perform this operation on an open dataset"));
    dropFields();
}

void DataSet::dropFields() {
    if (fields_.empty()) return;
    emit structureAboutToChange();
    fields_.clear();
    fieldsByName_.clear();
    emit structureChanged();
}

void DataSet::open() {
    if (active()) return;
    emit structureAboutToChange();
    // Fields are built only when none exist, so reopening keeps the same Field objects.
    if (fields_.empty()) buildFields();
    restart(State::Browse);
}

void DataSet::close() {
    if (!active()) return;
    emit structureAboutToChange();
    restart(State::Inactive);
}

void DataSet::restart(State state) {
    // Shared by open and close: all rows and the buffer go, and the cursor moves before the first
    // row with both bof and eof set. The signals then report the new structure, state and
    // position.
    rows_.clear();
    endEditing();
    current_ = -1;
    bof_ = eof_ = true;
    state_ = state;
    emit structureChanged();
    emit stateChanged(state_);
    emit currentChanged(current_);
}

// ---- DataSet: fields ----

Field& DataSet::field(int index) {
    if (index < 0 || index >= fieldCount()) throwListIndexError(index);
    return *fields_[static_cast<std::size_t>(index)];
}

Field& DataSet::fieldByName(const QString& fieldName) {
    if (Field* found = findField(fieldName)) return *found;
    throw tableError(QStringLiteral("Field '%1' not found").arg(fieldName));
}

Field* DataSet::findField(const QString& fieldName) {
    const auto found = fieldsByName_.constFind(nameKey(fieldName));
    if (found == fieldsByName_.cend()) return nullptr;
    return fields_[static_cast<std::size_t>(*found)].get();
}

// ---- DataSet: the current row ----

void DataSet::requireActive() const {
    if (!active())
        throw tableError(QStringLiteral("Cannot perform this operation on a closed dataset"));
}

void DataSet::requireEditing() const {
    requireActive();
    if (!editing()) throw tableError(QStringLiteral("Dataset not in edit or insert mode"));
}

const QVariant& DataSet::activeValue(int column) const {
    static const QVariant null;
    const auto col = static_cast<std::size_t>(column);
    // While editing, reads see the buffer, so unposted changes show through the fields. In
    // Inactive, or with no current row, the static null is returned.
    if (editing()) return buffer_[col];
    if (state_ == State::Browse && current_ >= 0)
        return rows_[static_cast<std::size_t>(current_)][col];
    return null;
}

void DataSet::storeActiveValue(int column, QVariant value) {
    // The buffer was sized by edit or startInsert, and requireEditing in Field::store ensures one
    // of them ran.
    buffer_[static_cast<std::size_t>(column)] = std::move(value);
    modified_ = true;
    emit rowChanged(current_, column);
}

int DataSet::recordCount() const {
    // The row an insert adds is left out of the count until it is posted.
    return rowCount() - (state_ == State::Insert ? 1 : 0);
}

void DataSet::setState(State state) {
    if (state == state_) return;
    state_ = state;
    emit stateChanged(state_);
}

void DataSet::rowsAltered(RowChange change, int row, State state) {
    const bool stateMoved = state != state_;
    state_ = state;  // before any signal, so that listeners read a consistent table
    switch (change) {
        case RowChange::Inserted:
            emit rowInserted(row);
            break;
        case RowChange::Removed:
            emit rowRemoved(row);
            break;
        case RowChange::All:
            emit rowsChanged();
            break;
    }
    if (stateMoved) emit stateChanged(state_);
    emit currentChanged(current_);
}

void DataSet::setCurrent(int row, bool bof, bool eof) {
    bof_ = bof;
    eof_ = eof;
    // bof and eof are updated even when the row stays; next at the last row, for instance, only
    // raises eof.
    if (row == current_) return;
    current_ = row;
    emit currentChanged(current_);
}

void DataSet::checkBrowseMode() {
    if (!editing()) return;
    emit updatingRecord();
    // Leaving edit mode by navigating posts changes that were made and cancels an untouched edit
    // or insert, so an empty new row disappears.
    if (modified_) {
        post();
    } else {
        cancel();
    }
}

void DataSet::first() {
    requireActive();
    checkBrowseMode();
    setCurrent(rows_.empty() ? -1 : 0, true, rows_.empty());
}

void DataSet::last() {
    requireActive();
    checkBrowseMode();
    // On an empty table rowCount() - 1 is -1, the same "no row" value first uses.
    setCurrent(rowCount() - 1, rows_.empty(), true);
}

void DataSet::next() {
    requireActive();
    checkBrowseMode();
    if (current_ + 1 < rowCount()) {
        setCurrent(current_ + 1, false, false);
    } else {
        setCurrent(current_, rows_.empty(), true);
    }
}

void DataSet::prior() {
    requireActive();
    checkBrowseMode();
    if (current_ > 0) {
        setCurrent(current_ - 1, false, false);
    } else {
        setCurrent(current_, true, rows_.empty());
    }
}

void DataSet::moveTo(int row) {
    requireActive();
    if (row == current_) return;
    // Dropping an untouched new row above the target moves the target up by one.
    if (state_ == State::Insert && !modified_ && row > current_) --row;
    // Example: with an untouched insert at row 2 and target 4, the target becomes 3. Cancelling
    // then removes row 2, and the old row 4 sits at 3.
    checkBrowseMode();
    // A negative target stops at row 0 with bof set, and a target past the end stops at the last
    // row with eof set.
    if (rows_.empty()) {
        setCurrent(-1, true, true);
    } else if (row <= 0) {
        setCurrent(0, row < 0, false);
    } else if (row >= rowCount() - 1) {
        setCurrent(rowCount() - 1, false, row >= rowCount());
    } else {
        setCurrent(row, false, false);
    }
}

// ---- DataSet: editing ----

void DataSet::startInsert(int row) {
    emit rowAboutToBeInserted(row);
    // Remembered so that cancelling the insert returns to this row.
    rowBeforeInsert_ = current_;
    // The new row is added empty at once so views show it; its values stay in the buffer until
    // post.
    rows_.insert(rows_.begin() + row, std::vector<QVariant>(fields_.size()));
    buffer_.assign(fields_.size(), QVariant());
    modified_ = false;
    current_ = row;
    bof_ = eof_ = false;
    rowsAltered(RowChange::Inserted, row, State::Insert);
}

void DataSet::append() {
    requireActive();
    checkBrowseMode();
    startInsert(rowCount());
}

void DataSet::insert() {
    requireActive();
    checkBrowseMode();
    startInsert(current_ < 0 ? 0 : current_);
}

void DataSet::edit() {
    requireActive();
    // Edit and Insert already have a buffer, so a second call does nothing. An empty table starts
    // an insert instead.
    if (state_ != State::Browse) return;
    if (rows_.empty()) {
        insert();
        return;
    }
    // The buffer starts as a copy of the row, so cancel can drop it without touching the row.
    buffer_ = rows_[static_cast<std::size_t>(current_)];
    modified_ = false;
    setState(State::Edit);
}

void DataSet::post() {
    requireEditing();
    emit updatingRecord();
    for (const auto& field : fields_) {
        // This check throws before anything moves, leaving the state and the buffer as they were.
        if (field->def_.required && !buffer_[static_cast<std::size_t>(field->index())].isValid())
            throw PlatformError(QStringLiteral("Field '%1' must have a value").arg(field->name()));
    }
    rows_[static_cast<std::size_t>(current_)] = std::move(buffer_);
    endEditing();
    setState(State::Browse);
    emit rowChanged(current_, -1);
}

void DataSet::endEditing() {
    buffer_.clear();
    modified_ = false;
}

void DataSet::cancel() {
    if (state_ == State::Edit) {
        endEditing();
        setState(State::Browse);
        emit rowChanged(current_, -1);
    } else if (state_ == State::Insert) {
        const int removed = current_;
        emit rowAboutToBeRemoved(removed);
        rows_.erase(rows_.begin() + removed);
        endEditing();
        // Back to the row that was current before the insert, capped at the new last row. Example:
        // appending from row 4 of five rows and cancelling returns to row 4. A remembered -1
        // becomes 0 when rows remain.
        const int back = std::min(rowBeforeInsert_, rowCount() - 1);
        current_ = rows_.empty() ? -1 : std::max(back, 0);
        bof_ = eof_ = rows_.empty();
        rowsAltered(RowChange::Removed, removed, State::Browse);
    }
}

void DataSet::deleteRecord() {
    requireActive();
    if (state_ == State::Insert) {
        cancel();
        return;
    }
    if (rows_.empty())
        throw tableError(QStringLiteral("Cannot perform this operation on an empty dataset"));
    const int removed = current_;
    emit rowAboutToBeRemoved(removed);
    endEditing();
    rows_.erase(rows_.begin() + removed);
    // The next row takes the deleted one's place. Deleting the last row steps back one, and an
    // emptied table leaves -1.
    current_ = std::min(removed, rowCount() - 1);
    bof_ = eof_ = rows_.empty();
    rowsAltered(RowChange::Removed, removed, State::Browse);
}

void DataSet::emptyDataSet() {
    requireActive();
    emit rowsAboutToChange();
    rows_.clear();
    endEditing();
    current_ = -1;
    bof_ = eof_ = true;
    rowsAltered(RowChange::All, -1, State::Browse);
}

void DataSet::disableControls() {
    // Calls nest: only the first disable emits structureAboutToChange and blocks signals.
    if (controlsHeld_++ > 0) return;
    emit structureAboutToChange();
    blockSignals(true);
}

void DataSet::enableControls() {
    // An enable without a matching disable is ignored. The last enable unblocks, then signals
    // structure, state and current row again, since the signals in between were lost.
    if (controlsHeld_ == 0 || --controlsHeld_ > 0) return;
    blockSignals(false);
    emit structureChanged();
    emit stateChanged(state_);
    emit currentChanged(current_);
}

QVariant DataSet::cell(int row, int column) const {
    if (row < 0 || row >= rowCount() || column < 0 || column >= fieldCount()) return {};
    const auto col = static_cast<std::size_t>(column);
    // The current row shows its unposted buffer, matching what the fields read.
    if (row == current_ && editing()) return buffer_[col];
    return rows_[static_cast<std::size_t>(row)][col];
}

QString DataSet::cellText(int row, int column) const {
    // A row out of range gets an invalid value from cell, which valueText turns into empty text.
    if (column < 0 || column >= fieldCount()) return {};
    return valueText(fields_[static_cast<std::size_t>(column)]->kind(), cell(row, column));
}

}  // namespace corvane
