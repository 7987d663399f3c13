#pragma once
// A plain container for the controls of a record editor: no border, no caption.

#include <QWidget>

class TycCtrlPanel : public QWidget
{
    Q_OBJECT

public:
    explicit TycCtrlPanel(QWidget *parent = nullptr);
};
