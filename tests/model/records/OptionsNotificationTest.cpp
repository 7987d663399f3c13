/*
 * Checks who is called by an options broadcast, in which order and with which kinds. Listeners
 * append a prefix and the numeric kinds to one shared list, so a single list comparison proves
 * both order and payload. The manager is a process-wide instance, so it is freed after each test
 * to keep registrations out of the next one.
 */
#include "OptionsTestSupport.h"
#include "util/ycException.h"
#include "ycOptionsNotification.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

// Holds a reference to the caller's list, so that list must outlive the recorder.
class Recorder : public IOptionsChangeListener
{
public:
    Recorder(QStringList &log, QString name) : m_log(log), m_name(std::move(name)) {}
    void OptionsChanged(TOptionsChangeKinds kinds) override { m_log << m_name + QString::number(kinds); }

private:
    QStringList &m_log;
    QString m_name;
};

class OptionsNotification : public ::testing::Test
{
protected:
    void TearDown() override { TOptionsNotificationMgr::FreeInstance(); }
    TOptionsNotificationMgr &Mgr() { return TOptionsNotificationMgr::Instance(); }
    TOptionsChangeEvent Logger(const QString &name)
    {
        return [this, name](TOptionsChangeKinds kinds) { log << name + QString::number(kinds); };
    }
    QStringList log;
    // Their addresses serve as the keys for AddListener and RemoveListener; the values are not
    // read.
    int a = 0, b = 0; // owners
};

TEST_F(OptionsNotification, InterfacesHearFirstThenMethodsEachOnce)
{
    Recorder calendar(log, QStringLiteral("calendar:"));
    Mgr().AddListener(&a, Logger(QStringLiteral("a:")));
    Mgr().AddIntfListener(&calendar);
    Mgr().AddListener(&b, Logger(QStringLiteral("b:")));

    // The combined kinds print as 132. The interface listener comes first although it was
    // registered between a and b.
    Mgr().Notify(ockCalendar | ockFonts);
    EXPECT_EQ(log, (QStringList{QStringLiteral("calendar:132"), QStringLiteral("a:132"), QStringLiteral("b:132")}));

    log.clear();
    Mgr().Notify(0);
    EXPECT_TRUE(log.isEmpty());

    Mgr().RemoveListener(&a);
    Mgr().RemoveIntfListener(&calendar);
    Mgr().Notify(ockGeneral);
    EXPECT_EQ(log, QStringList{QStringLiteral("b:1")});
}

TEST_F(OptionsNotification, RegisteringTwiceOrRemovingAStrangerIsAnError)
{
    Recorder calendar(log, QStringLiteral("c"));
    Mgr().AddListener(&a, Logger(QStringLiteral("a")));
    EXPECT_THROW(Mgr().AddListener(&a, Logger(QStringLiteral("again"))), EAssertionFailed);
    EXPECT_THROW(Mgr().RemoveListener(&b), EAssertionFailed);
    Mgr().AddIntfListener(&calendar);
    EXPECT_THROW(Mgr().AddIntfListener(&calendar), EAssertionFailed);
    Mgr().RemoveIntfListener(&calendar);
    EXPECT_THROW(Mgr().RemoveIntfListener(&calendar), EAssertionFailed);
}

// A page that closes while the news goes round must not be called after it left.
TEST_F(OptionsNotification, AListenerRemovedDuringTheBroadcastIsNotCalled)
{
    // a is registered before b, so b is still waiting for its call when this callback removes it.
    Mgr().AddListener(&a, [this](TOptionsChangeKinds) {
        log << QStringLiteral("a");
        Mgr().RemoveListener(&b);
    });
    Mgr().AddListener(&b, Logger(QStringLiteral("b")));
    Mgr().Notify(ockContact);
    EXPECT_EQ(log, QStringList{QStringLiteral("a")});
}

} // namespace
