/*
 * Checks that a group of controls can be silenced while code sets their values, with one counter
 * that the bound handlers share. The fixture binds the handlers first and then registers the same
 * control and event names with the manager. Each test changes the controls and compares the
 * counter, which moves again only after as many enables as disables.
 */
#include "ycEventManager.h"
#include "util/ycException.h"
#include "ycUIUtils.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace {

class EventManager : public ::testing::Test
{
protected:
    void SetUp() override
    {
        radio.setAutoExclusive(false); // alone, it could never be unchecked again
        TUIUtils::BindEvent(&name, QStringLiteral("OnChange"), &QLineEdit::textChanged, [this]() { ++changes; });
        TUIUtils::BindEvent(&check, QStringLiteral("OnClick"), &QCheckBox::toggled, [this]() { ++changes; });
        TUIUtils::BindEvent(&radio, QStringLiteral("OnClick"), &QRadioButton::toggled, [this]() { ++changes; });
        manager.AddEvent(&name, QStringLiteral("OnChange"));
        manager.AddEvent(&check, QStringLiteral("OnClick"));
        manager.SetRadioButtons({&radio, &plainRadio}); // plainRadio has no handler
    }
    void SetValuesInCode()
    {
        // Appending gives a new text on every call; setting the same text again would not emit
        // textChanged.
        name.setText(name.text() + QLatin1Char('x'));
        check.toggle();
        radio.toggle();
    }
    QLineEdit name;
    QCheckBox check;
    QRadioButton radio;
    QRadioButton plainRadio;
    TOnChangedEventManager manager;
    int changes = 0;
};

TEST_F(EventManager, NestedDisableNeedsAsManyEnables)
{
    manager.DisableEvents();
    manager.DisableEvents();
    EXPECT_TRUE(manager.IsDisabled());
    SetValuesInCode();
    manager.EnableEvents();
    SetValuesInCode();
    EXPECT_EQ(changes, 0);
    manager.EnableEvents();
    EXPECT_FALSE(manager.IsDisabled());
    SetValuesInCode();
    // One pass changes three controls, so 3 means the two silenced passes added nothing.
    EXPECT_EQ(changes, 3);
}

TEST_F(EventManager, MisuseAsserts)
{
    EXPECT_THROW(manager.EnableEvents(), EAssertionFailed);
    manager.DisableEvents();
    QLineEdit other;
    EXPECT_THROW(manager.AddEvent(&other, QStringLiteral("OnChange")), EAssertionFailed);
    manager.EnableEvents();

    // An event the control does not have: nothing stays switched off.
    manager.AddEvent(&other, QStringLiteral("OnChange"));
    // AddEvent took the unbound pair without complaint; it is DisableEvents that looks the event
    // up and throws.
    EXPECT_THROW(manager.DisableEvents(), EAssertionFailed);
    EXPECT_FALSE(manager.IsDisabled());
    EXPECT_EQ(TEventProperties::DisabledCount(), 0);
    SetValuesInCode();
    EXPECT_EQ(changes, 3);
}

} // namespace
