#pragma once
// The details pane below a record view's grid. Every record type registers
// the frame class of its details pane.

#include <QWidget>
#include <functional>

class TInfoClass;
class TInfoObject;

class TInfoDetailsFrame : public QWidget
{
    Q_OBJECT

public:
    using TFactory = std::function<TInfoDetailsFrame *(QWidget *parent)>;

    explicit TInfoDetailsFrame(QWidget *parent = nullptr) : QWidget(parent) {}
    // The record whose fields are shown; nullptr shows none.
    virtual void SetInfo(TInfoObject *record) = 0;
    // The shown record's values changed or the cursor moved on.
    virtual void RefreshInfo() {}

    static void RegisterDetailsFrame(const TInfoClass &infoClass, TFactory factory);
    static void UnregisterDetailsFrame(const TInfoClass &infoClass);
    // An empty factory when the class registered none.
    static TFactory DetailsFrameClassOf(const TInfoClass &infoClass);
};
