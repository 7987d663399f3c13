#pragma once
// The pieces every record navigator is built of: the dark caption bar above
// a tree and the white panel the tree sits in.

#include <QString>

class QWidget;
class TYcPanel;

namespace NavigatorPanels {

// A caption bar in the colour scheme's caption style, white bold text.
TYcPanel *CaptionBar(QWidget *parent, const QString &name, int height);
// A white panel with a small margin around `content`, which it adopts.
QWidget *WhitePanel(QWidget *parent, const QString &name, QWidget *content);

} // namespace NavigatorPanels
