#pragma once

#include <QString>
#include <QStringList>

namespace corvane {

class DataSet;

// What a job settings file records: the data file, its columns, the page count and the
// placements.
struct SettingsJob {
    QString dataFilePath;
    QString pageCount;  // the page-count edit's text, unchanged
    DataSet& fields;
    DataSet& bars;
    DataSet& texts;
};

// The file's lines, without line ends. Walks the three tables, which then stand on their last
// rows.
QStringList settingsFileLines(const SettingsJob& job);

// Writes the file, CR LF after every line: in the ANSI code page when every character fits in it
// and those bytes cannot be read as other text, that is when they are plain ASCII or not valid
// UTF-8 (the reader takes a file without a mark that is valid UTF-8 for UTF-8). Otherwise (a
// data-file path in another script, or a value such as "Ã©" whose code-page bytes spell "é" in
// UTF-8) the whole file is UTF-8 after a byte-order mark, which the reader honours, so that
// nothing turns into "?" or into other text. The text goes to a temporary file beside the
// target, which replaces the target only once it is complete, so a failed write leaves an
// existing file as it was. Raises PlatformError when the file cannot be written.
void SaveSettingsFile(const QString& fileName, const SettingsJob& job);

// The name the save command writes to: ".cvn" appended unless the name already ends in it
// (letter case aside).
QString withSettingsExtension(const QString& fileName);

}  // namespace corvane
