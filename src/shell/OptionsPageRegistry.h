#pragma once
// The pages of the options dialog by their place in its tree, 0 to 6:
// General (0) and Fonts (6) come with the shell; the contact (1), calendar
// (2), event (3), task (4) and desktop-note (5) pages are registered at
// start-up by the libraries that own them. A place without a page has no
// node in the tree.

#include <functional>

class QWidget;
class TOptionsBaseFrame;

using TOptionsPageFactory = std::function<TOptionsBaseFrame *(QWidget *parent)>;

enum TOptionsPageIndex {
    opiGeneral = 0,
    opiContact = 1,
    opiCalendar = 2,
    opiEvent = 3,
    opiTask = 4,
    opiStickyNote = 5,
    opiFonts = 6,
};

class TOptionsPageRegistry
{
public:
    TOptionsPageRegistry() = delete;

    static constexpr int PageCount = 7;

    // Puts the page at that place and returns the factory it replaces
    // (empty when there was none); an index outside 0 .. 6 asserts. An empty
    // factory clears the place.
    static TOptionsPageFactory Register(int index, TOptionsPageFactory factory);
    static TOptionsPageFactory Factory(int index);
    static bool IsRegistered(int index);

    template <typename Page>
    static TOptionsPageFactory FactoryOf()
    {
        return [](QWidget *parent) -> TOptionsBaseFrame * { return new Page(parent); };
    }
};
