/*
 * Acts as the application's dialog provider for as long as the object exists, answering message,
 * file and custom dialogs from queues of answers filled in advance, one queue per kind. Every
 * request is also recorded for later checks. Answers are used in order. A request whose queue is
 * empty fails the test and gets a refusal, and allAnswered reports whether every scripted answer
 * was used.
 */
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

namespace {

// The next answer of a script; a dialog the script did not expect fails the test and gets
// `unexpected`.
template <typename Answer>
Answer nextAnswer(std::deque<Answer>& answers, const char* dialogKind, const QString& name,
                  Answer unexpected) {
    if (answers.empty()) {
        // ADD_FAILURE records a non-fatal failure, so the code under test goes on with the
        // refusal.
        ADD_FAILURE() << "unexpected " << dialogKind << ": " << name.toStdString();
        return unexpected;
    }
    Answer answer = std::move(answers.front());
    answers.pop_front();
    return answer;
}

}  // namespace

MessageResult ScriptedDialogs::message(QWidget*, const MessageRequest& request) {
    messages.push_back(request);
    const MessageResult cancelled =
        request.buttons == MessageButtons::YesNo ? MessageResult::No : MessageResult::Cancel;
    return nextAnswer(messageAnswers_, "message", request.text, cancelled);
}

QString ScriptedDialogs::openFileName(QWidget*, const FileRequest& request) {
    fileRequests.push_back(request);
    return nextAnswer(openAnswers_, "open dialog", request.title, QString());
}

QString ScriptedDialogs::saveFileName(QWidget*, const FileRequest& request) {
    fileRequests.push_back(request);
    return nextAnswer(saveAnswers_, "save dialog", request.title, QString());
}

int ScriptedDialogs::exec(QDialog& dialog) {
    dialogTitles.append(dialog.windowTitle());
    // A dialog with no script is rejected without being shown.
    const DialogScript rejected = [](QDialog&) { return int(QDialog::Rejected); };
    // The script receives the dialog itself, and whatever it returns becomes exec's result.
    return nextAnswer(dialogAnswers_, "dialog", dialog.windowTitle(), rejected)(dialog);
}

bool ScriptedDialogs::allAnswered() const {
    return messageAnswers_.empty() && openAnswers_.empty() && saveAnswers_.empty() &&
           dialogAnswers_.empty();
}

}  // namespace corvane::test
