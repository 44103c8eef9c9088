#pragma once

#include <QPointer>
#include <QWidget>
#include <array>

#include "data_set.h"

class QAbstractButton;

namespace corvane {

// Asks "Delete record?" (OK, Cancel) and on OK deletes the table's current row; an error of
// the table is shown in the error box. Nothing is asked when the table has no row to delete.
void deleteRecordAfterQuestion(QWidget* parent, DataSet& table);

// The row of buttons that moves through a DataSet and edits it: first, prior, next, last,
// insert, delete, edit, post and cancel, each enabled as the table's state allows and each
// with its hint as tooltip.
class DataNavigator : public QWidget {
    Q_OBJECT

public:
    enum class Button { First, Prior, Next, Last, Insert, Delete, Edit, Post, Cancel };
    static constexpr int kButtonCount = 9;

    explicit DataNavigator(QWidget* parent = nullptr);

    void setDataSet(DataSet* table);  // nullptr: every button disabled
    DataSet* dataSet() const { return table_; }

    QAbstractButton* button(Button which) const;

private:
    void run(Button which);
    void updateButtons();

    QPointer<DataSet> table_;
    std::array<QAbstractButton*, kButtonCount> buttons_{};
};

}  // namespace corvane
