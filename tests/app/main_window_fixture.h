#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <memory>

#include "fmBarMain.h"

namespace corvane::test {

// A fresh main window (under the test program's QApplication) and a temporary folder for the
// files a test writes.
class MainWindowFixture : public ::testing::Test {
protected:
    MainWindowFixture();
    ~MainWindowFixture() override;

    TfrmBCMain& window() { return *window_; }

    // Path of name inside the temporary folder.
    QString tempPath(const QString& name) const;
    // Writes bytes as they stand; returns the path.
    QString writeFile(const QString& name, const QByteArray& bytes) const;
    // Writes text in the ANSI code page, as the data files of the program are; returns the path.
    QString writeCsv(const QString& name, const QString& text) const;

    // Runs the data steps of the open commands on a file: ClearData, LoadDataFile,
    // SetDataColumnWidths, FillSampleValues.
    void importDataFile(const QString& path);
    // Writes text as an ANSI CSV file and imports it; returns the path.
    QString loadCsv(const QString& text, const QString& name = QStringLiteral("data.csv"));

private:
    QTemporaryDir dir_;
    std::unique_ptr<TfrmBCMain> window_;
};

// The stored values of one column of a table, row by row; the current row does not move.
QStringList columnValues(DataSet& table, const QString& fieldName);

}  // namespace corvane::test
