#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <csignal>

#include "conversions.h"
#include "data_set.h"
#include "print_test_tables.h"
#include "settings_reader.h"
#include "settings_writer.h"
#include "support/test_helpers.h"

namespace corvane {
namespace {

using test::errorOf;
using test::kNoError;
using test::LocaleScope;

// The three tables a settings file is written from and read into, shaped as the window's.
struct Job {
    DataSet fields{QStringLiteral("cdsFields")};
    test::PrintTestTables placements;
    DataSet& bars = placements.bars;
    DataSet& texts = placements.texts;
    QString pageCount = QStringLiteral("1");
    QString dataFilePath;

    Job() {
        fields.addFieldDef({QStringLiteral("Name"), FieldKind::Text, 50});
        fields.addFieldDef({QStringLiteral("Sample"), FieldKind::Text, 100});
        fields.createDataSet();
    }

    void addField(const QString& name) {
        fields.append();
        fields.fieldByName(QStringLiteral("Name")).setAsString(name);
        fields.post();
    }
    // Values in table order; an empty text leaves the field null.
    static void addRow(DataSet& table, const QStringList& values) {
        table.append();
        for (int i = 0; i < values.size(); ++i) table.field(i).setAsString(values[i]);
        table.post();
    }
    void addBar(const QStringList& values) { addRow(bars, values); }
    void addText(const QStringList& values, bool bold) {
        texts.append();
        for (int i = 0; i < values.size(); ++i) texts.field(i).setAsString(values[i]);
        texts.fieldByName(QStringLiteral("Bold")).setAsBoolean(bold);
        texts.post();
    }

    SettingsJob settings() { return {dataFilePath, pageCount, fields, bars, texts}; }
    QString load(const QString& fileName) {
        return LoadSettingsFile(fileName, bars, texts,
                                [this](const QString& text) { pageCount = text; });
    }
};

// Every row as shown, the unfinished one included, without moving the table.
QStringList rows(const DataSet& table) {
    QStringList result;
    for (int row = 0; row < table.rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < table.fieldCount(); ++column)
            cells << table.cell(row, column).toString();
        result << cells.join(QLatin1Char('|'));
    }
    return result;
}

QByteArray readBytes(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

class SettingsFileTest : public ::testing::Test {
protected:
    LocaleScope pointLocale_{test::pointLocale()};

    QString path(const QString& name) const { return dir_.filePath(name); }
    QString fileWith(const QByteArray& body) {
        const QString name = path(QStringLiteral("job.cvn"));
        writeBytes(name, body);
        return name;
    }

    QTemporaryDir dir_;
    Job job_;
};

// ---- Writing ----

TEST_F(SettingsFileTest, WritesEachLineFormWithItsBlanksAndCrLf) {
    job_.dataFilePath = QStringLiteral("/data/job.csv");
    job_.pageCount = QStringLiteral("3");
    job_.addField(QStringLiteral("Code"));
    job_.addField(QStringLiteral("Title"));
    job_.addBar({"Code", "1", "1.5", "2", "2.25", "2.75", "0.75", "22x22"});
    job_.addText({"Code", "2", "1", "1", "3", "", "2", "Arial", "10"}, false);
    job_.addText({"Title", "1", "0.5", "0.25", "4.5", "7", "4", "Liberation Sans", "8.5"}, true);

    const QString file = path(QStringLiteral("out.cvn"));
    SaveSettingsFile(file, job_.settings());

    EXPECT_EQ(readBytes(file),
              QByteArray("<?xml version=\"1.0\"?>\r\n"
                         "<BarProject>\r\n"
                         "  <FilePath FileName=\"/data/job.csv\"> </FilePath>\r\n"
                         "  <DataFields>\r\n"
                         "    <Field FieldName=\"Code\"></Field>\r\n"
                         "    <Field FieldName=\"Title\"></Field>\r\n"
                         "  </DataFields>\r\n"
                         "  <Pages> 3 </Pages>\r\n"
                         "  <Barcodes>\r\n"
                         "    <BarRec Name=\"Code\" Page=\"1\" Left=\"1.5\" Top=\"2\" "
                         "Right=\"2.25\" Bottom=\"2.75\" Width=\"0.75\" BarFormat=\"22x22\"> "
                         "</BarRec>\r\n"
                         "  </Barcodes>\r\n"
                         "  <Texts>\r\n"
                         "    <TextRec Name=\"Code\" Page=\"2\" Left=\"1\" Top=\"1\" Right=\"3\" "
                         "Bottom= \"\" Width=\"2\" Font=\"Arial\" FontSize=\"10\" "
                         "Bold=\"False\"> </TextRec>\r\n"
                         "    <TextRec Name=\"Title\" Page=\"1\" Left=\"0.5\" Top=\"0.25\" "
                         "Right=\"4.5\" Bottom= \"7\" Width=\"4\" Font=\"Liberation Sans\" "
                         "FontSize=\"8.5\" Bold=\"True\"> </TextRec>\r\n"
                         "  </Texts>\r\n"
                         "</BarProject>\r\n"));
    // Walking the tables leaves each on its last row.
    EXPECT_EQ(job_.fields.currentRow(), 1);
    EXPECT_EQ(job_.bars.currentRow(), 0);
    EXPECT_EQ(job_.texts.currentRow(), 1);
}

TEST_F(SettingsFileTest, EmptyJobHasOnlyTheFixedLines) {
    job_.dataFilePath = QStringLiteral("d.csv");
    EXPECT_EQ(settingsFileLines(job_.settings()),
              QStringList({"<?xml version=\"1.0\"?>", "<BarProject>",
                           "  <FilePath FileName=\"d.csv\"> </FilePath>", "  <DataFields>",
                           "  </DataFields>", "  <Pages> 1 </Pages>", "  <Barcodes>",
                           "  </Barcodes>", "  <Texts>", "  </Texts>", "</BarProject>"}));
}

TEST_F(SettingsFileTest, WritesAnsiWithoutByteOrderMarkAndValuesUnescaped) {
    job_.dataFilePath = QStringLiteral("/d/caf\u00e9 \u20ac&amp;.csv");
    job_.pageCount = QStringLiteral("x<y");
    job_.addField(QStringLiteral("a\"b>c"));
    const QString file = path(QStringLiteral("ansi.cvn"));
    SaveSettingsFile(file, job_.settings());

    const QByteArray bytes = readBytes(file);
    EXPECT_TRUE(bytes.startsWith("<?xml")) << "no byte-order mark";
    EXPECT_TRUE(bytes.contains("FileName=\"/d/caf\xE9 \x80&amp;.csv\""));
    EXPECT_TRUE(bytes.contains("<Field FieldName=\"a\"b>c\"></Field>"));
    EXPECT_TRUE(bytes.contains("<Pages> x<y </Pages>"));
}

// A path the code page cannot hold would come back with "?" and the job without its data:
// such a file is written whole in UTF-8 after a mark, and reads back unchanged.
TEST_F(SettingsFileTest, PathOutsideTheCodePageIsWrittenAsUtf8WithAMark) {
    job_.addField(QStringLiteral("Caf\u00e9"));
    job_.addBar({"Code", "1", "1.5", "2", "2.25", "2.75", "0.75", "22x22"});
    for (const QString& folder :
         {QStringLiteral("\u0141\u00f3d\u017a"), QStringLiteral("\u0391\u03b8\u03ae\u03bd\u03b1"),
          QStringLiteral("\u30c7\u30fc\u30bf"), QStringLiteral("caf\u00e9 \U0001F600")}) {
        SCOPED_TRACE(folder.toStdString());
        job_.dataFilePath = QStringLiteral("/home/u/") + folder + QStringLiteral("/job.csv");
        const QString file = path(QStringLiteral("utf8.cvn"));
        SaveSettingsFile(file, job_.settings());

        const QStringList lines = settingsFileLines(job_.settings());
        EXPECT_EQ(readBytes(file), "\xEF\xBB\xBF" + (lines.join("\r\n") + "\r\n").toUtf8());
        Job loaded;
        EXPECT_EQ(loaded.load(file), job_.dataFilePath);
        EXPECT_EQ(rows(loaded.bars), rows(job_.bars));
    }
}

TEST_F(SettingsFileTest, NumbersUseTheUserDecimalSeparator) {
    const LocaleScope comma(test::commaLocale());
    job_.addBar({"Code", "1", "1,5", "0,00001", "1234567,25", "", "0,000001", "14x14"});
    EXPECT_EQ(settingsFileLines(job_.settings()).at(7),
              QStringLiteral("    <BarRec Name=\"Code\" Page=\"1\" Left=\"1,5\" Top=\"0,00001\" "
                             "Right=\"1234567,25\" Bottom=\"\" Width=\"1E-6\" "
                             "BarFormat=\"14x14\"> </BarRec>"));
}

TEST(SettingsFileName, AppendsTheExtensionUnlessItIsThere) {
    const struct {
        const char* typed;
        const char* saved;
    } cases[] = {
        {"job", "job.cvn"},
        {"job.txt", "job.txt.cvn"},
        {"Job.CVN", "Job.CVN"},
        {"/home/a.b/job", "/home/a.b/job.cvn"},
        {"/tmp/job.cvn.bak", "/tmp/job.cvn.bak.cvn"},
        {"/tmp/.cvn", "/tmp/.cvn"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(withSettingsExtension(QString::fromUtf8(c.typed)), QString::fromUtf8(c.saved))
            << c.typed;
}

// ---- Saving safely ----

TEST_F(SettingsFileTest, FailedCreateLeavesNothingAndNamesTheFile) {
    const QString missingFolder = path(QStringLiteral("no/such/folder/job.cvn"));
    EXPECT_TRUE(errorOf([&] {
                    SaveSettingsFile(missingFolder, job_.settings());
                }).startsWith(QStringLiteral("Cannot create file \"%1\".").arg(missingFolder)));

    // A folder in the file's place stays a folder.
    const QString folder = path(QStringLiteral("taken.cvn"));
    ASSERT_TRUE(QDir().mkdir(folder));
    EXPECT_NE(errorOf([&] { SaveSettingsFile(folder, job_.settings()); }), kNoError);
    EXPECT_TRUE(QFileInfo(folder).isDir());
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files), QStringList());
}

TEST_F(SettingsFileTest, WriteFailingHalfWayKeepsThePreviousFile) {
    const QString file = path(QStringLiteral("job.cvn"));
    const QByteArray previous("<?xml version=\"1.0\"?>\r\n<BarProject>\r\n</BarProject>\r\n");
    writeBytes(file, previous);
    for (int i = 0; i < 50; ++i) job_.addField(QStringLiteral("Column %1").arg(i));

    // A file-size limit makes the write fail part of the way, as a full disk would; it holds
    // for root too.
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 512;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const QString error = errorOf([&] { SaveSettingsFile(file, job_.settings()); });
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_TRUE(error.startsWith(QStringLiteral("Cannot write file \"%1\".").arg(file)))
        << error.toStdString();
    EXPECT_EQ(readBytes(file), previous);
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files), QStringList({"job.cvn"}))
        << "no temporary file is left behind";
}

TEST_F(SettingsFileTest, ReadOnlyFolderKeepsThePreviousFile) {
    if (geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
    const QString file = path(QStringLiteral("job.cvn"));
    writeBytes(file, "old");
    QFile::setPermissions(dir_.path(), QFile::ReadOwner | QFile::ExeOwner);
    const QString error = errorOf([&] { SaveSettingsFile(file, job_.settings()); });
    QFile::setPermissions(dir_.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_TRUE(error.startsWith(QStringLiteral("Cannot create file"))) << error.toStdString();
    EXPECT_EQ(readBytes(file), QByteArray("old"));
}

TEST_F(SettingsFileTest, SavingReplacesAnExistingFileWhole) {
    const QString file = path(QStringLiteral("job.cvn"));
    writeBytes(file, QByteArray(5000, 'x'));
    SaveSettingsFile(file, job_.settings());
    EXPECT_EQ(readBytes(file).size(),
              settingsFileLines(job_.settings()).join(QStringLiteral("\r\n")).size() + 2);
}

// ---- Reading ----

TEST_F(SettingsFileTest, RoundTripKeepsPlacementsOrderAndPageCount) {
    for (const QLocale& locale : {test::pointLocale(), test::commaLocale()}) {
        const LocaleScope scope(locale);
        SCOPED_TRACE(locale.name().toStdString());
        Job saved;
        saved.dataFilePath = QStringLiteral("/data/r\u00e9sum\u00e9.csv");
        saved.pageCount = QStringLiteral("12");
        const QChar sep = locale.decimalPoint().at(0);
        const auto n = [sep](QString text) { return text.replace(QLatin1Char('.'), sep); };
        saved.addBar(
            {"Zeta", "2", n("0.125"), n("10.333"), n("0.00001"), n("11.25"), n("0.75"), "24x24"});
        saved.addBar({"Alpha", "-3", n("1e-7"), "0", n("123456789012.5"), "", "", "Any text"});
        saved.addText({"Code", "1", "1", "2", "3", n("99.5"), "2", "Arial", n("10.5")}, true);
        saved.addText({"Other", "9", "0", "0", "0", "", "0", "Not Installed Font", "72"}, false);
        const QString file = path(QStringLiteral("round.cvn"));
        SaveSettingsFile(file, saved.settings());

        Job loaded;
        EXPECT_EQ(loaded.load(file), saved.dataFilePath);
        EXPECT_EQ(loaded.pageCount, QStringLiteral("12"));
        EXPECT_EQ(rows(loaded.bars), rows(saved.bars));
        QStringList expectedTexts = rows(saved.texts);
        for (QString& row : expectedTexts) {  // Bottom never survives the written blank
            QStringList cells = row.split(QLatin1Char('|'));
            cells[5].clear();
            row = cells.join(QLatin1Char('|'));
        }
        EXPECT_EQ(rows(loaded.texts), expectedTexts);
        EXPECT_EQ(loaded.bars.state(), DataSet::State::Browse);
        EXPECT_EQ(loaded.texts.state(), DataSet::State::Browse);
    }
}

TEST_F(SettingsFileTest, AppendsAfterRowsAlreadyPresent) {
    job_.addBar({"First", "1"});
    const QString file = fileWith(
        "<Barcodes><BarRec Name=\"Second\" Page=\"2\"></BarRec></Barcodes>"
        "<Texts><TextRec Name=\"T\"></TextRec></Texts>");
    EXPECT_EQ(job_.load(file), QString());
    EXPECT_EQ(rows(job_.bars), QStringList({"First|1||||||", "Second|2||||||"}));
    EXPECT_EQ(rows(job_.texts), QStringList({"T|||||||||false"}));
    EXPECT_EQ(job_.pageCount, QStringLiteral("1")) << "no Pages tag leaves the count alone";
}

TEST_F(SettingsFileTest, ReaderIsForgivingAboutFormAndCase) {
    const QString file = fileWith(
        "<barproject>\n"
        "<filepath FILENAME=\"/first.csv\"/>\n"
        "<FILEPATH fileName=\"a&amp;b.csv\"></FILEPATH>\n"
        "<unknown Page=\"oops\">text</unknown><!-- <BarRec Page=\"bad\"> -->\n"
        "<PAGES>\t 7x \r\n</PAGES>\n"
        "<barrec name=\"Low\" PAGE=\"$1F\" left=\" 1.5 \" BarFormat=\"22x22-too-long\">\n"
        "<BarRec Name=\"Cut>Rest\" Page=\"1\" Left=\"2\">\n"
        "<TextRec Name=\"Q\" Bold=\"true\"><TextRec Name=\"R\" Bold=\"TRUE\">"
        "<TextRec Name=\"S\" Bold=\"True\" Bottom=\"4\">\n");
    EXPECT_EQ(job_.load(file), QStringLiteral("a&amp;b.csv"));
    EXPECT_EQ(job_.pageCount, QStringLiteral("7x"));
    EXPECT_EQ(rows(job_.bars), QStringList({"Low|31|1.5|||||22x22-too-", "Cut|||||||"}));
    EXPECT_EQ(rows(job_.texts),
              QStringList({"Q|||||||||false", "R|||||||||false", "S|||||4||||true"}));
}

TEST_F(SettingsFileTest, EmptyPagesElementGivesTheClosingTagText) {
    job_.pageCount = QStringLiteral("5");
    EXPECT_EQ(job_.load(fileWith("<Pages></Pages>")), QString());
    EXPECT_EQ(job_.pageCount, QStringLiteral("/Pages"));
}

TEST_F(SettingsFileTest, NumberFaultStopsWithTheRowUnfinished) {
    const struct {
        const char* badRow;
        const char* message;
        const char* unfinished;
    } cases[] = {
        {"<BarRec Name=\"Bad\" Page=\"1.0\" Left=\"1\">",
         "'1.0' is not a valid integer value for field 'Page'", "Bad|||||||"},
        {"<BarRec Name=\"Bad\" Page=\"2\" Left=\"1\" Top=\"1,5\">",
         "'1,5' is not a valid floating point value for field 'Top'", "Bad|2|1|||||"},
        {"<BarRec Name=\"Bad\" Page=\"99999999999\">",
         "'99999999999' is not a valid integer value for field 'Page'", "Bad|||||||"},
        {"<BarRec Name=\"Bad\" Page=\"1\" Width=\"1e999\">",
         "'1e999' is not a valid floating point value for field 'Width'", "Bad|1||||||"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.badRow);
        Job job;
        const QString file =
            fileWith(QByteArray("<BarRec Name=\"Good\" Page=\"1\"><Pages> 4 </Pages>") + c.badRow +
                     "<BarRec Name=\"After\"><Pages> 9 </Pages>");
        EXPECT_EQ(errorOf([&] { job.load(file); }), QString::fromUtf8(c.message));
        EXPECT_EQ(rows(job.bars), QStringList({"Good|1||||||", c.unfinished}));
        EXPECT_EQ(job.bars.state(), DataSet::State::Insert);
        EXPECT_EQ(job.pageCount, QStringLiteral("4"));
    }
}

TEST_F(SettingsFileTest, TextNumberFaultLeavesBoldUnset) {
    const QString file = fileWith("<TextRec Name=\"T\" Page=\"1\" FontSize=\"big\" Bold=\"True\">");
    EXPECT_EQ(errorOf([&] { job_.load(file); }),
              QStringLiteral("'big' is not a valid floating point value for field 'FontSize'"));
    EXPECT_EQ(rows(job_.texts), QStringList({"T|1||||||||"}));
}

// A file read where the other separator is the user's stops at the first fraction.
TEST_F(SettingsFileTest, FileReadUnderTheOtherSeparatorFailsAtTheFirstFraction) {
    const struct {
        QLocale writer, reader;
        const char* message;
    } cases[] = {
        {test::commaLocale(), test::pointLocale(),
         "'1,5' is not a valid floating point value for field 'Left'"},
        {test::pointLocale(), test::commaLocale(),
         "'1.5' is not a valid floating point value for field 'Left'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        const QString file = path(QStringLiteral("other.cvn"));
        {
            const LocaleScope writer(c.writer);
            Job saved;
            saved.addBar({"Code", "1", floatToStr(1.5), "2"});
            SaveSettingsFile(file, saved.settings());
        }
        const LocaleScope reader(c.reader);
        Job loaded;
        EXPECT_EQ(errorOf([&] { loaded.load(file); }), QString::fromUtf8(c.message));
        EXPECT_EQ(rows(loaded.bars), QStringList({"Code|1||||||"}));
    }
}

TEST_F(SettingsFileTest, PagesTagEndingTheFileIsAListIndexError) {
    // Items: BARREC, /BARREC, the line break's text, PAGES: four in all.
    const QString file = fileWith("<BarRec Name=\"A\"></BarRec> x\r\n<Pages>");
    EXPECT_EQ(errorOf([&] { job_.load(file); }), QStringLiteral("List index out of bounds (4)"));
    EXPECT_EQ(rows(job_.bars), QStringList({"A|||||||"}));
    EXPECT_EQ(job_.pageCount, QStringLiteral("1"));
}

TEST_F(SettingsFileTest, MissingFileFailsBeforeAnythingChanges) {
    const QString missing = path(QStringLiteral("missing.cvn"));
    EXPECT_TRUE(errorOf([&] { job_.load(missing); }).contains(missing));
    EXPECT_TRUE(job_.bars.isEmpty());
}

}  // namespace
}  // namespace corvane
