#include "MainFormSettings.h"

#include "ycOptions.h"

namespace {

const QString MainFormClassName = QStringLiteral("TMainForm");

} // namespace

QRect IMainFormSettings::FirstStartBounds(const QRect &availableScreen)
{
    QRect bounds(0, 0, availableScreen.width() * 2 / 3, availableScreen.height() * 2 / 3);
    bounds.moveCenter(availableScreen.center());
    return bounds;
}

TOptionsMainFormSettings::TOptionsMainFormSettings(TOptions &options)
    : m_options(options)
{
}

int TOptionsMainFormSettings::NavBarWidth() const
{
    return m_options.GetNavBarWidth();
}

void TOptionsMainFormSettings::SetNavBarWidth(int width)
{
    m_options.SetNavBarWidth(width);
}

int TOptionsMainFormSettings::NavBarSplitterPosition() const
{
    return m_options.GetNavBarSplitterPosition();
}

void TOptionsMainFormSettings::SetNavBarSplitterPosition(int position)
{
    m_options.SetNavBarSplitterPosition(position);
}

bool TOptionsMainFormSettings::ShowToolbar() const
{
    return m_options.GetShowToolbar();
}

void TOptionsMainFormSettings::SetShowToolbar(bool show)
{
    m_options.SetShowToolbar(show);
}

bool TOptionsMainFormSettings::ShowStatusBar() const
{
    return m_options.GetShowStatusBar();
}

void TOptionsMainFormSettings::SetShowStatusBar(bool show)
{
    m_options.SetShowStatusBar(show);
}

std::optional<TFormBounds> TOptionsMainFormSettings::FormBounds() const
{
    return m_options.ReadFormBounds(MainFormClassName);
}

void TOptionsMainFormSettings::SetFormBounds(const TFormBounds &bounds)
{
    m_options.WriteFormBounds(MainFormClassName, bounds);
}
