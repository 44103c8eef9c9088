// Messages bear the caption of their kind; errors speak in the application's name.
#include <gtest/gtest.h>

#include "error_box.h"
#include "message_dialogs.h"
#include "support/scripted_dialogs.h"

namespace corvane {
namespace {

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
        test::ScriptedDialogs dialogs;
        dialogs.answerMessage(c.answer);
        EXPECT_EQ(showMessage(nullptr, c.kind, QStringLiteral("Text"), c.buttons), c.answer);
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_EQ(dialogs.messages[0].kind, c.kind);
        EXPECT_EQ(dialogs.messages[0].buttons, c.buttons);
        EXPECT_EQ(dialogs.messages[0].caption, QString::fromLatin1(c.caption));
        EXPECT_EQ(dialogs.messages[0].text, QStringLiteral("Text"));
    }
}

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

}  // namespace
}  // namespace corvane
