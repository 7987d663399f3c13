#pragma once
// A shown main window whose first showing has run, for the tests of page
// switching and settings.

#include "MainForm.h"

#include <QTest>
#include <gtest/gtest.h>
#include <memory>

inline std::unique_ptr<TMainForm> ShowMainForm(IMainFormSettings *settings = nullptr)
{
    auto form = std::make_unique<TMainForm>(settings);
    form->show();
    EXPECT_TRUE(QTest::qWaitFor([&form]() { return !form->FirstShowPending(); }));
    return form;
}

// The deferred deletion of a freed page runs.
inline void ProcessDeferredDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}
