#include "ycDBUtils.h"

bool TDBUtils::SameBlobFields(const TField &a, const TField &b)
{
    if (a.IsNull() || b.IsNull())
        return a.IsNull() == b.IsNull();
    return a.AsBytes() == b.AsBytes();
}

bool TDBUtils::GotoBookmark(TDataSet &dataSet, const TBookmark &bookmark)
{
    if (bookmark.isEmpty() || !dataSet.BookmarkValid(bookmark))
        return false;
    try {
        dataSet.GotoBookmark(bookmark);
    } catch (const Exception &) {
        // Going back is a courtesy: a before-scroll refusal or a failed post of
        // the row being left must not break the caller's own operation.
        return false;
    }
    return true;
}
