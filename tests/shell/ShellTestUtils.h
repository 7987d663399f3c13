#pragma once
// A shown main window whose first showing has run, for the tests of page
// switching and settings.

#include "MainForm.h"
#include "widgets/ycPackControls.h"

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

// The desktop's tray as the test wants it, for the scope's life.
class TTrayScope
{
public:
    explicit TTrayScope(bool available) { Set(available); }
    ~TTrayScope() { TycTrayIcon::SetAvailability({}); }
    TTrayScope(const TTrayScope &) = delete;
    TTrayScope &operator=(const TTrayScope &) = delete;
    void Set(bool available)
    {
        m_available = available;
        TycTrayIcon::SetAvailability([this]() { return m_available; });
    }

private:
    bool m_available = false;
};
