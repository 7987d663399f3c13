#pragma once
// A call packaged to run between two steps (the wait cursor on and off, a
// checked save). The argument shapes of the original method pointers all
// collapse into one callable here: arguments are bound when it is set.

#include <functional>
#include <utility>

struct TCallProcInfo
{
    std::function<void()> proc;
};

class TProcCaller
{
public:
    TProcCaller() = delete;

    static void SetProc(TCallProcInfo &info, std::function<void()> method)
    {
        info.proc = std::move(method);
    }
    template <typename Arg, typename Method>
    static void SetArgProc(Arg argument, TCallProcInfo &info, Method method)
    {
        info.proc = [argument, method = std::move(method)]() { std::invoke(method, argument); };
    }
    // The object is bound as the method's argument; the call fails to compile
    // for an object of the wrong class.
    template <typename Object, typename Method>
    static void SetDomainObjectProc(Object *object, TCallProcInfo &info, Method method)
    {
        SetArgProc(object, info, std::move(method));
    }
    static void Clear(TCallProcInfo &info) { info.proc = nullptr; }
    // Calling an empty info is an assertion failure.
    static void Call(const TCallProcInfo &info);
};
