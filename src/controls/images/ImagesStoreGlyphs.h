#pragma once
// The drawings behind the small image list's fixed indexes, each on a 24 x 24
// grid that the caller scales to the size it needs.

class QPainter;

using TImageDrawer = void (*)(QPainter &);

// nullptr for an index without a picture.
TImageDrawer ImageDrawerAt(int index);
