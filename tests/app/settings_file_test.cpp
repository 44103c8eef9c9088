#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <algorithm>
#include <csignal>

#include "ansi_codepage.h"
#include "conversions.h"
#include "data_set.h"
#include "print_test_tables.h"
#include "settings_reader.h"
#include "settings_writer.h"
#include "support/test_helpers.h"
#include "text_file.h"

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
    // Reads the job back, its data file's path included.
    void open(const QString& fileName) { dataFilePath = load(fileName); }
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

// What the file keeps of a job. The data fields come from the data file, not from this one.
void expectSameJob(const Job& loaded, const Job& saved) {
    EXPECT_EQ(loaded.dataFilePath, saved.dataFilePath);
    EXPECT_EQ(loaded.pageCount, saved.pageCount);
    EXPECT_EQ(rows(loaded.bars), rows(saved.bars));
    EXPECT_EQ(rows(loaded.texts), rows(saved.texts));
}

// The text a job's file holds, and its bytes in UTF-8 after a byte-order mark.
QString fileText(Job& job) {
    return settingsFileLines(job.settings()).join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}
QByteArray markedUtf8(const QString& text) {
    return "\xEF\xBB\xBF" + text.toUtf8();
}

// Random values for jobs, from a fixed seed. A value is a run of pieces of the kinds below: a
// job draws from the first one to four kinds, so that some jobs are plain ASCII, some code-page
// text that is also valid UTF-8 byte for byte, some any code-page text and some text beyond it.
class ValueGenerator {
public:
    int kinds() { return 1 + int(random_.bounded(int(kKinds))); }
    int upTo(int most) { return int(random_.bounded(most + 1)); }

    QString value(int kinds, int maxPieces) {
        QString text;
        for (int n = upTo(maxPieces); n > 0; --n)
            text += pieceInValue(Kind(random_.bounded(kinds)));
        return text;
    }

    // The page count is the text between two tags: besides what a value cannot hold, it loses
    // its blanks at either end and has its character references ("&amp;") decoded.
    QString pageCount(int kinds) {
        QString text = value(kinds, 6).remove(QLatin1Char('&'));
        while (text.startsWith(QLatin1Char(' '))) text.remove(0, 1);
        while (text.endsWith(QLatin1Char(' '))) text.chop(1);
        return text;
    }

private:
    enum Kind { kAscii, kUtf8Lookalike, kCodePageCharacter, kFromU0100On, kKinds };

    // What a value in a tag cannot hold, as the file escapes nothing: a double quote ends the
    // value, "<" and ">" the tag, and characters below a blank are dropped (NUL also ends the
    // text). The five bytes Windows-1252 leaves undefined stay: the code page maps them to their
    // C1 controls and back, so a file carries them like any other character.
    static bool fitsInValue(QChar c) {
        return c >= QLatin1Char(' ') && c != QLatin1Char('"') && c != QLatin1Char('<') &&
               c != QLatin1Char('>');
    }

    QString pieceInValue(Kind kind) {
        for (;;) {
            const QString text = piece(kind);
            if (std::all_of(text.begin(), text.end(), fitsInValue)) return text;
        }
    }

    QString piece(Kind kind) {
        switch (kind) {
            case kAscii:
                return fromAnsi(QByteArray(1, char(upTo(0x7F))));
            case kUtf8Lookalike:  // the code page's reading of a character's UTF-8 bytes
                return fromAnsi(character(0x80).toUtf8());
            case kCodePageCharacter:
                return fromAnsi(QByteArray(1, char(upTo(0xFF))));
            default:  // mostly beyond the code page
                return character(0x100);
        }
    }

    // A character from `least` on, a quarter of them beyond the 16-bit range; no surrogate.
    QString character(char32_t least) {
        for (;;) {
            const char32_t code = random_.bounded(4) == 0
                                      ? 0x10000 + random_.bounded(0x100000)
                                      : least + random_.bounded(0x10000 - least);
            if (code < 0xD800 || code > 0xDFFF) return QString::fromUcs4(&code, 1);
        }
    }

    QRandomGenerator random_{20240611};
};

// Up to two data fields, bar codes and text placements, all of one job drawing from the same
// kinds of pieces; names long enough that their tables sometimes cut them.
void fillWithGeneratedValues(Job& job, ValueGenerator& generate) {
    const int kinds = generate.kinds();
    job.dataFilePath = generate.value(kinds, 40);
    job.pageCount = generate.pageCount(kinds);
    for (int n = generate.upTo(2); n > 0; --n) job.addField(generate.value(kinds, 30));
    for (int n = generate.upTo(2); n > 0; --n)
        job.addBar({generate.value(kinds, 30), "1", "1", "1", "2", "2", "1", "22x22"});
    for (int n = generate.upTo(2); n > 0; --n) {
        job.addText({generate.value(kinds, 30), "2", "1", "1", "3", "", "2",
                     generate.value(kinds, 30), "10"},
                    n == 1);
    }
}

class SettingsFileTest : public ::testing::Test {
protected:
    LocaleScope pointLocale_{test::pointLocale()};

    QString path(const QString& name) const { return dir_.filePath(name); }
    // Saves the job and expects the whole file in UTF-8 after a mark, or else in the code page
    // byte for byte as ever; gives the file's path.
    QString saveExpecting(bool utf8, Job& job, const QString& name = QStringLiteral("job.cvn")) {
        const QString file = path(name);
        SaveSettingsFile(file, job.settings());
        const QString text = fileText(job);
        EXPECT_EQ(readBytes(file), utf8 ? markedUtf8(text) : toAnsi(text));
        return file;
    }
    // Whether the text, written in the code page without a mark, reads back as itself.
    bool readsBackFromCodePage(const QString& text) {
        const QString file = path(QStringLiteral("code-page.txt"));
        writeBytes(file, toAnsi(text));
        return readTextFile(file) == text;
    }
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

// Some code-page texts are valid UTF-8 byte for byte, and the reader takes a file without a mark
// that is valid UTF-8 for UTF-8: a job holding one is written in UTF-8 after a mark, wherever the
// value stands. Accented text that is no UTF-8, and plain ASCII, keep the code page.
TEST_F(SettingsFileTest, CodePageTextThatIsValidUtf8IsWrittenAsUtf8WithAMark) {
    const struct {
        const char* what;
        QString value;
        bool utf8;
    } values[] = {
        {"a mark's bytes before a word", QStringLiteral("\u00EF\u00BB\u00BFCode"), true},
        {"a two-byte letter of another script", QStringLiteral("\u00DE\u00B4"), true},
        {"an accented letter's two bytes", QStringLiteral("\u00C3\u00A9"), true},
        {"a quotation mark's three bytes", QStringLiteral("\u00E2\u20AC\u2122"), true},
        {"accented letters", QStringLiteral("M\u00FCller caf\u00E9"), false},
        {"plain ASCII", QStringLiteral("Code 128"), false},
    };
    enum Place { kBarName, kTextFont, kDataFilePath };
    const char* const placeNames[] = {"a bar code's Name", "a text's Font", "the data file's path"};
    for (const auto& v : values) {
        for (const Place place : {kBarName, kTextFont, kDataFilePath}) {
            SCOPED_TRACE(testing::Message() << v.what << " in " << placeNames[place]);
            Job saved;
            saved.dataFilePath = place == kDataFilePath ? v.value : QStringLiteral("/d/job.csv");
            saved.addBar({place == kBarName ? v.value : "Code", "1", "1", "1", "2", "2", "1"});
            saved.addText(
                {"Code", "2", "1", "1", "3", "", "2", place == kTextFont ? v.value : "Arial"},
                false);
            const QString file = saveExpecting(v.utf8, saved);
            Job loaded;
            loaded.open(file);
            expectSameJob(loaded, saved);
        }
    }
}

// A file's text ends at a NUL, and the reader judges only the bytes before it: so does the writer,
// and the text before the NUL reads back as it was written.
TEST_F(SettingsFileTest, OnlyTheBytesBeforeANulDecideTheEncoding) {
    const QChar nul(0);
    const struct {
        const char* what;
        QString font;
        bool utf8;
    } cases[] = {
        {"valid UTF-8 before, a byte that is none after",
         QStringLiteral("\u00C3\u00A9") + nul + QStringLiteral("\u00FF"), true},
        {"plain ASCII before, valid UTF-8 after",
         QStringLiteral("Arial") + nul + QStringLiteral("\u00C3\u00A9"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Job saved;
        saved.addText({"Code", "1", "1", "1", "2", "", "1", c.font}, false);
        const QString file = saveExpecting(c.utf8, saved);
        Job loaded;
        loaded.load(file);
        EXPECT_EQ(loaded.texts.fieldByName(QStringLiteral("Font")).asString(),
                  c.font.left(c.font.indexOf(nul)));
    }
}

// Many generated jobs: saving, opening and saving again gives the same bytes and the same
// tables, and the file keeps the code page exactly when its bytes read back as the same text.
// Names are cut by their tables to 50 code-page bytes, characters beyond the code page turned
// into "?", before they are saved.
TEST_F(SettingsFileTest, GeneratedJobsSurviveSaveOpenSave) {
    ValueGenerator generate;
    int codePageFiles = 0;
    int lookalikeFiles = 0;  // UTF-8 though every character fits the code page
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE(round);
        Job saved;
        fillWithGeneratedValues(saved, generate);
        const QString text = fileText(saved);
        const bool codePageReadsBack = readsBackFromCodePage(text);
        if (codePageReadsBack)
            ++codePageFiles;
        else if (fitsAnsi(text))
            ++lookalikeFiles;
        const QString first = saveExpecting(!codePageReadsBack, saved, QStringLiteral("first.cvn"));
        const QByteArray bytes = readBytes(first);

        Job loaded;
        loaded.open(first);
        expectSameJob(loaded, saved);
        const QString second = path(QStringLiteral("second.cvn"));
        SaveSettingsFile(second, {loaded.dataFilePath, loaded.pageCount, saved.fields, loaded.bars,
                                  loaded.texts});
        EXPECT_EQ(readBytes(second), bytes);
        if (HasFailure()) break;
    }
    // The jobs reach both sides of the rule.
    EXPECT_GT(codePageFiles, 25);
    EXPECT_GT(lookalikeFiles, 25);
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
