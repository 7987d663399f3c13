/*
 * Packs each telling or asking call into one TMsgBoxRequest, captioned with the product name, and
 * hands it to the installed service, whose answer comes back as the result. All callers share that
 * one service pointer, which starts as null, so SetService must run before the first box. The
 * pointer is swapped and read without a lock.
 */
#include "ycMsgBox.h"

#include "ycException.h"
#include "ycVersionInfo.h"

#include <utility>

namespace {

IMsgBoxService *g_service = nullptr;

} // namespace

IMsgBoxService *TMsgBoxUtils::SetService(IMsgBoxService *service)
{
    return std::exchange(g_service, service);
}

IMsgBoxService *TMsgBoxUtils::Service()
{
    return g_service;
}

int TMsgBoxUtils::Show(TMsgBoxKind kind, const QString &text, int defaultButton, QObject *owner,
                       TMsgBoxFlags flags)
{
    // The upper bound fits the three buttons of YesNoCancel; information and warning boxes pass 0.
    YC_ASSERT(defaultButton >= 0 && defaultButton <= 3);
    YC_ASSERT(g_service != nullptr);
    TMsgBoxRequest request;
    request.kind = kind;
    request.caption = TycVersionInfo::GetProductName();
    request.text = text;
    request.defaultButton = defaultButton;
    request.owner = owner;
    request.flags = flags;
    return g_service->Show(request);
}

void TMsgBoxUtils::ShowInfo(const QString &text, QObject *owner, TMsgBoxFlags flags)
{
    Show(TMsgBoxKind::Info, text, 0, owner, flags);
}

void TMsgBoxUtils::ShowWarning(const QString &text, QObject *owner, TMsgBoxFlags flags)
{
    Show(TMsgBoxKind::Warning, text, 0, owner, flags);
}

bool TMsgBoxUtils::AskYesNo(const QString &text, int defaultButton, QObject *owner, TMsgBoxFlags flags)
{
    const int answer = Show(TMsgBoxKind::YesNo, text, defaultButton, owner, flags);
    // mbaNone is no answer to a question, so a service must turn a dismissed box into one of the
    // real answers.
    YC_ASSERT(answer == mbaYes || answer == mbaNo);
    return answer == mbaYes;
}

int TMsgBoxUtils::AskYesNoCancel(const QString &text, int defaultButton, QObject *owner, TMsgBoxFlags flags)
{
    const int answer = Show(TMsgBoxKind::YesNoCancel, text, defaultButton, owner, flags);
    YC_ASSERT(answer == mbaYes || answer == mbaNo || answer == mbaCancel);
    return answer;
}
