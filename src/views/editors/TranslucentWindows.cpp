/*
 * Answers from a replaceable function when one is set, otherwise from the platform's name.
 */
#include "TranslucentWindows.h"

#include <QGuiApplication>

namespace {

// Built at first use, so it does not depend on the initialization order of other statics.
std::function<bool()> &Provider()
{
    static std::function<bool()> provider;
    return provider;
}

bool PlatformAnswer()
{
    const QString platform = QGuiApplication::platformName();
    // The prefix also takes in names such as "wayland-egl".
    return platform == QLatin1String("xcb") || platform.startsWith(QLatin1String("wayland"));
}

} // namespace

bool TTranslucentWindows::Available()
{
    return Provider() ? Provider()() : PlatformAnswer();
}

void TTranslucentWindows::SetProvider(std::function<bool()> provider)
{
    Provider() = std::move(provider);
}
