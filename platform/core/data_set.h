#pragma once

#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>
#include <QVariant>
#include <memory>
#include <vector>

#include "platform_error.h"

namespace corvane {

// The in-memory table of the job: typed fields, a current row, and the append / edit / post
// cycle. Errors are PlatformError with the texts of the platform it stands in for, prefixed
// "<table name>: " where the platform does so.

enum class FieldKind { Text, Integer, Float, Boolean };

struct FieldDef {
    QString name;
    FieldKind kind = FieldKind::Text;
    int size = 0;  // bytes of ANSI text, for FieldKind::Text (20 when not given)
    bool required = false;

    friend bool operator==(const FieldDef&, const FieldDef&) = default;
};

class DataSet;

// One column of a table, read and written on the table's current row (or the row being
// added or edited). A null value reads as "", 0, 0.0 or false.
class Field {
public:
    const QString& name() const { return def_.name; }
    FieldKind kind() const { return def_.kind; }
    int size() const { return def_.size; }
    int index() const { return index_; }
    // Width in characters for the grids; at first a text field's size, 10 for numbers, 5 for
    // booleans.
    int displayWidth() const { return displayWidth_; }
    void setDisplayWidth(int width);

    bool isNull() const;
    QVariant value() const;    // invalid QVariant for null
    QString asString() const;  // numbers in the general format, booleans "True"/"False"
    int asInteger() const;
    double asFloat() const;
    bool asBoolean() const;

    // Writing needs the table in the edit or insert state. Text is stored through the ANSI
    // code page and cut to the field's size; an empty text stores null; a text that is no
    // number for a number field raises "'%s' is not a valid integer value for field '%s'" /
    // "'%s' is not a valid floating point value for field '%s'", and one other than "True" or
    // "False" (any case) for a boolean field "'%s' is not a valid boolean value for field '%s'".
    // Reading a text field as a number raises "'%s' is not a valid integer value" (or
    // floating point); a float read or written as an integer is rounded half to even.
    void setAsString(const QString& text);
    void setAsInteger(int value);
    void setAsFloat(double value);
    void setAsBoolean(bool value);
    void clear();  // null

private:
    friend class DataSet;
    Field(DataSet& owner, FieldDef def, int index);
    void store(QVariant value);

    DataSet& owner_;
    FieldDef def_;
    int index_;
    int displayWidth_;
};

class DataSet : public QObject {
    Q_OBJECT

public:
    enum class State { Inactive, Browse, Edit, Insert };

    explicit DataSet(QString name, QObject* parent = nullptr);
    ~DataSet() override;

    const QString& name() const { return name_; }

    // Structure. addFieldDef raises "<name>: Field name missing" and "Duplicate name '%s' in
    // <name>" and then keeps the definitions before the failing one. createDataSet builds the
    // fields anew when the definitions changed (field objects of unchanged definitions
    // stay, with their display widths), then empties and opens the table.
    void addFieldDef(const FieldDef& def);
    void clearFieldDefs();
    const std::vector<FieldDef>& fieldDefs() const { return fieldDefs_; }
    void createDataSet();
    void removeFields();  // destroys the field objects (the table must be closed)
    void open();          // builds the fields from the definitions when there are none
    void close();         // discards the rows and any unfinished row
    bool active() const { return state_ != State::Inactive; }
    State state() const { return state_; }

    // Fields, looked up without regard to case. fieldByName raises "<name>: Field '%s' not
    // found".
    int fieldCount() const { return static_cast<int>(fields_.size()); }
    Field& field(int index);  // raises "List index out of bounds (%d)"
    Field& fieldByName(const QString& fieldName);
    Field* findField(const QString& fieldName);

    // Rows and the current row. Moving on a closed table raises "<name>: Cannot perform this
    // operation on a closed dataset". Moving first posts an unfinished row that was written
    // to, and discards one that was not (as append, insert and edit do too).
    int recordCount() const;  // stored rows: a row being inserted does not count
    int rowCount() const { return static_cast<int>(rows_.size()); }  // as shown, with it
    int currentRow() const { return current_; }  // -1 when the table holds no rows
    bool eof() const { return eof_; }
    bool bof() const { return bof_; }
    bool isEmpty() const { return recordCount() == 0; }
    void first();
    void next();
    void prior();
    void last();
    void moveTo(int row);

    // Editing. edit() on a table without rows starts a new row instead; deleteRecord() on an
    // empty table raises "<name>: Cannot perform this operation on an empty dataset".
    void append();
    void insert();
    void edit();
    void post();
    void cancel();
    void deleteRecord();
    // Discards an unfinished row or edit, then removes every row.
    void emptyDataSet();

    bool modified() const { return modified_; }  // the unfinished row was written to

    // Holds back every signal of a run of many changes (an import): listeners take the whole
    // run as one change of structure, begun at the first hold and ended when the last hold
    // ends; then they read the table anew. Holds nest.
    void disableControls();
    void enableControls();

    // The value of a cell as shown (row counted as rowCount() counts, the unfinished row
    // showing its new values), for the grids; invalid QVariant for null.
    QVariant cell(int row, int column) const;
    QString cellText(int row, int column) const;  // as Field::asString gives it

signals:
    // Changes of structure and rows come in pairs, the first before the table changes. Between
    // the two, listeners read nothing of the table and change nothing in it.
    void structureAboutToChange();
    void structureChanged();  // fields created or removed, table opened or closed
    void rowsAboutToChange();
    void rowsChanged();  // every row removed (emptied)
    void rowAboutToBeInserted(int row);
    void rowInserted(int row);  // a new row stands at row
    void rowAboutToBeRemoved(int row);
    void rowRemoved(int row);              // the row that stood at row is gone
    void rowChanged(int row, int column);  // a row's value in that field (-1: in any field)
    void currentChanged(int row);          // the current row moved
    void stateChanged(State state);        // browse, edit, insert, inactive
    void displayWidthChanged(int column);
    // Before an unfinished row is posted or dropped: controls holding typed text that is not
    // yet written (a grid's cell editor) write it now.
    void updatingRecord();

private:
    friend class Field;
    void requireActive() const;
    void requireEditing() const;
    bool editing() const { return state_ == State::Edit || state_ == State::Insert; }
    PlatformError tableError(const QString& message) const;
    const QVariant& activeValue(int column) const;
    void storeActiveValue(int column, QVariant value);
    void checkBrowseMode();  // posts or discards an unfinished row
    void startInsert(int row);
    void endEditing();
    void setState(State state);
    enum class RowChange { Inserted, Removed, All };
    // Signals a change of rows, then the new state and the current row.
    void rowsAltered(RowChange change, int row, State state);
    void setCurrent(int row, bool bof, bool eof);
    void buildFields();
    void dropFields();
    void restart(State state);  // no rows, nothing being edited, the given state

    QString name_;
    std::vector<FieldDef> fieldDefs_;
    QSet<QString> defNames_;  // keys of the definitions' names
    std::vector<std::unique_ptr<Field>> fields_;
    QHash<QString, int> fieldsByName_;  // field index by name key
    std::vector<std::vector<QVariant>> rows_;
    std::vector<QVariant> buffer_;  // the row being added or edited
    State state_ = State::Inactive;
    int current_ = -1;
    int rowBeforeInsert_ = -1;  // where cancelling an insert goes back to
    bool modified_ = false;
    int controlsHeld_ = 0;
    bool eof_ = true;
    bool bof_ = true;
};

// Holds a table's signals for its lifetime.
class ControlsDisabled {
public:
    explicit ControlsDisabled(DataSet& table) : table_(table) { table_.disableControls(); }
    ~ControlsDisabled() { table_.enableControls(); }
    ControlsDisabled(const ControlsDisabled&) = delete;
    ControlsDisabled& operator=(const ControlsDisabled&) = delete;

private:
    DataSet& table_;
};

}  // namespace corvane
