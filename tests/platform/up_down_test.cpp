// The up-down control steps the number in its edit; both out-of-range rules and the fallbacks.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include "support/qt_app.h"
#include "up_down.h"

namespace corvane {
namespace {

using OutOfRange = UpDown::OutOfRange;

// Each case sets a range of 1 up to the given maximum, puts text in the edit, steps once and
// checks both the edit and position(). StepFromBound first clamps an out-of-range value to the
// nearer bound and then steps, so 12 stepped down with maximum 9 gives 8; ReturnToBound only
// clamps, which gives 9. A maximum below the minimum of 1 leaves the value at 1 in both cases
// shown.
TEST(UpDown, StepsTheEditWithinTheRange) {
    test::qtApp();
    struct Case {
        OutOfRange rule;
        int maximum;
        const char* before;
        int delta;
        const char* after;
    };
    const Case cases[] = {
        {OutOfRange::StepFromBound, 9, "12", -1, "8"},
        {OutOfRange::ReturnToBound, 9, "12", -1, "9"},
        {OutOfRange::StepFromBound, 9, "-3", 1, "2"},
        {OutOfRange::ReturnToBound, 9, "-3", 1, "1"},
        {OutOfRange::ReturnToBound, 9, "$A", 1, "9"},  // the whole-number syntax is read
        {OutOfRange::StepFromBound, 3, "3", 1, "3"},
        {OutOfRange::StepFromBound, 0, "1", 1, "1"},  // a maximum below the minimum
        {OutOfRange::ReturnToBound, -5, "4", -1, "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.before << " by " << c.delta << " up to " << c.maximum
                     << (c.rule == OutOfRange::StepFromBound ? " step" : " return"));
        QLineEdit edit;
        // The range is given as 1 to 9 here and then narrowed or widened by setMaximum, so the
        // order of these two calls matters.
        UpDown upDown(&edit, 1, 9, nullptr, c.rule);
        upDown.setMaximum(c.maximum);
        edit.setText(QString::fromLatin1(c.before));
        c.delta > 0 ? upDown.stepUp() : upDown.stepDown();
        EXPECT_EQ(edit.text(), QString::fromLatin1(c.after));
        // The position follows the text that was written.
        EXPECT_EQ(upDown.position(), edit.text().toInt());
    }
}

// Empty text, letters and a number followed by a space all fail to read as a number, so the step
// starts from the stored position of 6 and gives 7.
TEST(UpDown, TextThatIsNoNumberStepsFromTheLastPosition) {
    test::qtApp();
    QLineEdit edit;
    UpDown upDown(&edit, 1, 9);
    upDown.setPosition(6);
    for (const char* text : {"", "abc", "12 "}) {
        edit.setText(QString::fromLatin1(text));
        upDown.upButton()->click();
        EXPECT_EQ(edit.text(), QStringLiteral("7")) << text;
        // The click moved the position to 7, so it is reset before the next case.
        upDown.setPosition(6);
    }
}

// Up and Down in the edit each step by one; once the control is disabled the keys leave the text
// unchanged.
TEST(UpDown, ArrowKeysInTheEditStepOnlyWhileEnabled) {
    test::qtApp();
    QLineEdit edit;
    UpDown upDown(&edit, 1, 9);
    edit.setText(QStringLiteral("5"));
    QTest::keyClick(&edit, Qt::Key_Up);
    EXPECT_EQ(edit.text(), QStringLiteral("6"));
    QTest::keyClick(&edit, Qt::Key_Down);
    QTest::keyClick(&edit, Qt::Key_Down);
    EXPECT_EQ(edit.text(), QStringLiteral("4"));
    upDown.setEnabled(false);
    QTest::keyClick(&edit, Qt::Key_Up);
    EXPECT_EQ(edit.text(), QStringLiteral("4"));
}

}  // namespace
}  // namespace corvane
