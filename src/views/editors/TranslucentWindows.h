#pragma once
// Whether the windowing system shows windows partly transparent. Without a
// compositor a window's opacity is ignored, so the controls that set it are
// hidden; tests answer the question both ways.

#include <functional>

class TTranslucentWindows
{
public:
    TTranslucentWindows() = delete;

    static bool Available();
    // An empty function restores the platform's answer.
    static void SetProvider(std::function<bool()> provider);
};
