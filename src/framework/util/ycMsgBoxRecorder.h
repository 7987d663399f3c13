#pragma once
// The message-box service of tests: installed for its lifetime, it logs every
// box and answers questions from a queue the test fills. A question with no
// answer queued raises, so an unexpected question fails the test.

#include "ycMsgBox.h"

#include <QList>
#include <QQueue>

class TMsgBoxRecorder : public IMsgBoxService
{
public:
    TMsgBoxRecorder();
    ~TMsgBoxRecorder() override;
    TMsgBoxRecorder(const TMsgBoxRecorder &) = delete;
    TMsgBoxRecorder &operator=(const TMsgBoxRecorder &) = delete;

    // The answer of the next question (mbaYes, mbaNo or mbaCancel).
    void QueueAnswer(int answer);
    const QList<TMsgBoxRequest> &Boxes() const { return m_boxes; }
    QStringList Texts() const;
    // The text of the last box; empty when none was shown.
    QString LastText() const;
    int PendingAnswers() const { return int(m_answers.size()); }
    void Clear();

    int Show(const TMsgBoxRequest &request) override;

private:
    IMsgBoxService *m_previous;
    QList<TMsgBoxRequest> m_boxes;
    QQueue<int> m_answers;
};
