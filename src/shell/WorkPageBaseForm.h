#pragma once
// The common base of every work page: a borderless page that fills the main
// window's client panel under a caption bar. Pages answer the main window's
// Edit menu and its may-leave question through the virtual operations.

#include "WorkPage.h"

#include <QWidget>

class QLabel;
class TYcPanel;

class TWorkPageBaseForm : public QWidget
{
    Q_OBJECT

public:
    explicit TWorkPageBaseForm(QWidget *parent = nullptr);

    // Shown on the caption bar with one leading blank.
    void SetCaption(const QString &caption);
    QString Caption() const { return m_caption; }
    int GetCaptionTextWidth() const;
    TYcPanel *CaptionPanel() const { return m_pnlCaption; }
    // Where a page puts its own controls, below the caption bar.
    QWidget *ClientArea() const { return m_client; }

    // The page's own edit state when no text editor has the caret.
    virtual void GetPageEditState(bool &canCut, bool &canCopy, bool &canPaste, bool &canDelete,
                                  bool &canSelectAll);
    virtual void Cut() {}
    virtual void Copy() {}
    virtual void Paste() {}
    virtual void Delete() {}
    virtual void SelectAll() {}
    // Whether the page may be left now; reason is shown to the user when not.
    virtual bool CanLeave(QString &reason);
    // Posts pending edits before the page is left.
    virtual void SaveState() {}
    virtual bool IsInfoPage() const { return false; }
    virtual bool IsContactPage() const { return false; }
    virtual bool IsCalendarPage() const { return false; }
    virtual void Find() {}
    virtual void Refresh() {}

    // Edit-menu routing on the current page: a focused text editor first,
    // else the page's own commands. All false while the main window is not
    // the active window.
    static void GetEditCommandState(TWorkPageBaseForm *page, bool &canCut, bool &canCopy, bool &canPaste,
                                    bool &canDelete, bool &canSelectAll);
    static void ExecuteCut(TWorkPageBaseForm *page);
    static void ExecuteCopy(TWorkPageBaseForm *page);
    static void ExecutePaste(TWorkPageBaseForm *page);
    static void ExecuteDelete(TWorkPageBaseForm *page);
    static void ExecuteSelectAll(TWorkPageBaseForm *page);

private:
    QString m_caption;
    TYcPanel *m_pnlCaption = nullptr;
    QWidget *m_client = nullptr;
};

// The empty page, shown while no other page is current.
class TNullWorkPageForm : public TWorkPageBaseForm
{
    Q_OBJECT

public:
    using TWorkPageBaseForm::TWorkPageBaseForm;
    // The one empty page; created on first use when autoCreate is set.
    static TNullWorkPageForm *Instance(bool autoCreate = true);
};

// A page whose real content is still to come: the page's caption as a title
// and a line saying what will be shown here.
class TPendingWorkPageForm : public TWorkPageBaseForm
{
    Q_OBJECT

public:
    explicit TPendingWorkPageForm(QWidget *parent = nullptr);

    void SetMessage(const QString &title, const QString &text);
    void SetPicture(const QPixmap &pixmap);
    QString Title() const;
    QString Text() const;

private:
    QLabel *m_title = nullptr;
    QLabel *m_text = nullptr;
    QLabel *m_picture = nullptr;
};
