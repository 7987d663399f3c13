#pragma once
// A page of the options dialog. The dialog builds each page once, has it
// load its values, asks it before leaving it whether its input is valid, and
// on OK or Apply has it save and report which kinds of options it changed.

#include "images/ImagesStore.h"
#include "ycOptionsNotification.h"

#include <QFrame>
#include <functional>

class TOptionsBaseFrame;

// Makes the page the visible one of the dialog.
using TShowOptionsPage = std::function<void(TOptionsBaseFrame *page)>;

class TOptionsBaseFrame : public QFrame
{
    Q_OBJECT

public:
    explicit TOptionsBaseFrame(QWidget *parent = nullptr);

    // The page's name in the tree and the title bar.
    virtual QString GetTitle() const = 0;
    virtual int GetImageIndex() const { return TImagesStore::OptionsPageImageIndex(); }
    // False refuses leaving the page. A refusing page first calls showPage
    // with itself, tells the user what is wrong and focuses the control.
    virtual bool CheckBeforeLeave(const TShowOptionsPage &showPage) { return true; }
    // Copies the current option values into the controls; called once.
    virtual void LoadOptions() = 0;
    // Writes the values back; the kinds of options that changed, 0 for
    // none. Raises Exception when a value cannot be stored.
    virtual TOptionsChangeKinds SaveOptions() = 0;
};
