#pragma once
// The program's three image lists, filled once from the images store: the
// small list (16 x 16: menus, toolbars, trees, option pages) and the
// navigation bar's large (24 x 24) and small (16 x 16) lists. All three are
// indexed alike, so a picture has one index at every size.

#include "databound/ycDBColorImageComboBox.h"

#include <QObject>

class TImagesForm : public QObject
{
    Q_OBJECT

public:
    // Made on first use (the start-up makes it early) as a child of the
    // application object, so it goes with the application.
    static TImagesForm *Instance();

    const TycImageList &ilSmallMain() const { return m_smallMain; }
    const TycImageList &ilNavBarImages() const { return m_navBarImages; }
    const TycImageList &ilNavBarSmallImages() const { return m_navBarSmallImages; }

private:
    explicit TImagesForm(QObject *parent);
    static void Fill(TycImageList &list);

    TycImageList m_smallMain{QSize(16, 16)};
    TycImageList m_navBarImages{QSize(24, 24)};
    TycImageList m_navBarSmallImages{QSize(16, 16)};
};
