#pragma once
// Runs a validation or save step for an editor or a grid and turns its error
// into a message for the person. The framework's own checker shows the message
// through the message-box service; the editor layer installs a checker that
// also puts the focus on the control of the offending field.

#include <QString>
#include <functional>

// An editor form as the checker sees it (its controls and their fields). The
// editor layer defines it; the framework only passes it through.
class IDataEditor;

class IDomainChecker
{
public:
    virtual ~IDomainChecker() = default;
    // Runs the step. True when it did not raise. Otherwise the error's message
    // is returned (shown first when `show` is set) and the result is False.
    // A silent refusal (EDataSetAbort) is never shown; errors that are not
    // Exception objects pass on.
    virtual bool Execute(IDataEditor *editor, const std::function<void()> &step, bool show, QString &message) = 0;
};

class TDomainChecker
{
public:
    TDomainChecker() = delete;

    static bool Check(IDataEditor *editor, const std::function<void()> &step);
    static bool CheckSilent(IDataEditor *editor, QString &message, const std::function<void()> &step);

    // Installs a checker (not owned) and returns the one before it; nullptr
    // goes back to the framework's own checker.
    static IDomainChecker *SetChecker(IDomainChecker *checker);
    static IDomainChecker &Checker();
};

// The framework's checker: the message goes to TMsgBoxUtils as information.
class TMessageDomainChecker : public IDomainChecker
{
public:
    bool Execute(IDataEditor *editor, const std::function<void()> &step, bool show, QString &message) override;
};
