#pragma once
// Lookups in the navigation bar.

#include <QString>
#include <QWidget>

class TTMSUtils
{
public:
    TTMSUtils() = delete;

    // The bar's panel whose object name equals name, ignoring case, or nullptr.
    // TPanel is the bar's panel class, so that no other control of that name
    // inside a panel can be found instead.
    template <class TPanel = QWidget>
    static TPanel *FindNavBarPanel(const QWidget *navBar, const QString &name)
    {
        if (!navBar)
            return nullptr;
        for (TPanel *panel : navBar->findChildren<TPanel *>()) {
            if (panel->objectName().compare(name, Qt::CaseInsensitive) == 0)
                return panel;
        }
        return nullptr;
    }
};
