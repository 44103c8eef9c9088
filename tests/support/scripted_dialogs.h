#pragma once

#include <QStringList>
#include <deque>
#include <functional>
#include <vector>

#include "dialog_seam.h"

namespace corvane::test {

// Answers the program's dialogs from a script, in order, and records what was asked.
// Installed for its lifetime; a dialog that the script did not expect fails the test and is
// answered as cancelled.
class ScriptedDialogs final : public DialogSeam {
public:
    using DialogScript = std::function<int(QDialog&)>;

    ScriptedDialogs();
    ~ScriptedDialogs() override;

    void answerMessage(MessageResult result);
    void answerOpenFile(const QString& path);  // empty: cancelled
    void answerSaveFile(const QString& path);  // empty: cancelled
    void answerDialog(DialogScript script);

    MessageResult message(QWidget* parent, const MessageRequest& request) override;
    QString openFileName(QWidget* parent, const FileRequest& request) override;
    QString saveFileName(QWidget* parent, const FileRequest& request) override;
    int exec(QDialog& dialog) override;

    std::vector<MessageRequest> messages;   // every message shown
    std::vector<FileRequest> fileRequests;  // every open and save dialog shown
    QStringList dialogTitles;               // every other dialog shown

    // True when every scripted answer was used.
    bool allAnswered() const;

private:
    std::deque<MessageResult> messageAnswers_;
    std::deque<QString> openAnswers_;
    std::deque<QString> saveAnswers_;
    std::deque<DialogScript> dialogAnswers_;
};

}  // namespace corvane::test
