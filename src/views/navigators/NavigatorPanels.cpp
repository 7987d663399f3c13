/*
 * Builds the styled caption bars and white panels that navigators are assembled from, each owned
 * by the parent passed in.
 */
#include "NavigatorPanels.h"

#include "widgets/YcPanel.h"

#include <QFont>
#include <QPalette>
#include <QVBoxLayout>

namespace NavigatorPanels {

TYcPanel *CaptionBar(QWidget *parent, const QString &name, int height)
{
    auto *bar = new TYcPanel(parent);
    bar->setObjectName(name);
    bar->SetBorderOuter(pbNone);
    bar->SetAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    bar->SetOffice2003CaptionStyle(true);
    bar->setFixedHeight(height);
    // Starting from the bar's own font changes the weight and keeps family and size; the palette
    // below is handled the same way.
    QFont font = bar->font();
    font.setBold(true);
    bar->setFont(font);
    QPalette palette = bar->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    bar->setPalette(palette);
    return bar;
}

QWidget *WhitePanel(QWidget *parent, const QString &name, QWidget *content)
{
    auto *panel = new QWidget(parent);
    panel->setObjectName(name);
    panel->setAutoFillBackground(true);
    panel->setBackgroundRole(QPalette::Base);
    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(4, 4, 4, 4);
    // From here the panel owns the content and deletes it along with itself.
    content->setParent(panel);
    layout->addWidget(content);
    return panel;
}

} // namespace NavigatorPanels
