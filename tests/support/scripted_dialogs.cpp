#include "scripted_dialogs.h"

#include <gtest/gtest.h>
#include <QDialog>

namespace corvane::test {

ScriptedDialogs::ScriptedDialogs() {
    setDialogs(this);
}

ScriptedDialogs::~ScriptedDialogs() {
    setDialogs(nullptr);
}

void ScriptedDialogs::answerMessage(MessageResult result) {
    messageAnswers_.push_back(result);
}

void ScriptedDialogs::answerOpenFile(const QString& path) {
    openAnswers_.push_back(path);
}

void ScriptedDialogs::answerSaveFile(const QString& path) {
    saveAnswers_.push_back(path);
}

void ScriptedDialogs::answerDialog(DialogScript script) {
    dialogAnswers_.push_back(std::move(script));
}

MessageResult ScriptedDialogs::message(QWidget*, const MessageRequest& request) {
    messages.push_back(request);
    if (messageAnswers_.empty()) {
        ADD_FAILURE() << "unexpected message: " << request.text.toStdString();
        return request.buttons == MessageButtons::YesNo ? MessageResult::No : MessageResult::Cancel;
    }
    const MessageResult answer = messageAnswers_.front();
    messageAnswers_.pop_front();
    return answer;
}

QString ScriptedDialogs::openFileName(QWidget*, const FileRequest& request) {
    fileRequests.push_back(request);
    if (openAnswers_.empty()) {
        ADD_FAILURE() << "unexpected open dialog: " << request.title.toStdString();
        return {};
    }
    const QString answer = openAnswers_.front();
    openAnswers_.pop_front();
    return answer;
}

QString ScriptedDialogs::saveFileName(QWidget*, const FileRequest& request) {
    fileRequests.push_back(request);
    if (saveAnswers_.empty()) {
        ADD_FAILURE() << "unexpected save dialog: " << request.title.toStdString();
        return {};
    }
    const QString answer = saveAnswers_.front();
    saveAnswers_.pop_front();
    return answer;
}

int ScriptedDialogs::exec(QDialog& dialog) {
    dialogTitles.append(dialog.windowTitle());
    if (dialogAnswers_.empty()) {
        ADD_FAILURE() << "unexpected dialog: " << dialog.windowTitle().toStdString();
        return QDialog::Rejected;
    }
    DialogScript script = std::move(dialogAnswers_.front());
    dialogAnswers_.pop_front();
    return script(dialog);
}

bool ScriptedDialogs::allAnswered() const {
    return messageAnswers_.empty() && openAnswers_.empty() && saveAnswers_.empty() &&
           dialogAnswers_.empty();
}

}  // namespace corvane::test
