/*
 * Checks that events can be switched off and on by owner and name, and that a procedure can be
 * stored with its argument and called later. Event properties are found under their owner's
 * address, so an entry must vanish together with its owner. Disabling works as a stack.
 */
#include "util/ycEventProperties.h"
#include "util/ycException.h"
#include "util/ycProcCaller.h"

#include <gtest/gtest.h>

namespace {

struct DataSetLike
{
    TEventProperty<> afterScroll{this, QStringLiteral("AfterScroll")};
    TEventProperty<int> onChange{this, QStringLiteral("OnChange")};
};

TEST(EventProperties, DisableNestsAndRestoresInReverse)
{
    DataSetLike ds;
    int scrolls = 0, changes = 0;
    ds.afterScroll.Set([&]() { ++scrolls; });
    ds.onChange.Set([&](int n) { changes += n; });

    // The name differs in case from the registered one and must still be found.
    TEventProperties::DisableEvent(&ds, QStringLiteral("afterscroll"), true);
    TEventProperties::DisableEvent(&ds, QStringLiteral("OnChange"), true);
    ds.afterScroll();
    ds.onChange(5);
    EXPECT_EQ(scrolls + changes, 0);
    // Switching on out of order is a programming error.
    EXPECT_THROW(TEventProperties::DisableEvent(&ds, QStringLiteral("AfterScroll"), false), EAssertionFailed);
    // OnChange was switched off last, so it comes back first; the refused call above changed
    // nothing.
    TEventProperties::DisableEvent(&ds, QStringLiteral("OnChange"), false);
    TEventProperties::DisableEvent(&ds, QStringLiteral("AfterScroll"), false);
    ds.afterScroll();
    ds.onChange(5);
    EXPECT_EQ(scrolls, 1);
    EXPECT_EQ(changes, 5);
    EXPECT_EQ(TEventProperties::DisabledCount(), 0);
}

TEST(EventProperties, UnknownEventOrDestroyedOwnerAsserts)
{
    const void *gone = nullptr;
    {
        DataSetLike ds;
        gone = &ds;
        EXPECT_THROW(TEventProperties::DisableEvent(&ds, QStringLiteral("OnClick"), true), EAssertionFailed);
    }
    // The address is only a key here and is never followed.
    EXPECT_FALSE(TEventProperties::HasEvent(gone, QStringLiteral("AfterScroll")));

    auto *object = new QObject;
    std::function<void()> handler = []() {};
    TEventProperties::Register(object, QStringLiteral("OnClick"), TEventProperties::MakeAccessor(handler));
    EXPECT_TRUE(TEventProperties::HasEvent(object, QStringLiteral("onclick")));
    const void *key = object;
    // Deleting the QObject must drop its entry without an explicit call.
    delete object;
    EXPECT_FALSE(TEventProperties::HasEvent(key, QStringLiteral("OnClick")));
}

TEST(ProcCaller, CallsTheBoundShape)
{
    TCallProcInfo info;
    EXPECT_THROW(TProcCaller::Call(info), EAssertionFailed);
    int seen = 0;
    TProcCaller::SetArgProc(42, info, [&](int n) { seen = n; });
    TProcCaller::Call(info);
    // The argument was bound in SetArgProc; Call passes none itself.
    EXPECT_EQ(seen, 42);
    TProcCaller::Clear(info);
    EXPECT_THROW(TProcCaller::Call(info), EAssertionFailed);
}

} // namespace
