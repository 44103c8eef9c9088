/*
 * Sets up a CUPS scheduler confined to a temporary folder, points this process's print clients at
 * its socket and adds one cups-pdf queue. The first failure is recorded in problem_ and setup
 * stops there, so a non-empty problem() means the later steps were not done. Jobs come out as PDF
 * files in the user's PDF folder. waitForOutput polls lpstat and that folder for a file that was
 * neither there at start nor already handed out. The destructor stops the scheduler and deletes
 * every file handed out.
 */
#include "private_print_server.h"

#include <dlfcn.h>
#include <pwd.h>
#include <unistd.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

namespace corvane::test {
namespace {

const QString kScheduler = QStringLiteral("/usr/sbin/cupsd");
const QString kBackend = QStringLiteral("/usr/lib/cups/backend/cups-pdf");
const QString kDriver = QStringLiteral("/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd");

// Returns false if the file cannot be opened or written. The constructor ignores the result, so a
// missing configuration shows up later as a scheduler that never opens its socket.
bool writeFile(const QString& path, const QString& text) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text.toUtf8()) >= 0;
}

// The client library keeps the server it first talked to; a process that printed before must
// be told of the new one.
void pointPrintClientsAt(const QString& socket) {
    qputenv("CUPS_SERVER", socket.toLocal8Bit());
    // RTLD_NOLOAD returns the library only if it is already loaded. If it is not, the environment
    // variable alone steers it when it loads, and dlclose only drops the reference taken here.
    if (void* library = dlopen("libcups.so.2", RTLD_LAZY | RTLD_NOLOAD)) {
        using SetServer = void (*)(const char*);
        if (auto setServer = reinterpret_cast<SetServer>(dlsym(library, "cupsSetServer")))
            setServer(socket.toLocal8Bit().constData());
        dlclose(library);
    }
}

// cups-pdf writes into the PDF folder of the job's user, by the home that the system gives.
QString homeOfCurrentUser() {
    const passwd* entry = getpwuid(geteuid());
    // Without a password entry for the effective user, Qt's own idea of the home folder is used.
    return entry ? QString::fromLocal8Bit(entry->pw_dir) : QDir::homePath();
}

}  // namespace

PrivatePrintServer::PrivatePrintServer() {
    // Root is checked first, then the three installed files, each stopping setup with its own
    // reason.
    if (geteuid() != 0) {
        problem_ = QStringLiteral("cups-pdf prints only for a scheduler run as root");
        return;
    }
    for (const QString& needed : {kScheduler, kBackend, kDriver}) {
        if (!QFileInfo::exists(needed)) {
            problem_ = needed + QStringLiteral(" is not installed");
            return;
        }
    }
    const QString root = folder_.path();
    // The filters run as the print user, who reads the queue's driver and the spooled jobs.
    QFile::setPermissions(root, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                    QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther |
                                    QFile::ExeOther);
    socket_ = root + QStringLiteral("/cups.sock");
    // mkpath also creates the parent "spool" needed by "spool/tmp".
    for (const char* sub : {"conf", "spool/tmp", "cache", "state", "log"}) QDir(root).mkpath(sub);
    const QString conf = root + QStringLiteral("/conf/");
    writeFile(conf + "cupsd.conf",
              QStringLiteral("Listen %1\nWebInterface No\nBrowsing No\nLogLevel warn\n"
                             "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n")
                  .arg(socket_));
    writeFile(conf + "cups-files.conf",
              QStringLiteral("ServerRoot %1/conf\nRequestRoot %1/spool\nTempDir %1/spool/tmp\n"
                             "CacheDir %1/cache\nStateDir %1/state\nErrorLog %1/log/error_log\n"
                             "AccessLog %1/log/access_log\nPageLog %1/log/page_log\n"
                             "SystemGroup root\n")
                  .arg(root));
    // -f keeps the scheduler in the foreground as this QProcess's child so the destructor can stop
    // it; -c and -s name the two configuration files written above.
    scheduler_.start(kScheduler, {"-f", "-c", conf + "cupsd.conf", "-s", conf + "cups-files.conf"});
    scheduler_.waitForStarted(10000);
    const QDeadlineTimer started(10000);
    // The socket file appears once the scheduler listens. Waiting also ends early if the scheduler
    // exits or 10 seconds pass.
    while (!QFileInfo::exists(socket_) && !started.hasExpired() &&
           scheduler_.state() == QProcess::Running)
        QThread::msleep(50);
    if (!QFileInfo::exists(socket_)) {
        problem_ = QStringLiteral("the scheduler did not start: ") +
                   QString::fromLocal8Bit(scheduler_.readAllStandardError());
        return;
    }
    pointPrintClientsAt(socket_);
    // -E enables the queue and accepts jobs, -v sets the cups-pdf device and -P sets the driver
    // file.
    if (!run(QStringLiteral("lpadmin"),
             {"-p", queueName(), "-E", "-v", "cups-pdf:/", "-P", kDriver})) {
        problem_ = QStringLiteral("the queue could not be added");
        return;
    }
    outputFolder_ = homeOfCurrentUser() + QStringLiteral("/PDF");
    // This snapshot keeps PDFs already in the folder from being taken as this server's output.
    filesBefore_ = QDir(outputFolder_).entryList({"*.pdf"}, QDir::Files);
}

PrivatePrintServer::~PrivatePrintServer() {
    if (scheduler_.state() != QProcess::NotRunning) {
        scheduler_.terminate();
        // terminate asks the scheduler to stop; if it is still running after 10 seconds it is
        // killed and given 5 more seconds.
        if (!scheduler_.waitForFinished(10000)) scheduler_.kill();
        scheduler_.waitForFinished(5000);
    }
    for (const QString& output : outputs_) QFile::remove(output);
}

bool PrivatePrintServer::run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    // A crash, a nonzero exit or more than 30 seconds all count as failure.
    return process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
}

QString PrivatePrintServer::waitForOutput(int timeoutMs) {
    const QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired()) {
        QProcess pending;
        pending.start(QStringLiteral("lpstat"), {"-o", queueName()});
        pending.waitForFinished(10000);
        // Empty lpstat output is taken to mean no job is pending; an lpstat that fails also prints
        // nothing.
        const bool queueEmpty = pending.readAllStandardOutput().trimmed().isEmpty();
        QStringList found = QDir(outputFolder_).entryList({"*.pdf"}, QDir::Files);
        // A file counts only if it was not there at start and has not already been returned by an
        // earlier call.
        found.removeIf([this](const QString& name) {
            return filesBefore_.contains(name) || outputs_.contains(outputFolder_ + '/' + name);
        });
        if (queueEmpty && !found.isEmpty()) {
            // The first file listed is taken and recorded, so the destructor removes it and later
            // calls skip it.
            outputs_ << outputFolder_ + '/' + found.first();
            return outputs_.back();
        }
        QThread::msleep(200);
    }
    return {};
}

}  // namespace corvane::test
