#pragma once
// Tools > Options: the registered option pages, one at a time, chosen in a
// tree. OK and Apply check every page, save them all and tell the rest of
// the program once which kinds of options changed.

#include "OptionsPageRegistry.h"
#include "ycBaseForm.h"
#include "ycOptionsNotification.h"
#include "ycWorkPageKind.h"

#include <array>
#include <memory>

class QTreeWidgetItem;
class TOptionsBaseFrame;

namespace Ui {
class OptionsForm;
}

class TOptionsForm : public TycBaseForm
{
    Q_OBJECT

public:
    // The page at initialPageIndex is shown first; when that page is not
    // registered, the first page of the tree.
    explicit TOptionsForm(int initialPageIndex, QWidget *owner = nullptr);
    ~TOptionsForm() override;

    // Modal, owned by the owner's window, else the main window; true when
    // closed with OK.
    static bool Execute(int initialPageIndex, QWidget *owner = nullptr);
    static bool ExecuteForWorkPage(TWorkPageKind kind, int infoTypeID, QWidget *owner = nullptr);
    // The page that belongs to the work page: the Calendar page for Today
    // and Calendar, else by the record type (contact, event, task, desktop
    // note), General for any other.
    static int PageIndexForWorkPage(TWorkPageKind kind, int infoTypeID);
    static int PageIndexForInfoClass(TWorkPageKind kind, const QString &infoClassName);

    // Shows the page and hides the others.
    void ShowPage(TOptionsBaseFrame *page);
    // nullptr when no page is visible.
    TOptionsBaseFrame *GetVisiblePage() const;
    // nullptr for a place without a page.
    TOptionsBaseFrame *Page(int index) const { return m_pages[size_t(index)]; }

    // Every page's check, in order; the first refusal stops and leaves its
    // page in front.
    bool CheckAllPagesBeforeLeave();
    // Every page's save, in order, the change kinds broadcast once. A page
    // whose save fails shows its message and is brought to the front; what
    // the pages before it changed is still broadcast. False on a failure.
    bool SaveAllPages();
    // OK without closing; false when a page refused or failed.
    bool Apply();

public slots:
    void accept() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void UpdateTitleColors();
    void CreatePages();
    void FillPageTree(int initialPageIndex);
    void FitLargestPage();
    void tvOptionsSubTypeChange(QTreeWidgetItem *current, QTreeWidgetItem *previous);
    QTreeWidgetItem *NodeOfPage(const TOptionsBaseFrame *page) const;
    void SelectNodeSilently(QTreeWidgetItem *node);
    void RestoreFocusLater();
    void ShowPageOfNode(QTreeWidgetItem *node);

    std::unique_ptr<Ui::OptionsForm> m_ui;
    std::array<TOptionsBaseFrame *, TOptionsPageRegistry::PageCount> m_pages{};
};
