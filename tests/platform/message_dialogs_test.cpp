// Messages bear the caption of their kind; errors speak in the application's name.
#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <vector>

#include "error_box.h"
#include "message_dialogs.h"
#include "support/scripted_dialogs.h"

namespace corvane {
namespace {

// Each case scripts the answer, calls showMessage and checks the one recorded message. The caption
// follows the kind: Confirmation gives "Confirm", Warning and Information give their own names,
// and Error gives the application's name instead of a word for the kind. The returned result must
// be the scripted answer, so No and Cancel come back as well as Ok.
TEST(MessageDialogs, CaptionFollowsTheKindAndTheChosenButtonComesBack) {
    struct Case {
        MessageKind kind;
        MessageButtons buttons;
        MessageResult answer;
        const char* caption;
    };
    const Case cases[] = {
        {MessageKind::Confirmation, MessageButtons::YesNo, MessageResult::No, "Confirm"},
        {MessageKind::Warning, MessageButtons::Ok, MessageResult::Ok, "Warning"},
        {MessageKind::Information, MessageButtons::OkCancel, MessageResult::Cancel, "Information"},
        {MessageKind::Error, MessageButtons::Ok, MessageResult::Ok, "Corvane"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        // A new ScriptedDialogs for each case, so messages holds only this case's message and the
        // size check of 1 holds.
        test::ScriptedDialogs dialogs;
        dialogs.answerMessage(c.answer);
        EXPECT_EQ(showMessage(nullptr, c.kind, QStringLiteral("Text"), c.buttons), c.answer);
        // ASSERT rather than EXPECT, so messages[0] is never read when nothing was recorded.
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_EQ(dialogs.messages[0].kind, c.kind);
        EXPECT_EQ(dialogs.messages[0].buttons, c.buttons);
        EXPECT_EQ(dialogs.messages[0].caption, QString::fromLatin1(c.caption));
        EXPECT_EQ(dialogs.messages[0].text, QStringLiteral("Text"));
    }
}

// showErrorBox adds the full stop, "Cannot open file" becoming "Cannot open file.", and uses
// applicationTitle() as the caption and Ok as the only button.
TEST(MessageDialogs, ErrorBoxEndsTheMessageWithAFullStopUnderTheTitle) {
    test::ScriptedDialogs dialogs;
    dialogs.answerMessage(MessageResult::Ok);
    showErrorBox(nullptr, QStringLiteral("Cannot open file"));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].kind, MessageKind::Error);
    EXPECT_EQ(dialogs.messages[0].caption, applicationTitle());
    EXPECT_EQ(dialogs.messages[0].text, QStringLiteral("Cannot open file."));
    EXPECT_EQ(dialogs.messages[0].buttons, MessageButtons::Ok);
}

// Whatever ends a command, the error box says it in words: no exception's type name.
TEST(MessageDialogs, EveryExceptionEndingACommandIsShownInWords) {
    // A full sentence, matched whole; the unexpected text has no ending, so each case adds its
    // own: " (details: " or ".".
    const QString noMemory = QStringLiteral("There is not enough memory for this command.");
    const QString unexpected = QStringLiteral("The command stopped on an unexpected error");
    const struct {
        const char* name;
        std::function<void()> command;
        QString shown;
    } cases[] = {
        {"platform error", [] { throw PlatformError(QStringLiteral("Cannot open file")); },
         QStringLiteral("Cannot open file.")},
        {"failed allocation", [] { throw std::bad_alloc(); }, noMemory},
        {"bad array length", [] { throw std::bad_array_new_length(); }, noMemory},
        {"container too long",
         [] {
             // reserve beyond max_size() throws std::length_error, which is still expected to read
             // as lack of memory.
             std::vector<char> bytes;
             bytes.reserve(bytes.max_size() + 1);
         },
         noMemory},
        {"index out of range",
         [] {
             // at(3) on an empty vector throws std::out_of_range; only the prefix up to "
             // (details: " is fixed, because the details that follow vary.
             const std::vector<int> none;
             (void)none.at(3);
         },
         unexpected + QStringLiteral(" (details: ")},
        {"not an exception class", [] { throw 42; }, unexpected + QChar('.')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::ScriptedDialogs dialogs;
        dialogs.answerMessage(MessageResult::Ok);
        // runCommand returns false when the command ends in any exception, including a thrown int.
        EXPECT_FALSE(runCommand(nullptr, c.command));
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_EQ(dialogs.messages[0].kind, MessageKind::Error);
        // startsWith because only the start of the text is fixed; on failure the whole text is
        // printed.
        EXPECT_TRUE(dialogs.messages[0].text.startsWith(c.shown))
            << dialogs.messages[0].text.toStdString();
    }
}

}  // namespace
}  // namespace corvane
