/*
 * Puts itself in place of the current message-box service when constructed and puts the former one
 * back when destroyed. Nested recorders must therefore end in reverse order of creation, or a
 * pointer to a destroyed one is installed again.
 */
#include "ycMsgBoxRecorder.h"

#include "ycException.h"
#include "ycFormat.h"

TMsgBoxRecorder::TMsgBoxRecorder()
    : m_previous(TMsgBoxUtils::SetService(this))
{
}

TMsgBoxRecorder::~TMsgBoxRecorder()
{
    TMsgBoxUtils::SetService(m_previous);
}

void TMsgBoxRecorder::QueueAnswer(int answer)
{
    m_answers.enqueue(answer);
}

QStringList TMsgBoxRecorder::Texts() const
{
    QStringList texts;
    for (const TMsgBoxRequest &box : m_boxes)
        texts << box.text;
    return texts;
}

QString TMsgBoxRecorder::LastText() const
{
    return m_boxes.isEmpty() ? QString() : m_boxes.back().text;
}

void TMsgBoxRecorder::Clear()
{
    m_boxes.clear();
    m_answers.clear();
}

int TMsgBoxRecorder::Show(const TMsgBoxRequest &request)
{
    // Logged before the answer is looked up, so a question that raises is still in Boxes().
    m_boxes << request;
    if (request.kind == TMsgBoxKind::Info || request.kind == TMsgBoxKind::Warning)
        return mbaNone;
    if (m_answers.isEmpty())
        throw Exception(FormatArgs(QStringLiteral("Unexpected question: %s"), request.text));
    return m_answers.dequeue();
}
