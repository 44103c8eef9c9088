#pragma once

#include <QString>

class QDialog;
class QWidget;

namespace corvane {

enum class MessageKind { Confirmation, Warning, Information, Error };
enum class MessageButtons { Ok, OkCancel, YesNo };
enum class MessageResult { Ok, Cancel, Yes, No };

struct MessageRequest {
    MessageKind kind = MessageKind::Information;
    QString caption;
    QString text;
    MessageButtons buttons = MessageButtons::Ok;
};

struct FileRequest {
    QString title;
    QString filter;         // Qt form: "Comma Delimited File (*.csv);;Text File (*.txt)"
    QString defaultSuffix;  // without the point
    QString directory;      // where the dialog opens
    bool mustExist = true;
};

// Every modal dialog of the program goes through this seam, so that a test can answer it.
class DialogSeam {
public:
    virtual ~DialogSeam() = default;
    virtual MessageResult message(QWidget* parent, const MessageRequest& request) = 0;
    // The chosen path, or an empty string when the user cancels.
    virtual QString openFileName(QWidget* parent, const FileRequest& request) = 0;
    virtual QString saveFileName(QWidget* parent, const FileRequest& request) = 0;
    // Shows any other dialog modally; returns its result (QDialog::Accepted or Rejected).
    virtual int exec(QDialog& dialog) = 0;
};

// The seam in force: the real dialogs unless a test installed its own.
DialogSeam& dialogs();

// Installs a seam (not owned); nullptr restores the real dialogs.
void setDialogs(DialogSeam* seam);

// Ask for a file through the seam in the folder of the file last chosen with this request (the
// home folder at first), and keep the chosen file's folder in it for the next time.
QString askOpenFileName(QWidget* parent, FileRequest& request);
QString askSaveFileName(QWidget* parent, FileRequest& request);

}  // namespace corvane
