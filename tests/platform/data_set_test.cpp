/*
 * Tests DataSet, a table whose field definitions become fields on createDataSet, with a current
 * row, Browse, Edit and Insert states, and signals for listeners. Each test builds a table, either
 * with barsTable or its own definitions, and drives it through append, insert, edit, post, cancel,
 * navigation and emptying. It then checks the stored values, the error texts and the signals.
 * errorOf runs an action and returns the message it raised, or test::kNoError when nothing was
 * raised. Tests that format or parse floats hold a LocaleScope, so the separator they expect is
 * the one in force.
 */
#include <gtest/gtest.h>
#include <QLocale>
#include <QSignalSpy>
#include <functional>

#include "data_set.h"
#include "support/test_helpers.h"

namespace corvane {
namespace {

using test::errorOf;
using test::LocaleScope;

// A placement table like the job's barcode table.
std::unique_ptr<DataSet> barsTable() {
    // The table name leads many of the error texts, as in "cdsBars: Field 'Width' not found". The
    // fields take indices 0 to 3 in the order they are added.
    auto table = std::make_unique<DataSet>(QStringLiteral("cdsBars"));
    table->addFieldDef({QStringLiteral("Name"), FieldKind::Text, 50});
    table->addFieldDef({QStringLiteral("Page"), FieldKind::Integer});
    table->addFieldDef({QStringLiteral("Left"), FieldKind::Float});
    table->addFieldDef({QStringLiteral("Bold"), FieldKind::Boolean});
    // createDataSet builds the fields from the definitions and leaves the table active and without
    // rows.
    table->createDataSet();
    return table;
}

// Appends and posts a row whose leading fields take the values in order.
void appendRow(DataSet& table, const QStringList& values) {
    // Passing more values than there are fields throws "List index out of bounds" with the row
    // still unposted. Fields without a value stay null.
    table.append();
    for (int i = 0; i < values.size(); ++i) table.field(i).setAsString(values[i]);
    table.post();
}

// Walks from the first row until eof and collects the Name of each row. Because first() moves, it
// also posts or drops any pending row, and it leaves the last row current.
QStringList namesInOrder(DataSet& table) {
    QStringList names;
    for (table.first(); !table.eof(); table.next()) names << table.field(0).asString();
    return names;
}

TEST(DataSetErrors, RaiseThePlatformTexts) {
    // With a point as the decimal separator, "1,5" is foreign and 1e12 is written out as plain
    // digits.
    LocaleScope point(test::pointLocale());
    struct Case {
        const char* what;
        std::function<void(DataSet&)> action;
        const char* message;
    };
    // Each case names an action and the exact message it must raise on a freshly built table.
    const Case cases[] = {
        {"field past the last", [](DataSet& t) { t.field(4); }, "List index out of bounds (4)"},
        {"negative field", [](DataSet& t) { t.field(-1); }, "List index out of bounds (-1)"},
        {"unknown field", [](DataSet& t) { t.fieldByName(QStringLiteral("Width")); },
         "cdsBars: Field 'Width' not found"},
        {"delete on empty", [](DataSet& t) { t.deleteRecord(); },
         "cdsBars: Cannot perform this operation on an empty dataset"},
        {"write while browsing", [](DataSet& t) { t.field(0).setAsString(QStringLiteral("x")); },
         "cdsBars: Dataset not in edit or insert mode"},
        {"post while browsing", [](DataSet& t) { t.post(); },
         "cdsBars: Dataset not in edit or insert mode"},
        {"integer from letters",
         [](DataSet& t) {
             t.append();
             // The lower-case "page" still finds the field, and the message uses the defined
             // spelling 'Page'.
             t.fieldByName(QStringLiteral("page")).setAsString(QStringLiteral("abc"));
         },
         "'abc' is not a valid integer value for field 'Page'"},
        {"integer with trailing blank",
         [](DataSet& t) {
             t.append();
             // A leading blank is accepted for integers (see " $1F" below), but a trailing one is
             // refused.
             t.field(1).setAsString(QStringLiteral("4 "));
         },
         "'4 ' is not a valid integer value for field 'Page'"},
        {"float with foreign separator",
         [](DataSet& t) {
             t.append();
             t.field(2).setAsString(QStringLiteral("1,5"));
         },
         "'1,5' is not a valid floating point value for field 'Left'"},
        {"integer out of range from a float",
         [](DataSet& t) {
             t.append();
             // 1e12 does not fit the integer field, and the message shows the rounded value as
             // digits.
             t.field(1).setAsFloat(1e12);
         },
         "'1000000000000' is not a valid integer value for field 'Page'"},
        {"remove fields while open", [](DataSet& t) { t.removeFields(); },
         "cdsBars: Cannot perform this operation on an open dataset"},
    };
    for (const Case& c : cases) {
        // A new table per case, so a row left pending by one case cannot change the next.
        auto table = barsTable();
        // The case description labels any failure.
        EXPECT_EQ(errorOf([&] { c.action(*table); }), QString::fromUtf8(c.message)) << c.what;
    }
}

TEST(DataSetErrors, ClosedTableRefusesMovingAndEditing) {
    // The table is never created, so it is closed and has no fields at all.
    DataSet table(QStringLiteral("cdsData"));
    const QString closed =
        QStringLiteral("cdsData: Cannot perform this operation on a closed dataset");
    const std::function<void()> actions[] = {
        [&] { table.first(); },        [&] { table.next(); },         [&] { table.prior(); },
        [&] { table.last(); },         [&] { table.moveTo(0); },      [&] { table.append(); },
        [&] { table.insert(); },       [&] { table.edit(); },         [&] { table.post(); },
        [&] { table.deleteRecord(); }, [&] { table.emptyDataSet(); },
    };
    // Every action gets the same closed-table text, and none of them opens the table.
    for (const auto& action : actions) EXPECT_EQ(errorOf(action), closed);
    EXPECT_FALSE(table.active());
}

// An empty name and a repeated name are both refused, and the definition made before them stays.
TEST(DataSetErrors, FailedDefinitionKeepsTheOnesBefore) {
    DataSet table(QStringLiteral("cdsData"));
    table.addFieldDef({QStringLiteral("Code"), FieldKind::Text, 100});
    EXPECT_EQ(errorOf([&] {
                  table.addFieldDef({QString(), FieldKind::Text, 100});
              }),
              QStringLiteral("cdsData: Field name missing"));
    EXPECT_EQ(errorOf([&] {
                  // "CODE" clashes with "Code", and the message quotes the rejected spelling.
                  table.addFieldDef({QStringLiteral("CODE"), FieldKind::Text, 100});
              }),
              QStringLiteral("Duplicate name 'CODE' in cdsData"));
    // size() is unsigned, hence 1u.
    ASSERT_EQ(table.fieldDefs().size(), 1u);
    EXPECT_EQ(table.fieldDefs()[0].name, QStringLiteral("Code"));
    EXPECT_FALSE(table.active());
}

// A name is the same name in any case, as QString compares without regard to case, beyond
// ASCII too; the look-up of a field agrees with the duplicate check.
TEST(DataSetStructure, NamesMatchWithoutRegardToCase) {
    const struct {
        const char16_t* first;
        const char16_t* second;
        bool same;
    } cases[] = {
        {u"Code", u"cODE", true},
        {u"\u00C4pfel", u"\u00E4PFEL", true},                  // umlaut
        {u"\u03A3\u03B1\u03C2", u"\u03C3\u0391\u03A3", true},  // final sigma
        {u"\U00010400x", u"\U00010428X", true},                // beyond the basic plane
        {u"Stra\u00DFe", u"STRASSE", false},                   // no folding to two letters
        {u"Code", u"Code ", false},
        {u"I", u"\u0131", false},  // dotless i
    };
    for (const auto& c : cases) {
        const QString first = QString::fromUtf16(c.first);
        const QString second = QString::fromUtf16(c.second);
        SCOPED_TRACE(first.toStdString() + " / " + second.toStdString());
        // Checks the case table against QString first, so a wrong expectation fails here rather
        // than being blamed on DataSet.
        ASSERT_EQ(first.compare(second, Qt::CaseInsensitive) == 0, c.same);  // the case is right
        DataSet table(QStringLiteral("cdsData"));
        table.addFieldDef({first, FieldKind::Text, 100});
        const QString error = errorOf([&] { table.addFieldDef({second, FieldKind::Text, 100}); });
        // When the names differ, the second definition is added, and the table then has two
        // fields.
        EXPECT_EQ(error, c.same ? QStringLiteral("Duplicate name '%1' in cdsData").arg(second)
                                : test::kNoError);
        // Fields exist only after createDataSet, so the look-up has to follow it.
        table.createDataSet();
        const Field* found = table.findField(second);
        // For "Code" and "Code ", findField returns the second field, whose name is not "Code", so
        // the check yields false, which matches same.
        EXPECT_EQ(found != nullptr && found->name() == first, c.same);
    }
}

TEST(DataSetStructure, CreateOpenCloseAndRemoveFields) {
    DataSet table(QStringLiteral("cdsData"));
    table.addFieldDef({QStringLiteral("A"), FieldKind::Text, 100});
    table.addFieldDef({QStringLiteral("B"), FieldKind::Text, 100});
    table.createDataSet();
    ASSERT_TRUE(table.active());
    EXPECT_EQ(table.fieldCount(), 2);
    // index() is the position in definition order. "b" finds "B" regardless of case.
    EXPECT_EQ(table.fieldByName(QStringLiteral("b")).index(), 1);
    // findField returns null where fieldByName would raise "Field ... not found".
    EXPECT_EQ(table.findField(QStringLiteral("c")), nullptr);
    appendRow(table, {"x", "1"});

    table.close();  // a closed table keeps no rows
    EXPECT_EQ(table.recordCount(), 0);
    // With no rows, every field reads as null.
    EXPECT_TRUE(table.field(0).isNull());
    // open brings back the same two fields with no rows.
    table.open();
    EXPECT_EQ(table.recordCount(), 0);
    EXPECT_EQ(table.fieldCount(), 2);

    // Emptying and closing come first, because removeFields raises "Cannot perform this operation
    // on an open dataset" on an open table.
    table.emptyDataSet();
    table.close();
    table.clearFieldDefs();
    table.removeFields();
    EXPECT_EQ(table.fieldCount(), 0);
    EXPECT_TRUE(table.fieldDefs().empty());
    EXPECT_FALSE(table.active());
}

// Recreating with unchanged definitions keeps the very same Field objects and their settings, but
// drops the rows.
TEST(DataSetStructure, CreateAgainKeepsFieldsOnlyForTheSameDefinitions) {
    auto table = barsTable();
    Field* name = &table->field(0);
    name->setDisplayWidth(12);
    appendRow(*table, {"a"});
    // The table is still open here, and createDataSet is accepted anyway.
    table->createDataSet();  // same definitions: same fields, no rows
    EXPECT_EQ(&table->field(0), name);
    EXPECT_EQ(table->field(0).displayWidth(), 12);
    EXPECT_TRUE(table->isEmpty());

    table->close();
    table->clearFieldDefs();
    table->addFieldDef({QStringLiteral("Code"), FieldKind::Text, 100});
    // The new field takes its display width from the definition's size, 100, not the 12 set
    // before.
    table->createDataSet();  // new definitions: new fields
    ASSERT_EQ(table->fieldCount(), 1);
    EXPECT_EQ(table->field(0).name(), QStringLiteral("Code"));
    EXPECT_EQ(table->field(0).displayWidth(), 100);
}

// A Text field takes its width from the definition size (50 here). Integer and Float fields get
// 10, Boolean fields get 5.
TEST(DataSetStructure, DisplayWidthDefaultsFollowTheKind) {
    auto table = barsTable();
    EXPECT_EQ(table->fieldByName(QStringLiteral("Name")).displayWidth(), 50);
    EXPECT_EQ(table->fieldByName(QStringLiteral("Page")).displayWidth(), 10);
    EXPECT_EQ(table->fieldByName(QStringLiteral("Left")).displayWidth(), 10);
    EXPECT_EQ(table->fieldByName(QStringLiteral("Bold")).displayWidth(), 5);
    table->field(0).setDisplayWidth(12);
    EXPECT_EQ(table->field(0).displayWidth(), 12);
}

TEST(DataSetValues, NullReadsAsEmptyOfEveryKind) {
    auto table = barsTable();
    // A field on a table without rows is null: it reads as an empty string and as an invalid
    // QVariant.
    for (int i = 0; i < table->fieldCount(); ++i) {  // a table without rows
        EXPECT_TRUE(table->field(i).isNull());
        EXPECT_EQ(table->field(i).asString(), QString());
        EXPECT_FALSE(table->field(i).value().isValid());
    }
    // Null numbers read as 0, and a null Boolean reads as false.
    EXPECT_EQ(table->field(1).asInteger(), 0);
    EXPECT_EQ(table->field(2).asFloat(), 0.0);
    EXPECT_FALSE(table->field(3).asBoolean());

    table->append();
    table->field(1).setAsString(QStringLiteral("7"));
    table->field(1).setAsString(QString());  // an empty text clears a number
    table->field(2).setAsFloat(1.5);
    // clear() nulls a Float just as an empty text nulls an Integer.
    table->field(2).clear();
    table->post();
    // post keeps the nulls, since neither field is required.
    EXPECT_TRUE(table->field(1).isNull());
    EXPECT_TRUE(table->field(2).isNull());
}

TEST(DataSetValues, ConversionsBetweenKinds) {
    LocaleScope point(test::pointLocale());
    auto table = barsTable();
    table->append();
    Field& name = table->field(0);
    Field& page = table->field(1);
    Field& left = table->field(2);
    Field& bold = table->field(3);

    // A leading blank and a $ hex prefix are accepted: 1F is 31. The value is written back in
    // decimal.
    page.setAsString(QStringLiteral(" $1F"));
    EXPECT_EQ(page.asInteger(), 31);
    EXPECT_EQ(page.asString(), QStringLiteral("31"));
    page.setAsFloat(2.5);  // halves go to the even neighbour
    EXPECT_EQ(page.asInteger(), 2);

    // Blanks around a float are accepted, unlike a trailing blank on an integer.
    left.setAsString(QStringLiteral(" 1.25 "));
    EXPECT_EQ(left.asFloat(), 1.25);
    left.setAsFloat(2.0);
    // A whole float is written without decimals.
    EXPECT_EQ(left.asString(), QStringLiteral("2"));

    // Lower-case "true" is accepted, but the value is written back as "True". Words other than the
    // boolean names, such as "yes", are refused.
    bold.setAsString(QStringLiteral("true"));
    EXPECT_TRUE(bold.asBoolean());
    EXPECT_EQ(bold.asString(), QStringLiteral("True"));
    bold.setAsBoolean(false);
    EXPECT_EQ(bold.asString(), QStringLiteral("False"));
    EXPECT_EQ(errorOf([&] { bold.setAsString(QStringLiteral("yes")); }),
              QStringLiteral("'yes' is not a valid boolean value for field 'Bold'"));

    // A Text field takes a float and formats it like the float kind does.
    name.setAsFloat(0.75);
    EXPECT_EQ(name.asString(), QStringLiteral("0.75"));
    name.setAsString(QStringLiteral("12"));
    // A Text field holding digits reads as an integer. Other text fails with a message that names
    // no field, unlike the setter messages.
    EXPECT_EQ(name.asInteger(), 12);
    name.setAsString(QStringLiteral("Code"));
    EXPECT_EQ(errorOf([&] { name.asInteger(); }),
              QStringLiteral("'Code' is not a valid integer value"));
}

TEST(DataSetValues, FloatsFollowTheUserLocale) {
    // Under a comma locale, the comma is both accepted and written back, while the point is
    // refused.
    LocaleScope comma(test::commaLocale());
    auto table = barsTable();
    table->append();
    table->field(2).setAsString(QStringLiteral("1,5"));
    EXPECT_EQ(table->field(2).asFloat(), 1.5);
    EXPECT_EQ(table->field(2).asString(), QStringLiteral("1,5"));
    EXPECT_EQ(errorOf([&] { table->field(2).setAsString(QStringLiteral("1.5")); }),
              QStringLiteral("'1.5' is not a valid floating point value for field 'Left'"));
}

// Text fields are cut to their definition size and pass through the code page. ü, ß and € survive,
// while Ω becomes "?".
TEST(DataSetValues, TextIsStoredThroughTheAnsiCodePageAndCut) {
    DataSet table(QStringLiteral("cdsFields"));
    table.addFieldDef({QStringLiteral("Name"), FieldKind::Text, 50});
    table.addFieldDef({QStringLiteral("Sample"), FieldKind::Text, 100});
    table.createDataSet();
    struct Case {
        int field;
        QString written;
        QString read;
    };
    // The last case writes 51 characters, 49 n, é and x, into a 50-character field. The cut keeps
    // é and drops x, so é counts as one character.
    const Case cases[] = {
        {0, QString(60, QChar('n')), QString(50, QChar('n'))},
        {1, QString(120, QChar('v')), QString(100, QChar('v'))},
        {1, QString(100, QChar('v')), QString(100, QChar('v'))},
        {1, QStringLiteral("Gr\u00FC\u00DFe \u20AC5"), QStringLiteral("Gr\u00FC\u00DFe \u20AC5")},
        {1, QStringLiteral("\u03A9mega"), QStringLiteral("?mega")},
        {1, QStringLiteral("a\U0001F600b"), QStringLiteral("a?b")},  // one unknown character
        {0, QString(49, QChar('n')) + QStringLiteral("\u00E9x"),
         QString(49, QChar('n')) + QStringLiteral("\u00E9")},
    };
    for (const Case& c : cases) {
        // Each case writes a new row and reads it back after post.
        table.append();
        table.field(c.field).setAsString(c.written);
        table.post();
        EXPECT_EQ(table.field(c.field).asString(), c.read) << c.written.toStdString();
    }
}

TEST(DataSetEditing, AppendInsertEditPostAndCancel) {
    auto table = barsTable();
    appendRow(*table, {"a", "1"});
    appendRow(*table, {"c", "3"});
    EXPECT_EQ(table->recordCount(), 2);
    // The row appended last is current.
    EXPECT_EQ(table->currentRow(), 1);

    // The pending row counts in rowCount but not in recordCount until it is posted.
    table->insert();  // before the current row
    EXPECT_EQ(table->state(), DataSet::State::Insert);
    EXPECT_EQ(table->recordCount(), 2);
    EXPECT_EQ(table->rowCount(), 3);
    table->field(0).setAsString(QStringLiteral("b"));
    table->post();
    EXPECT_EQ(namesInOrder(*table), (QStringList{"a", "b", "c"}));

    table->first();
    table->edit();
    table->field(0).setAsString(QStringLiteral("changed"));
    // cell() shows the pending value of the row being edited.
    EXPECT_EQ(table->cell(0, 0).toString(), QStringLiteral("changed"));  // shown while edited
    // cancel restores the posted value and returns to Browse.
    table->cancel();
    EXPECT_EQ(table->field(0).asString(), QStringLiteral("a"));
    EXPECT_EQ(table->state(), DataSet::State::Browse);

    table->moveTo(2);
    table->append();
    table->field(0).setAsString(QStringLiteral("dropped"));
    // The dropped row leaves the count at 3.
    table->cancel();  // back to the row that was current
    EXPECT_EQ(table->currentRow(), 2);
    EXPECT_EQ(table->recordCount(), 3);
}

TEST(DataSetEditing, EditOnAnEmptyTableStartsANewRow) {
    auto table = barsTable();
    // There is no row to edit, so edit starts an Insert instead.
    table->edit();
    EXPECT_EQ(table->state(), DataSet::State::Insert);
    table->field(1).setAsInteger(2);
    table->post();
    EXPECT_EQ(table->recordCount(), 1);
    EXPECT_EQ(table->field(1).asInteger(), 2);
}

TEST(DataSetEditing, MovingPostsAWrittenRowAndDropsAnUntouchedOne) {
    auto table = barsTable();
    appendRow(*table, {"a", "1"});
    appendRow(*table, {"b", "2"});

    table->append();  // untouched: moving drops it
    // Moving drops a row that was never written, so the count stays 2.
    table->first();
    EXPECT_EQ(table->recordCount(), 2);
    EXPECT_EQ(table->state(), DataSet::State::Browse);

    // After first(), the new row goes above "a", giving the rows new, a, b.
    table->insert();  // untouched, above row "b": the target moves up with it
    // moveTo(2) aims at "b". Once the untouched row is dropped, "b" sits at index 1.
    table->moveTo(2);
    EXPECT_EQ(table->field(0).asString(), QStringLiteral("b"));

    table->edit();
    table->field(0).setAsString(QStringLiteral("b2"));
    table->prior();  // written: moving posts it
    EXPECT_EQ(namesInOrder(*table), (QStringList{"a", "b2"}));

    table->last();
    table->append();
    table->field(0).setAsString(QStringLiteral("c"));
    // The second append posts "c", and the cancel then drops only the second, empty row.
    table->append();  // a second append posts the first
    table->cancel();
    EXPECT_EQ(namesInOrder(*table), (QStringList{"a", "b2", "c"}));
}

TEST(DataSetEditing, DeleteKeepsAUsableCurrentRow) {
    auto table = barsTable();
    for (const char* name : {"a", "b", "c"}) appendRow(*table, {QString::fromUtf8(name), "1"});
    table->last();
    // Deleting the last row makes the new last row current, index 1.
    table->deleteRecord();
    EXPECT_EQ(table->currentRow(), 1);
    EXPECT_EQ(table->field(0).asString(), QStringLiteral("b"));

    table->first();
    table->edit();
    table->field(0).setAsString(QStringLiteral("edited"));
    // The rows were a and b. Deleting "a" in Edit state discards the edit along with it.
    table->deleteRecord();  // drops the edit with the row
    EXPECT_EQ(namesInOrder(*table), (QStringList{"b"}));

    table->append();
    table->field(0).setAsString(QStringLiteral("new"));
    table->deleteRecord();  // on a new row: only that row goes
    EXPECT_EQ(namesInOrder(*table), (QStringList{"b"}));

    // Deleting the only row leaves no current row, -1.
    table->deleteRecord();
    EXPECT_TRUE(table->isEmpty());
    EXPECT_EQ(table->currentRow(), -1);
}

TEST(DataSetEditing, RequiredFieldMustHaveAValue) {
    DataSet table(QStringLiteral("cdsData"));
    // The fourth member of the definition marks Code as required.
    table.addFieldDef({QStringLiteral("Code"), FieldKind::Text, 10, true});
    table.createDataSet();
    table.append();
    EXPECT_EQ(errorOf([&] { table.post(); }), QStringLiteral("Field 'Code' must have a value"));
    // The failed post stays in Insert, so the row can still be given a value.
    EXPECT_EQ(table.state(), DataSet::State::Insert);
}

TEST(DataSetNavigation, WalkAndEnds) {
    auto table = barsTable();
    // On an empty table, first() sets both eof and bof.
    table->first();
    EXPECT_TRUE(table->eof());
    EXPECT_TRUE(table->bof());
    EXPECT_TRUE(namesInOrder(*table).isEmpty());

    for (const char* name : {"a", "b", "c"}) appendRow(*table, {QString::fromUtf8(name), "1"});
    EXPECT_EQ(namesInOrder(*table), (QStringList{"a", "b", "c"}));
    EXPECT_TRUE(table->eof());
    // The walk ends with eof set on the last row, not past it.
    EXPECT_EQ(table->currentRow(), 2);  // past the end stays on the last row

    table->first();
    EXPECT_TRUE(table->bof());
    EXPECT_FALSE(table->eof());
    // prior() on the first row stays there, with bof still set.
    table->prior();
    EXPECT_TRUE(table->bof());
    EXPECT_EQ(table->currentRow(), 0);

    table->last();
    // last() sets eof on the last row. Reaching that row with next() does not, which is why the
    // walk above still reads "c".
    EXPECT_TRUE(table->eof());
    EXPECT_FALSE(table->bof());
    EXPECT_EQ(table->field(0).asString(), QStringLiteral("c"));
    table->prior();
    EXPECT_FALSE(table->eof());
    EXPECT_EQ(table->currentRow(), 1);
}

TEST(DataSetEmptying, DiscardsAnUnfinishedRow) {
    // An import line with one value too many leaves its record unposted.
    DataSet table(QStringLiteral("cdsData"));
    table.addFieldDef({QStringLiteral("A"), FieldKind::Text, 100});
    table.addFieldDef({QStringLiteral("B"), FieldKind::Text, 100});
    table.createDataSet();
    appendRow(table, {"1", "2"});
    table.append();
    const QStringList values{"x", "y", "surplus"};
    // The third value raises at field(2) after x and y are already written.
    EXPECT_EQ(errorOf([&] {
                  for (int i = 0; i < values.size(); ++i) table.field(i).setAsString(values[i]);
              }),
              QStringLiteral("List index out of bounds (2)"));
    // The pending row keeps x and y in Insert state, and the posted count is still 1.
    EXPECT_EQ(table.state(), DataSet::State::Insert);
    EXPECT_EQ(table.recordCount(), 1);
    EXPECT_EQ(table.cell(1, 1).toString(), QStringLiteral("y"));

    // emptyDataSet discards the posted rows and the pending one, and returns to Browse.
    table.emptyDataSet();
    EXPECT_TRUE(table.isEmpty());
    EXPECT_EQ(table.rowCount(), 0);
    EXPECT_EQ(table.state(), DataSet::State::Browse);
    table.first();
    EXPECT_TRUE(table.eof());
}

TEST(DataSetSignals, TellListenersWhatChanged) {
    auto table = barsTable();
    // One spy per signal records the arguments of each emission in order.
    QSignalSpy inserted(table.get(), &DataSet::rowInserted);
    QSignalSpy removed(table.get(), &DataSet::rowRemoved);
    QSignalSpy emptied(table.get(), &DataSet::rowsChanged);
    QSignalSpy row(table.get(), &DataSet::rowChanged);
    QSignalSpy current(table.get(), &DataSet::currentChanged);
    QSignalSpy state(table.get(), &DataSet::stateChanged);

    appendRow(*table, {"a", "1"});
    appendRow(*table, {"b", "1"});
    ASSERT_EQ(inserted.count(), 2);
    // The second insertion reports row index 1.
    EXPECT_EQ(inserted.at(1).at(0).toInt(), 1);
    // At least three, because each value written may report a change before the post does.
    EXPECT_GE(row.count(), 3);    // each value written, then the post
    // Each appendRow changes state twice, to Insert on append and back to Browse on post.
    EXPECT_EQ(state.count(), 4);  // insert, browse, twice
    EXPECT_EQ(current.last().at(0).toInt(), 1);

    table->first();
    EXPECT_EQ(current.last().at(0).toInt(), 0);
    table->insert();
    // The row inserted at 0 is removed again, and the removal reports index 0.
    table->cancel();  // the new row at 0 goes again
    ASSERT_EQ(removed.count(), 1);
    EXPECT_EQ(removed.at(0).at(0).toInt(), 0);
    table->last();
    table->deleteRecord();
    // Deleting the last of two rows reports index 1 and makes row 0 current.
    EXPECT_EQ(removed.last().at(0).toInt(), 1);
    EXPECT_EQ(current.last().at(0).toInt(), 0);

    table->emptyDataSet();
    // Emptying reports one bulk change rather than one removal per row, and leaves no current row.
    EXPECT_EQ(emptied.count(), 1);
    EXPECT_EQ(current.last().at(0).toInt(), -1);
}

// A run of changes with the controls held reaches the listeners as one change of structure,
// also when the run fails, and nested holds end with the last one.
TEST(DataSetSignals, HeldControlsHearOneChangeOfStructure) {
    auto table = barsTable();
    appendRow(*table, {"a", "1"});
    QSignalSpy aboutToChange(table.get(), &DataSet::structureAboutToChange);
    QSignalSpy changed(table.get(), &DataSet::structureChanged);
    QSignalSpy row(table.get(), &DataSet::rowChanged);
    QSignalSpy inserted(table.get(), &DataSet::rowInserted);
    QSignalSpy current(table.get(), &DataSet::currentChanged);
    QSignalSpy widths(table.get(), &DataSet::displayWidthChanged);

    EXPECT_NE(errorOf([&] {
                  // The first hold announces the coming change of structure once. The nested hold
                  // adds nothing.
                  const ControlsDisabled held(*table);
                  EXPECT_EQ(aboutToChange.count(), 1);
                  {
                      const ControlsDisabled nested(*table);
                      appendRow(*table, {"b", "2"});
                  }
                  // The nested hold has ended, but no change is reported until the outer one goes.
                  EXPECT_EQ(changed.count(), 0);  // the outer hold still stands
                  table->field(0).setDisplayWidth(33);
                  table->append();
                  // This write fails, and the error leaves the lambda through both holds, ending
                  // them.
                  table->field(1).setAsString(QStringLiteral("no number"));
              }),
              test::kNoError);
    EXPECT_EQ(aboutToChange.count(), 1);
    // Exactly one announcement and one change of structure, despite the failure.
    EXPECT_EQ(changed.count(), 1);
    // While held, row writes, insertions and width changes reach no listener.
    EXPECT_EQ(row.count() + inserted.count() + widths.count(), 0);
    ASSERT_EQ(current.count(), 1);
    // When the hold ends, the current row is reported once, as the pending third row, index 2.
    EXPECT_EQ(current.at(0).at(0).toInt(), 2);  // the unfinished third row
    EXPECT_EQ(table->rowCount(), 3);

    // With no hold in place, the cancel reports its current row again.
    table->cancel();  // heard again
    EXPECT_EQ(current.count(), 2);
}

}  // namespace
}  // namespace corvane
