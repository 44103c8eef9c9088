/*
 * Maps the platform's message and file requests onto QMessageBox and QFileDialog, and picks which
 * DialogSeam serves them. RealDialogs runs each dialog modally and translates kinds, buttons and
 * results between the platform enums and Qt's. dialogs() returns the seam set by setDialogs, or a
 * function-local RealDialogs when none is set, so callers never change when a test swaps the
 * answers. askOpenFileName and askSaveFileName keep the last chosen folder in the caller's
 * FileRequest.
 */
#include "dialog_seam.h"

#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

namespace corvane {
namespace {

QMessageBox::Icon iconFor(MessageKind kind) {
    switch (kind) {
        case MessageKind::Confirmation:
            return QMessageBox::Question;
        case MessageKind::Warning:
            return QMessageBox::Warning;
        case MessageKind::Error:
            return QMessageBox::Critical;
        case MessageKind::Information:
            break;
    }
    // Information, and any value not listed, gets the information icon.
    return QMessageBox::Information;
}

QMessageBox::StandardButtons buttonsFor(MessageButtons buttons) {
    switch (buttons) {
        case MessageButtons::OkCancel:
            return QMessageBox::Ok | QMessageBox::Cancel;
        case MessageButtons::YesNo:
            return QMessageBox::Yes | QMessageBox::No;
        case MessageButtons::Ok:
            break;
    }
    return QMessageBox::Ok;
}

// Any returned button other than Cancel, Yes or No counts as Ok.
MessageResult resultFor(int button) {
    switch (button) {
        case QMessageBox::Cancel:
            return MessageResult::Cancel;
        case QMessageBox::Yes:
            return MessageResult::Yes;
        case QMessageBox::No:
            return MessageResult::No;
        default:
            return MessageResult::Ok;
    }
}

void configure(QFileDialog& dialog, const FileRequest& request) {
    if (!request.title.isEmpty())
        dialog.setWindowTitle(request.title);  // else Qt's own "Open" / "Save As"
    if (!request.filter.isEmpty()) dialog.setNameFilter(request.filter);
    // The suffix is always set, so an empty defaultSuffix clears any the dialog had.
    dialog.setDefaultSuffix(request.defaultSuffix);
    if (!request.directory.isEmpty()) dialog.setDirectory(request.directory);
}

class RealDialogs final : public DialogSeam {
public:
    MessageResult message(QWidget* parent, const MessageRequest& request) override {
        QMessageBox box(iconFor(request.kind), request.caption, request.text,
                        buttonsFor(request.buttons), parent);
        return resultFor(box.exec());
    }

    QString openFileName(QWidget* parent, const FileRequest& request) override {
        QFileDialog dialog(parent);
        configure(dialog, request);
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        // With mustExist false, the open dialog accepts a name that does not exist yet.
        dialog.setFileMode(request.mustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
        // value(0) yields an empty string when nothing was selected, the same as a cancel.
        return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
    }

    QString saveFileName(QWidget* parent, const FileRequest& request) override {
        QFileDialog dialog(parent);
        configure(dialog, request);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
    }

    int exec(QDialog& dialog) override { return dialog.exec(); }
};

DialogSeam*& installed() {
    // A function-local static: null until setDialogs installs a seam, and kept across calls.
    static DialogSeam* seam = nullptr;
    return seam;
}

}  // namespace

DialogSeam& dialogs() {
    // Built on the first call and used whenever no seam is installed.
    static RealDialogs real;
    DialogSeam* seam = installed();
    return seam ? *seam : real;
}

void setDialogs(DialogSeam* seam) {
    installed() = seam;
}

namespace {

QString askInLastFolder(QWidget* parent, FileRequest& request,
                        QString (DialogSeam::*ask)(QWidget*, const FileRequest&)) {
    // Example: with an empty directory the first dialog opens in the home folder; choosing
    // /data/in/a.csv stores /data/in for the next call.
    if (request.directory.isEmpty()) request.directory = QDir::homePath();
    const QString chosen = (dialogs().*ask)(parent, request);
    // A cancel returns an empty string and leaves the stored folder as it was.
    if (!chosen.isEmpty()) request.directory = QFileInfo(chosen).absolutePath();
    return chosen;
}

}  // namespace

QString askOpenFileName(QWidget* parent, FileRequest& request) {
    return askInLastFolder(parent, request, &DialogSeam::openFileName);
}

QString askSaveFileName(QWidget* parent, FileRequest& request) {
    return askInLastFolder(parent, request, &DialogSeam::saveFileName);
}

}  // namespace corvane
