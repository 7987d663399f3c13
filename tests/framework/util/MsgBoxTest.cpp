/*
 * Drives TMsgBoxUtils with a TMsgBoxRecorder in place of real boxes. Creating the recorder
 * installs it as the service and destroying it puts the former one back, so its scope decides who
 * receives a box. Answers must be queued before the questions that use them.
 */
#include "util/ycMsgBox.h"
#include "util/ycMsgBoxRecorder.h"
#include "util/ycException.h"

#include <gtest/gtest.h>

namespace {

TEST(MsgBox, RecorderLogsBoxesWithCaptionAndKind)
{
    TMsgBoxRecorder recorder;
    TMsgBoxUtils::ShowInfo(QStringLiteral("Saved."));
    TMsgBoxUtils::ShowWarning(QStringLiteral("Careful."), nullptr, mbfTopmost);
    ASSERT_EQ(recorder.Boxes().size(), 2);
    EXPECT_EQ(recorder.Boxes()[0].kind, TMsgBoxKind::Info);
    EXPECT_EQ(recorder.Boxes()[0].caption, QStringLiteral("Quorvane"));
    // These are the flags of a call that names none. Flags given explicitly replace them, as the
    // warning shows with mbfTopmost alone.
    EXPECT_EQ(recorder.Boxes()[0].flags, mbfTaskModal | mbfTopmost);
    EXPECT_EQ(recorder.Boxes()[1].kind, TMsgBoxKind::Warning);
    EXPECT_EQ(recorder.Boxes()[1].flags, mbfTopmost);
    EXPECT_EQ(recorder.Texts(), (QStringList{QStringLiteral("Saved."), QStringLiteral("Careful.")}));
}

TEST(MsgBox, QuestionsTakeQueuedAnswers)
{
    TMsgBoxRecorder recorder;
    // Answers are used up in the order they were queued, one for each question.
    recorder.QueueAnswer(mbaYes);
    recorder.QueueAnswer(mbaNo);
    recorder.QueueAnswer(mbaCancel);
    EXPECT_TRUE(TMsgBoxUtils::AskYesNo(QStringLiteral("Delete?"), 2));
    EXPECT_FALSE(TMsgBoxUtils::AskYesNo(QStringLiteral("Delete?")));
    EXPECT_EQ(TMsgBoxUtils::AskYesNoCancel(QStringLiteral("Save?"), 3), mbaCancel);
    EXPECT_EQ(recorder.Boxes()[0].defaultButton, 2);
    EXPECT_EQ(recorder.Boxes()[2].kind, TMsgBoxKind::YesNoCancel);
    EXPECT_EQ(recorder.Boxes()[2].defaultButton, 3);
}

TEST(MsgBox, MisuseIsReported)
{
    {
        TMsgBoxRecorder recorder;
        // An unexpected question fails instead of guessing an answer.
        EXPECT_THROW(TMsgBoxUtils::AskYesNo(QStringLiteral("Really?")), Exception);
        // There are three buttons, so 4 is out of range. The assertion is raised although no
        // answer is queued either.
        EXPECT_THROW(TMsgBoxUtils::AskYesNoCancel(QStringLiteral("x"), 4), EAssertionFailed);
        recorder.QueueAnswer(mbaCancel); // no Cancel button on a yes/no question
        EXPECT_THROW(TMsgBoxUtils::AskYesNo(QStringLiteral("x")), EAssertionFailed);
    }
    // The recorder put back the service before it: none.
    EXPECT_EQ(TMsgBoxUtils::Service(), nullptr);
    // With no service installed, even a plain message raises and is not silently lost.
    EXPECT_THROW(TMsgBoxUtils::ShowInfo(QStringLiteral("nobody listens")), EAssertionFailed);
}

} // namespace
