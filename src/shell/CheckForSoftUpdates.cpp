/*
 * Carries out one update check: download the text, parse it into a shared information object, then
 * show the prompt or an information box. Errors rise as exceptions to Check, which alone turns
 * them into a message.
 */
#include "CheckForSoftUpdates.h"

#include "HasNewSoftVersionPromptForm.h"
#include "util/ycInternetUtils.h"
#include "util/ycMsgBox.h"
#include "ycUIUtils.h"

ECannotGetLatestSoftVerInfoException::ECannotGetLatestSoftVerInfoException()
    : Exception(DefaultMessage())
{
}

QString ECannotGetLatestSoftVerInfoException::DefaultMessage()
{
    return QStringLiteral("Internet access to the latest version of software failure. You may not connect to the "
                          "Internet or the network servers temporarily unable to visit.");
}

ILatestSoftVerInfoPtr TCheckForSoftUpdates::FetchLatestVersionInfo(const QString &url)
{
    // Filled by the lambda through its reference capture; an exception inside skips the return, so
    // the caller gets no half-made result.
    ILatestSoftVerInfoPtr info;
    TUIUtils::RunWithWaitCursor(false, [&]() {
        QString text;
        try {
            text = TInternetUtils::GetURLContent(url, MaxFileSize);
        } catch (const EGetURLException &) {
            throw ECannotGetLatestSoftVerInfoException();
        }
        // Parsed outside the try block, so an error from the parser keeps its own type and message
        // instead of becoming a download failure.
        info = std::make_shared<TLatestSoftVerInfo>(text);
    });
    return info;
}

void TCheckForSoftUpdates::Check(const QString &url)
{
    ILatestSoftVerInfoPtr info;
    try {
        info = FetchLatestVersionInfo(url);
    } catch (const Exception &e) {
        TMsgBoxUtils::ShowInfo(e.Message());
        return;
    }
    if (info->IsNewerVersion())
        THasNewSoftVersionPromptForm::ShowPrompt(info, nullptr);
    else
        TMsgBoxUtils::ShowInfo(LatestVersionText());
}

void TCheckForSoftUpdates::CheckOrShowPrompt(const QString &url)
{
    // ShowExisting both looks for the window and shows it; false means there was none to show.
    if (THasNewSoftVersionPromptForm::ShowExisting())
        return;
    Check(url);
}
