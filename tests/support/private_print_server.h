#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace corvane::test {

// A print server of the test's own: a CUPS scheduler with its own configuration, spool and
// socket in a temporary folder, and one queue that prints to PDF files through cups-pdf.
// The scheduler runs as long as the object and is stopped with it; the files the queue wrote
// for the test are removed with it too. It needs root, as cups-pdf runs only as root.
class PrivatePrintServer {
public:
    PrivatePrintServer();
    ~PrivatePrintServer();
    PrivatePrintServer(const PrivatePrintServer&) = delete;
    PrivatePrintServer& operator=(const PrivatePrintServer&) = delete;

    // Empty when the queue is ready; otherwise why the server could not be set up.
    QString problem() const { return problem_; }
    QString queueName() const { return QStringLiteral("corvane-test"); }

    // The PDF file the queue wrote for the job sent to it, once the job has left the queue;
    // empty when none came within the time.
    QString waitForOutput(int timeoutMs);

private:
    bool run(const QString& program, const QStringList& arguments);

    QTemporaryDir folder_;
    QProcess scheduler_;
    QString socket_;
    QString outputFolder_;
    QStringList filesBefore_;  // in the output folder when the server started
    QStringList outputs_;
    QString problem_;
};

}  // namespace corvane::test
