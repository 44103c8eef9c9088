/*
 * Builds the text of a job settings file and writes it. settingsFileLines walks the column,
 * barcode and text tables into XML-like lines. settingsFileBytes chooses code-page bytes or UTF-8
 * with a byte-order mark. SaveSettingsFile writes those bytes through a QSaveFile and raises
 * PlatformError when opening, writing or committing fails.
 */
#include "settings_writer.h"

#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>

#include "ansi_codepage.h"
#include "data_set.h"
#include "platform_error.h"
#include "unmarked_text.h"

namespace corvane {
namespace {

// name is the attribute and field name, and assign is the text between the name and the opening
// quote of its value.
struct Attribute {
    const char* name;
    const char* assign;  // a text placement's Bottom has a blank before its quote
};

// The attributes are written in this order, one per field of the row.
constexpr Attribute kBarAttributes[] = {
    {"Name", "=\""},  {"Page", "=\""},   {"Left", "=\""},  {"Top", "=\""},
    {"Right", "=\""}, {"Bottom", "=\""}, {"Width", "=\""}, {"BarFormat", "=\""},
};

constexpr Attribute kTextAttributes[] = {
    {"Name", "=\""},    {"Page", "=\""},  {"Left", "=\""}, {"Top", "=\""},      {"Right", "=\""},
    {"Bottom", "= \""}, {"Width", "=\""}, {"Font", "=\""}, {"FontSize", "=\""}, {"Bold", "=\""},
};

template <std::size_t N>
QString attributesOfCurrentRow(DataSet& table, const Attribute (&attributes)[N]) {
    QString text;
    for (const Attribute& attribute : attributes) {
        const QString name = QString::fromLatin1(attribute.name);
        // Every attribute starts with a blank: a Name of A on a bar row gives  Name="A".
        text += QLatin1Char(' ') + name + QLatin1String(attribute.assign) +
                table.fieldByName(name).asString() + QLatin1Char('"');
    }
    return text;
}

// One line per row, from the first row to the end.
template <typename LineOfRow>
void appendRowLines(QStringList& lines, DataSet& table, LineOfRow lineOfRow) {
    // Rewinds first, so every row is written whatever the cursor's earlier position.
    table.first();
    while (!table.eof()) {
        lines.append(lineOfRow());
        table.next();
    }
}

bool isPlainAscii(const QByteArray& bytes) {
    // char may be signed, so each byte is cast to uchar before the test against 0x80.
    return std::all_of(bytes.begin(), bytes.end(), [](char byte) { return uchar(byte) < 0x80; });
}

// The reader takes a file without a mark for UTF-8 when the bytes it reads are valid UTF-8: then
// code-page text such as "Ã©" (bytes C3 A9) would come back as other text ("é"). Plain ASCII
// reads alike both ways.
bool readsBackAsOtherText(const QByteArray& ansi) {
    // Tests only the bytes up to the first NUL, as the reader takes them.
    const QByteArray read = bytesBeforeNul(ansi);
    return !isPlainAscii(read) && fromValidUtf8(read).has_value();
}

QByteArray settingsFileBytes(const QStringList& lines) {
    // The join adds CR LF between lines, and the last line gets one too.
    const QString text = lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
    // Text with a character outside the code page skips this test and goes straight to UTF-8.
    if (fitsAnsi(text)) {
        QByteArray ansi = toAnsi(text);
        if (!readsBackAsOtherText(ansi)) return ansi;
    }
    // EF BB BF is the UTF-8 byte-order mark, which makes the reader take the rest as UTF-8.
    return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}

}  // namespace

QStringList settingsFileLines(const SettingsJob& job) {
    QStringList lines{
        QStringLiteral("<?xml version=\"1.0\"?>"),
        QStringLiteral("<BarProject>"),
        QStringLiteral("  <FilePath FileName=\"") + job.dataFilePath +
            QStringLiteral("\"> </FilePath>"),
        QStringLiteral("  <DataFields>"),
    };
    appendRowLines(lines, job.fields, [&] {
        return QStringLiteral("    <Field FieldName=\"") +
               job.fields.fieldByName(QStringLiteral("Name")).asString() +
               QStringLiteral("\"></Field>");
    });
    lines << QStringLiteral("  </DataFields>")
          << QStringLiteral("  <Pages> ") + job.pageCount + QStringLiteral(" </Pages>")
          << QStringLiteral("  <Barcodes>");
    appendRowLines(lines, job.bars, [&] {
        return QStringLiteral("    <BarRec") + attributesOfCurrentRow(job.bars, kBarAttributes) +
               QStringLiteral("> </BarRec>");
    });
    lines << QStringLiteral("  </Barcodes>") << QStringLiteral("  <Texts>");
    appendRowLines(lines, job.texts, [&] {
        return QStringLiteral("    <TextRec") + attributesOfCurrentRow(job.texts, kTextAttributes) +
               QStringLiteral("> </TextRec>");
    });
    lines << QStringLiteral("  </Texts>") << QStringLiteral("</BarProject>");
    return lines;
}

void SaveSettingsFile(const QString& fileName, const SettingsJob& job) {
    const QByteArray bytes = settingsFileBytes(settingsFileLines(job));

    // Unbuffered, so that a short write (a full disk) shows in the count written: a buffered
    // flush can lose it and commit a cut file.
    QSaveFile file(fileName);
    // QSaveFile writes to a temporary file, so a failure here leaves any existing target
    // untouched.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        throw PlatformError(
            QStringLiteral("Cannot create file \"%1\". %2").arg(fileName, file.errorString()));
    }
    const qint64 written = file.write(bytes);
    // A short count means the bytes did not all reach the file; with no error code set, the
    // message gives the two counts.
    if (written != bytes.size()) {
        const QString reason = file.error() != QFileDevice::NoError
                                   ? file.errorString()
                                   : QStringLiteral("Only %1 of %2 bytes could be written.")
                                         .arg(qMax<qint64>(written, 0))
                                         .arg(bytes.size());
        throw PlatformError(QStringLiteral("Cannot write file \"%1\". %2").arg(fileName, reason));
    }
    // commit() replaces the target only with the complete file; if it fails, the target stays as
    // it was.
    if (!file.commit()) {
        throw PlatformError(
            QStringLiteral("Cannot write file \"%1\". %2").arg(fileName, file.errorString()));
    }
}

QString withSettingsExtension(const QString& fileName) {
    const QString name = QFileInfo(fileName).fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // Only the file-name part is examined, so "dir.x/job" becomes "dir.x/job.cvn", while "Job.CVN"
    // is returned unchanged.
    if (dot >= 0 && name.mid(dot).compare(QLatin1String(".cvn"), Qt::CaseInsensitive) == 0)
        return fileName;
    return fileName + QStringLiteral(".cvn");
}

}  // namespace corvane
