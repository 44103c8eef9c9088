/*
 * Implements the shared test fixture. Each test gets the program's QApplication through qtApp, a
 * new main window, and a QTemporaryDir whose paths tempPath builds. writeFile and writeCsv put
 * bytes or ANSI text there, and importDataFile runs the window's four data steps in the order the
 * open commands use.
 */
#include "main_window_fixture.h"

#include <QFile>

#include "ansi_codepage.h"
#include "support/qt_app.h"

namespace corvane::test {

MainWindowFixture::MainWindowFixture() {
    // The application must exist before any widget is made, so qtApp is called before the window
    // is built.
    qtApp();
    window_ = std::make_unique<TfrmBCMain>();
}

MainWindowFixture::~MainWindowFixture() = default;

QString MainWindowFixture::tempPath(const QString& name) const {
    return dir_.filePath(name);
}

QString MainWindowFixture::writeFile(const QString& name, const QByteArray& bytes) const {
    const QString path = tempPath(name);
    QFile file(path);
    // A failed open or short write is recorded as a test failure, but the path is still returned
    // and the test goes on.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        ADD_FAILURE() << "cannot write " << path.toStdString();
    return path;
}

QString MainWindowFixture::writeCsv(const QString& name, const QString& text) const {
    return writeFile(name, toAnsi(text));
}

void MainWindowFixture::importDataFile(const QString& path) {
    // ClearData comes first so that a second import in the same test starts from empty tables.
    window_->ClearData();
    window_->LoadDataFile(path);
    window_->SetDataColumnWidths();
    window_->FillSampleValues();
}

QString MainWindowFixture::loadCsv(const QString& text, const QString& name) {
    const QString path = writeCsv(name, text);
    importDataFile(path);
    return path;
}

QStringList columnValues(DataSet& table, const QString& fieldName) {
    QStringList values;
    // Cells are read by row index rather than by moving the table, which is why the current row
    // stays.
    const int column = table.fieldByName(fieldName).index();
    for (int row = 0; row < table.recordCount(); ++row)
        values.append(table.cell(row, column).toString());
    return values;
}

}  // namespace corvane::test
