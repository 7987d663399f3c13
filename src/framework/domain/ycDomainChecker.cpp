/*
 * Sends each validation or save step through the installed checker, or a built-in one when none is
 * set, and reduces its outcome to a bool and a message.
 */
#include "ycDomainChecker.h"

#include "db/ycDataSet.h"
#include "util/ycException.h"
#include "util/ycMsgBox.h"

namespace {
IDomainChecker *g_checker = nullptr;
} // namespace

bool TDomainChecker::Check(IDataEditor *editor, const std::function<void()> &step)
{
    QString message;
    return Checker().Execute(editor, step, true, message);
}

bool TDomainChecker::CheckSilent(IDataEditor *editor, QString &message, const std::function<void()> &step)
{
    return Checker().Execute(editor, step, false, message);
}

IDomainChecker *TDomainChecker::SetChecker(IDomainChecker *checker)
{
    // The caller keeps the returned pointer to reinstall it later; nothing is deleted here.
    IDomainChecker *previous = g_checker;
    g_checker = checker;
    return previous;
}

IDomainChecker &TDomainChecker::Checker()
{
    static TMessageDomainChecker fallback;
    return g_checker ? *g_checker : fallback;
}

bool TMessageDomainChecker::Execute(IDataEditor *editor, const std::function<void()> &step, bool show,
                                    QString &message)
{
    Q_UNUSED(editor);
    // Clears text left from an earlier run, so success returns an empty message.
    message.clear();
    // EDataSetAbort is caught first, so its message is returned but not shown even with show set.
    try {
        step();
        return true;
    } catch (const EDataSetAbort &e) {
        // Whoever aborted has already told the person why.
        message = e.Message();
    } catch (const Exception &e) {
        message = e.Message();
        if (show)
            TMsgBoxUtils::ShowInfo(message);
    }
    return false;
}
