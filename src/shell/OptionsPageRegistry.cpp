/*
 * Holds one page factory for each place of the options tree in a single array shared by the whole
 * process. Register, Factory and IsRegistered all reach it through Pages(), which sets the General
 * and Fonts factories on first use.
 */
#include "OptionsPageRegistry.h"

#include "FontOptionsFrame.h"
#include "GeneralOptionsFrame.h"
#include "util/ycException.h"

#include <array>
#include <utility>

namespace {

std::array<TOptionsPageFactory, TOptionsPageRegistry::PageCount> &Pages()
{
    // Built on the first call, so the built-in pages are in place before a Register can replace
    // them, whatever the start-up order.
    static std::array<TOptionsPageFactory, TOptionsPageRegistry::PageCount> pages = [] {
        std::array<TOptionsPageFactory, TOptionsPageRegistry::PageCount> builtIn;
        builtIn[opiGeneral] = TOptionsPageRegistry::FactoryOf<TGeneralOptionsFrame>();
        builtIn[opiFonts] = TOptionsPageRegistry::FactoryOf<TFontOptionsFrame>();
        return builtIn;
    }();
    return pages;
}

void CheckIndex(int index)
{
    YC_ASSERT(index >= 0 && index < TOptionsPageRegistry::PageCount);
}

} // namespace

TOptionsPageFactory TOptionsPageRegistry::Register(int index, TOptionsPageFactory factory)
{
    CheckIndex(index);
    return std::exchange(Pages()[index], std::move(factory));
}

TOptionsPageFactory TOptionsPageRegistry::Factory(int index)
{
    CheckIndex(index);
    return Pages()[index];
}

bool TOptionsPageRegistry::IsRegistered(int index)
{
    // The range is tested first: -1 or 7 answers false here, while Register and Factory assert.
    return index >= 0 && index < PageCount && Pages()[index] != nullptr;
}
