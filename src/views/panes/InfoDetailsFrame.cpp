/*
 * Keeps one table for the whole program that maps a record class's name to the factory of its
 * details frame.
 */
#include "InfoDetailsFrame.h"

#include "ycInfoClass.h"

#include <QHash>

namespace {

QHash<QString, TInfoDetailsFrame::TFactory> &DetailsFrameClassMap()
{
    // Created at first use, so it is ready even for registrations made during static
    // initialization.
    static QHash<QString, TInfoDetailsFrame::TFactory> map;
    return map;
}

} // namespace

void TInfoDetailsFrame::RegisterDetailsFrame(const TInfoClass &infoClass, TFactory factory)
{
    // A second registration under the same class name replaces the first.
    DetailsFrameClassMap().insert(infoClass.ClassName(), std::move(factory));
}

void TInfoDetailsFrame::UnregisterDetailsFrame(const TInfoClass &infoClass)
{
    DetailsFrameClassMap().remove(infoClass.ClassName());
}

TInfoDetailsFrame::TFactory TInfoDetailsFrame::DetailsFrameClassOf(const TInfoClass &infoClass)
{
    return DetailsFrameClassMap().value(infoClass.ClassName());
}
