/*
 * Drives the main window's data import through MainWindowFixture. A CSV file is written to the
 * temporary folder, then ClearData, LoadDataFile, SetDataColumnWidths and FillSampleValues run in
 * that order, filling the column table cdsFields and the record table cdsData. The tests check
 * names, records, display widths and samples after good files. They also check that header faults
 * and surplus values stop the import with the tables left as far as it got, and that blank or
 * unreadable files change nothing. Encodings are checked with raw bytes, all other text through
 * the ANSI code page.
 */
#include <gtest/gtest.h>

#include <QFile>

#include "main_window_fixture.h"
#include "support/test_helpers.h"

namespace corvane::test {
namespace {

class DataImportTest : public MainWindowFixture {
protected:
    // The message of the error that ends the import.
    QString importError(const QString& path) {
        return errorOf([&] { importDataFile(path); });
    }

    // The column table has one row per imported column: Name holds the header name and Sample the
    // first record's value.
    QStringList columnNames() { return columnValues(window().cdsFields, QStringLiteral("Name")); }
    QStringList samples() { return columnValues(window().cdsFields, QStringLiteral("Sample")); }
    // Names come from the field definitions, not from records, so they show what was defined even
    // while the data table is closed.
    QStringList dataFieldNames() {
        QStringList names;
        for (const FieldDef& def : window().cdsData.fieldDefs()) names.append(def.name);
        return names;
    }
    int displayWidth(DataSet& table, const char* fieldName) {
        return table.fieldByName(QString::fromLatin1(fieldName)).displayWidth();
    }
};

TEST_F(DataImportTest, BuildsColumnsRecordsWidthsAndSamples) {
    // Here Q is a plain header name. The last line, 333, has a single value, and the final line
    // break adds no record.
    loadCsv(QStringLiteral("Id,Product Name,Q\r\n1,Widget,x\r\n22,Gear,\r\n333\r\n"));
    TfrmBCMain& w = window();

    EXPECT_EQ(columnNames(), (QStringList{"Id", "Product Name", "Q"}));
    EXPECT_EQ(dataFieldNames(), columnNames());
    // Every imported field is a non-required text field of size 100, whatever its values.
    for (const FieldDef& def : w.cdsData.fieldDefs()) {
        EXPECT_EQ(def.kind, FieldKind::Text);
        EXPECT_EQ(def.size, 100);
        EXPECT_FALSE(def.required);
    }
    ASSERT_TRUE(w.cdsData.active());
    EXPECT_EQ(columnValues(w.cdsData, QStringLiteral("Id")), (QStringList{"1", "22", "333"}));
    // Field lookup ignores case: product name finds Product Name.
    EXPECT_EQ(columnValues(w.cdsData, QStringLiteral("product name")),
              (QStringList{"Widget", "Gear", ""}));
    // A line with fewer values leaves the rest of its record empty.
    EXPECT_EQ(columnValues(w.cdsData, QStringLiteral("Q")), (QStringList{"x", "", ""}));

    EXPECT_EQ(samples(), (QStringList{"1", "Widget", "x"}));
    // Each width is the longest of title and values. Name is 12, from Product Name; Id is 3, from
    // 333; Product Name is 12, its title beating Widget's 6; Q is 1.
    EXPECT_EQ(displayWidth(w.cdsFields, "Name"), 12);
    EXPECT_EQ(displayWidth(w.cdsData, "Id"), 3);
    EXPECT_EQ(displayWidth(w.cdsData, "Product Name"), 12);
    EXPECT_EQ(displayWidth(w.cdsData, "Q"), 1);

    // The data table stands on its first record, the column table past its last row.
    EXPECT_EQ(w.cdsData.currentRow(), 0);
    EXPECT_FALSE(w.cdsData.eof());
    EXPECT_TRUE(w.cdsFields.eof());
}

TEST_F(DataImportTest, HeaderOnlyGivesColumnsWithoutRecords) {
    loadCsv(QStringLiteral("ab,Code\n"));
    TfrmBCMain& w = window();
    EXPECT_EQ(columnNames(), (QStringList{"ab", "Code"}));
    ASSERT_TRUE(w.cdsData.active());
    EXPECT_EQ(w.cdsData.recordCount(), 0);
    // With no first record, every sample is empty.
    EXPECT_EQ(samples(), (QStringList{"", ""}));
    EXPECT_EQ(displayWidth(w.cdsData, "ab"), 2);
    EXPECT_EQ(displayWidth(w.cdsData, "Code"), 4);
    // The longest header, Code, is only 4 long, so the Name column holds at a minimum of 10.
    EXPECT_EQ(displayWidth(w.cdsFields, "Name"), 10);  // the minimum
}

TEST_F(DataImportTest, BlankLinesAreSkippedAndOnlyHeaderNamesAreTrimmed) {
    // Blank lines are skipped, including one of tabs and spaces and a lone CR before Lyon. Header
    // names lose characters of code 32 or below at both ends.
    loadCsv(QStringLiteral(
        "\r\n  \t\r\n \tCity ,\x01Zip\x02\r\n\r\n  Paris ,75001\n \t \n\rLyon,69001"));
    TfrmBCMain& w = window();
    EXPECT_EQ(columnNames(), (QStringList{"City", "Zip"}));
    // The line's own ends are trimmed; blanks beside the comma belong to the value.
    EXPECT_EQ(columnValues(w.cdsData, QStringLiteral("City")), (QStringList{"Paris ", "Lyon"}));
    EXPECT_EQ(columnValues(w.cdsData, QStringLiteral("Zip")), (QStringList{"75001", "69001"}));
}

TEST_F(DataImportTest, QuotedValueWithLineBreakBecomesTwoRecords) {
    // Lines are split before quotes are read, so a quoted line break ends the record. The first
    // line yields first with its quote dropped and an empty B. The second keeps its closing quote,
    // as an unquoted value does.
    loadCsv(QStringLiteral("A,B\n\"first\nsecond\",x\n"));
    EXPECT_EQ(columnValues(window().cdsData, QStringLiteral("A")),
              (QStringList{"first", "second\""}));
    EXPECT_EQ(columnValues(window().cdsData, QStringLiteral("B")), (QStringList{"", "x"}));
}

TEST_F(DataImportTest, LongValuesAndNamesAreCutToTheirFieldSizes) {
    // 60 N's exceed the 50-character name size. 60 v's plus 60 w's exceed the 100-character value
    // size, so the cut falls after 40 w's.
    const QString longName = QString(60, QChar('N'));
    const QString longValue = QString(60, QChar('v')) + QString(60, QChar('w'));
    loadCsv(longName + QStringLiteral(",B\n") + longValue + QStringLiteral(",b\n"));
    TfrmBCMain& w = window();

    const QString cutName = longName.left(50);
    EXPECT_EQ(columnNames(), (QStringList{cutName, "B"}));
    EXPECT_EQ(dataFieldNames(), (QStringList{cutName, "B"}));
    EXPECT_EQ(displayWidth(w.cdsFields, "Name"), 50);
    EXPECT_EQ(columnValues(w.cdsData, cutName), QStringList{longValue.left(100)});
    EXPECT_EQ(samples().front(), longValue.left(100));
    // The width is 100, the cut value's length, because the cut title is only 50 long.
    EXPECT_EQ(w.cdsData.fieldByName(cutName).displayWidth(), 100);
}

// The same names from every encoding a data file comes in: a mark decides; without one, valid
// UTF-8 (as a Linux desktop writes) is UTF-8 and anything else Windows-1252.
TEST_F(DataImportTest, SameNamesFromEveryEncoding) {
    // The accented letters all lie in Latin-1, so toLatin1 gives the bytes Windows-1252 uses for
    // them.
    const QString text = QStringLiteral("Name,City\r\nJos\u00E9 N\u00FA\u00F1ez,K\u00F6ln\r\n");
    // The mark bytes are followed by the text's 16-bit units as they lie in memory, two bytes per
    // character.
    QByteArray utf16("\xFF\xFE");
    utf16.append(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    const struct {
        const char* what;
        QByteArray bytes;
    } files[] = {
        {"UTF-8 with a mark", "\xEF\xBB\xBF" + text.toUtf8()},
        {"UTF-8 without a mark", text.toUtf8()},
        {"Windows-1252", text.toLatin1()},
        {"UTF-16 with a mark", utf16},
    };
    // Each file is imported afresh into the same window; importDataFile clears the tables first,
    // so names from the previous file cannot clash.
    for (const auto& file : files) {
        SCOPED_TRACE(file.what);
        importDataFile(writeFile(QStringLiteral("names.csv"), file.bytes));
        EXPECT_EQ(columnNames(), (QStringList{"Name", "City"}));  // no mark in the first name
        EXPECT_EQ(samples(), (QStringList{QStringLiteral("Jos\u00E9 N\u00FA\u00F1ez"),
                                          QStringLiteral("K\u00F6ln")}));
    }
}

TEST_F(DataImportTest, CharacterOutsideCodePageReadsBackReplaced) {
    // Written as UTF-8 with a mark so that the file itself carries the character.
    importDataFile(writeFile(QStringLiteral("wide.csv"),
                             "\xEF\xBB\xBF" + QStringLiteral("A\n\u4E00x\u20AC\n").toUtf8()));
    // U+4E00 has no Windows-1252 byte and reads back as ?, while the euro sign has one and
    // survives, so values pass through the ANSI code page.
    EXPECT_EQ(samples(), QStringList{QStringLiteral("?x\u20AC")});
}

TEST_F(DataImportTest, NulCharacterEndsTheText) {
    // The explicit length keeps the embedded NUL in the array; a plain C-string constructor would
    // stop at it.
    importDataFile(writeFile(QStringLiteral("nul.csv"), QByteArray("A\n1\n2\0\n3\n", 10)));
    EXPECT_EQ(columnValues(window().cdsData, QStringLiteral("A")), (QStringList{"1", "2"}));
}

// label names the case in output; definedBefore lists the data fields expected once the fault
// stops the import, which are the names ahead of the faulty one.
struct HeaderFault {
    const char* label;
    QString header;
    QString error;
    QStringList definedBefore;
};

// Names the case in test names and failure output instead of dumping its bytes.
void PrintTo(const HeaderFault& fault, std::ostream* out) {
    *out << fault.label;
}

class HeaderFaultTest : public DataImportTest, public ::testing::WithParamInterface<HeaderFault> {};

TEST_P(HeaderFaultTest, StopsWithTheTablesAsFarAsTheImportGot) {
    const HeaderFault& fault = GetParam();
    // writeCsv encodes through the ANSI code page, which is how the last case's characters turn
    // into ?.
    EXPECT_EQ(importError(writeCsv(QStringLiteral("h.csv"), fault.header + "\n1,2,3,4\n")),
              fault.error);
    // Every header column was added to the column table before the fault.
    EXPECT_EQ(columnNames().size(), fault.header.count(QChar(',')) + 1);
    // Definitions stop just before the faulty name, yet the table stays closed and reports no
    // fields.
    EXPECT_EQ(dataFieldNames(), fault.definedBefore);
    EXPECT_FALSE(window().cdsData.active());
    EXPECT_EQ(window().cdsData.fieldCount(), 0);
}

// Names clash regardless of case, after trimming, after cutting to 50 characters, and after
// code-page replacement. For example, fifty n's followed by 1 and fifty n's followed by 2 both cut
// to fifty n's.
INSTANTIATE_TEST_SUITE_P(
    Header, HeaderFaultTest,
    ::testing::Values(
        HeaderFault{
            "empty", QStringLiteral("a,,b"), QStringLiteral("cdsData: Field name missing"), {"a"}},
        HeaderFault{"blank",
                    QStringLiteral("a, \t ,b"),
                    QStringLiteral("cdsData: Field name missing"),
                    {"a"}},
        HeaderFault{"same but case",
                    QStringLiteral("Code,x,CODE"),
                    QStringLiteral("Duplicate name 'CODE' in cdsData"),
                    {"Code", "x"}},
        HeaderFault{"same once trimmed",
                    QStringLiteral("Code, Code "),
                    QStringLiteral("Duplicate name 'Code' in cdsData"),
                    {"Code"}},
        HeaderFault{"same after 50 bytes",
                    QString(50, QChar('n')) + QStringLiteral("1,") + QString(50, QChar('n')) +
                        QStringLiteral("2"),
                    QStringLiteral("Duplicate name '%1' in cdsData").arg(QString(50, QChar('n'))),
                    {QString(50, QChar('n'))}},
        HeaderFault{"same once replaced",
                    QStringLiteral("a\u4E00,a\u4E01"),
                    QStringLiteral("Duplicate name 'a?' in cdsData"),
                    {"a?"}}),
    [](const auto& info) {
        // Spaces become underscores because gtest parameter names may hold only letters, digits
        // and underscores.
        QString name = QString::fromLatin1(info.param.label);
        return name.replace(QChar(' '), QChar('_')).toStdString();
    });

TEST_F(DataImportTest, SurplusValueStopsWithTheEarlierRecordsKept) {
    const QString path =
        writeCsv(QStringLiteral("surplus.csv"), QStringLiteral("A,B\n1,2\n3,4,5\n6,7\n"));
    // Index 2 is the position of the third value, 5, in a list of two columns.
    EXPECT_EQ(importError(path), QStringLiteral("List index out of bounds (2)"));
    DataSet& data = window().cdsData;
    ASSERT_TRUE(data.active());
    // The failing line's record stays unfinished with its values up to the last column.
    EXPECT_EQ(data.state(), DataSet::State::Insert);
    EXPECT_EQ(data.fieldByName(QStringLiteral("A")).asString(), QStringLiteral("3"));
    EXPECT_EQ(data.fieldByName(QStringLiteral("B")).asString(), QStringLiteral("4"));
    // Cancelling drops the unfinished record, leaving only the record of the line before the
    // fault.
    data.cancel();
    EXPECT_EQ(columnValues(data, QStringLiteral("A")), QStringList{"1"});

    // Emptying the table discards the unfinished record as well.
    importError(path);
    window().ClearData();
    EXPECT_FALSE(data.active());
    EXPECT_EQ(data.fieldCount(), 0);
    EXPECT_TRUE(window().cdsFields.isEmpty());
}

TEST_F(DataImportTest, FileWithoutNonBlankLineChangesNothing) {
    TfrmBCMain& w = window();
    // An empty file, a file of only blank lines, and a file holding nothing but the UTF-8 mark.
    for (const QByteArray& bytes :
         {QByteArray(), QByteArray(" \r\n\t\n\n"), QByteArray("\xEF\xBB\xBF")}) {
        // Only LoadDataFile runs here, so the tables are cleared by hand before each file.
        w.ClearData();
        w.LoadDataFile(writeFile(QStringLiteral("blank.csv"), bytes));
        EXPECT_FALSE(w.cdsData.active());
        EXPECT_EQ(w.cdsData.fieldCount(), 0);
        EXPECT_TRUE(w.cdsFields.isEmpty());
        w.SetDataColumnWidths();  // nothing to size
        // Unlike SetDataColumnWidths, FillSampleValues needs the data table open and fails on the
        // closed one.
        EXPECT_EQ(errorOf([&] { w.FillSampleValues(); }),
                  QStringLiteral("cdsData: Cannot perform this operation on a closed dataset"));
    }
}

TEST_F(DataImportTest, UnreadableFileFailsBeforeAnythingChanges) {
    loadCsv(QStringLiteral("A,B\n1,2\n"));
    // This file is never written, so opening it fails.
    const QString missing = tempPath(QStringLiteral("missing.csv"));
    const QString error = errorOf([&] { window().LoadDataFile(missing); });
    EXPECT_TRUE(error.contains(missing)) << error.toStdString();
    // The earlier import's columns and records are still in place.
    EXPECT_EQ(columnNames(), (QStringList{"A", "B"}));
    EXPECT_TRUE(window().cdsData.active());
    EXPECT_EQ(columnValues(window().cdsData, QStringLiteral("A")), QStringList{"1"});
}

TEST_F(DataImportTest, ColumnWidthsFollowTheRecordsAsTheyStandNow) {
    loadCsv(QStringLiteral("ab,c\n1,2\n"));
    DataSet& data = window().cdsData;
    EXPECT_EQ(displayWidth(data, "ab"), 2);  // no minimum for data columns
    // Sets c on the first record to a 5-character value, longer than both the title c and the old
    // value 2.
    data.first();
    data.edit();
    data.fieldByName(QStringLiteral("c")).setAsString(QStringLiteral("seven"));
    data.post();
    window().SetDataColumnWidths();
    EXPECT_EQ(displayWidth(data, "c"), 5);
    // Sizing leaves both tables past their last row, as an import does.
    EXPECT_TRUE(data.eof());
    EXPECT_TRUE(window().cdsFields.eof());
}

}  // namespace
}  // namespace corvane::test
