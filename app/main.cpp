#include <QApplication>
#include <QElapsedTimer>
#include <memory>

#include "error_box.h"
#include "fmBarMain.h"
#include "pending_messages.h"

namespace {

// Loops call the hook once per character parsed or page printed; letting the event loop run
// every time would cost more than the work itself, so it runs at most every 50 ms.
void installPendingMessagesHook() {
    auto sinceLastRun = std::make_shared<QElapsedTimer>();
    sinceLastRun->start();
    corvane::setPendingMessagesHook([sinceLastRun] {
        if (sinceLastRun->elapsed() < 50) return;
        QCoreApplication::processEvents();
        sinceLastRun->restart();
    });
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(corvane::applicationTitle());
    QApplication::setApplicationDisplayName(corvane::applicationTitle());
    installPendingMessagesHook();

    corvane::TfrmBCMain window;
    window.show();
    const int exitCode = QApplication::exec();
    corvane::setPendingMessagesHook({});
    return exitCode;
}
