/*
 * Shows the registered option pages one at a time beside a tree, and saves them on OK or Apply.
 * The constructor builds and loads the pages, fills the tree and sizes the dialog, and connects
 * the signals last. A page keeps its registry index as its slot in m_pages, and its tree node
 * stores that index, which ties the two together. Choosing another node first asks the visible
 * page whether it may be left. Apply asks all pages before it saves the first one, then announces
 * the kinds of options that changed.
 */
#include "OptionsForm.h"

#include "ShellApplication.h"

#include "ui_OptionsForm.h"

#include "images/ImagesStore.h"
#include "OptionsBaseFrame.h"
#include "ShellIcons.h"
#include "ShellInfoTypes.h"
#include "util/ycException.h"
#include "util/ycMsgBox.h"
#include "widgets/ycOffice2003Colors.h"
#include "ycOptions.h"
#include "ycUIUtils.h"

#include <QApplication>
#include <QPointer>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {
// Holds a node's index into m_pages. The node's row will not do, as slots without a page get no
// node: with pages in slots 0 and 2 only, row 1 stands for slot 2.
constexpr int kPageIndexRole = Qt::UserRole + 1;
}

TOptionsForm::TOptionsForm(int initialPageIndex, QWidget *owner)
    : TycBaseForm(TUIUtils::GetOwnerOrMainForm(owner))
    , m_ui(std::make_unique<Ui::OptionsForm>())
{
    m_ui->setupUi(this);
    setObjectName(QStringLiteral("OptionsForm"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setWindowIcon(TImagesStore::Icon(TImagesStore::OptionsPageImageIndex()));
    m_ui->tvOptionsSubType->setMouseTracking(true); // hot tracking
    m_ui->pnlOptionsSubTypeTitle->SetAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_ui->pnlOptionsSubTypeTitle->SetBorderOuter(pbFlat);
    m_ui->pnlOptionsSubTypeTitle->SetThemeAware(false);
    m_ui->pnlOptionsSubTypeTitle->SetOffice2003CaptionStyle(false);
    QFont titleFont = m_ui->pnlOptionsSubTypeTitle->font();
    titleFont.setBold(true);
    // A 10 point font becomes 11.5 points.
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.15);
    m_ui->pnlOptionsSubTypeTitle->setFont(titleFont);
    m_ui->pnlOptionsSubType->SetBorderOuter(pbFlat);
    UpdateTitleColors();
    // These three depend on their order: the tree takes titles and icons from the pages, and the
    // size is measured over all of them. The connections follow, so filling the tree does not run
    // the leave check.
    CreatePages();
    FillPageTree(initialPageIndex);
    FitLargestPage();
    connect(m_ui->tvOptionsSubType, &QTreeWidget::currentItemChanged, this, &TOptionsForm::tvOptionsSubTypeChange);
    connect(m_ui->btnApply, &QPushButton::clicked, this, &TOptionsForm::Apply);
    connect(m_ui->btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_ui->btnOK, &QPushButton::clicked, this, &TOptionsForm::accept);
}

// Defined here, where ui_OptionsForm.h makes Ui::OptionsForm complete; deleting it through the
// unique pointer needs the full type.
TOptionsForm::~TOptionsForm() = default;

bool TOptionsForm::Execute(int initialPageIndex, QWidget *owner)
{
    TOptionsForm form(initialPageIndex, owner);
    return form.ShowModal() == QDialog::Accepted;
}

bool TOptionsForm::ExecuteForWorkPage(TWorkPageKind kind, int infoTypeID, QWidget *owner)
{
    return Execute(PageIndexForWorkPage(kind, infoTypeID), owner);
}

// An ID without a type gives an empty class name, which leads to the General page unless the kind
// alone decides.
int TOptionsForm::PageIndexForWorkPage(TWorkPageKind kind, int infoTypeID)
{
    const TShellInfoType *type = TShellInfoTypes::FindByID(infoTypeID);
    return PageIndexForInfoClass(kind, type ? type->className : QString());
}

// Today and Calendar lead to the Calendar page whatever the class is. The record, search and
// recycle bin kinds go by class, so wpkRecycleBin with TTask gives opiTask. Any other kind or
// class gives opiGeneral.
int TOptionsForm::PageIndexForInfoClass(TWorkPageKind kind, const QString &infoClassName)
{
    switch (kind) {
    case wpkToday:
    case wpkCalendar:
        return opiCalendar;
    case wpkInfo:
    case wpkAdvancedFind:
    case wpkRecycleBin:
        break;
    default:
        return opiGeneral;
    }
    if (infoClassName == QLatin1String("TContact"))
        return opiContact;
    if (infoClassName == QLatin1String("TEvent"))
        return opiEvent;
    if (infoClassName == QLatin1String("TTask"))
        return opiTask;
    if (infoClassName == QLatin1String("TStickyNote"))
        return opiStickyNote;
    return opiGeneral;
}

// With a themed colour set the title follows its gradient left to right;
// without one it fades from grey to the button face top to bottom.
void TOptionsForm::UpdateTitleColors()
{
    TYcPanel *title = m_ui->pnlOptionsSubTypeTitle;
    title->SetUseGradients(true);
    if (TycOffice2003Colors::GetOffice2003ColorScheme() != ocsClassic) {
        title->SetGradientDirection(gdHorizontal);
        title->SetGradientColorStart(TycOffice2003Colors::GradientStartColor());
        title->SetGradientColorStop(TycOffice2003Colors::GradientStopColor());
        // The coloured gradients run dark: the caption stands out in white.
        QPalette palette = title->palette();
        palette.setColor(QPalette::WindowText, Qt::white);
        title->setPalette(palette);
    } else {
        title->SetGradientDirection(gdVertical);
        title->SetGradientColorStart(QColor(0x80, 0x80, 0x80));
        title->SetGradientColorStop(palette().color(QPalette::Button));
    }
}

void TOptionsForm::CreatePages()
{
    auto *layout = new QVBoxLayout(m_ui->pnlOptionsSubType);
    layout->setContentsMargins(10, 10, 10, 10);
    for (int index = 0; index < TOptionsPageRegistry::PageCount; ++index) {
        const TOptionsPageFactory factory = TOptionsPageRegistry::Factory(index);
        // The slot stays without a page, so loops over m_pages have to skip null entries.
        if (!factory)
            continue;
        TOptionsBaseFrame *page = factory(m_ui->pnlOptionsSubType);
        // Hidden explicitly, as a child that is not would appear together with its parent, and
        // GetVisiblePage relies on this state.
        page->hide();
        layout->addWidget(page);
        m_pages[size_t(index)] = page;
        page->LoadOptions();
    }
}

// Only the shown page counts in the layout, so the dialog would be sized for
// the first page and squeeze a larger one when it is chosen. The page area
// keeps room for the largest minimum of all pages and opens at the largest
// comfortable size; the user may make it larger.
void TOptionsForm::FitLargestPage()
{
    // Width and height grow separately: hints of 400x200 and 300x350 give 400x350, a size no
    // single page asked for.
    QSize hint;
    QSize minimum;
    for (const TOptionsBaseFrame *page : m_pages) {
        if (!page)
            continue;
        hint = hint.expandedTo(page->sizeHint());
        minimum = minimum.expandedTo(page->minimumSizeHint());
    }
    TYcPanel *area = m_ui->pnlOptionsSubType;
    // The panel's border and the layout's margins both stand around a page.
    const QMargins margins = area->layout()->contentsMargins() + area->contentsMargins();
    const QSize extra(margins.left() + margins.right(), margins.top() + margins.bottom());
    const QSize floor = area->minimumSize();
    // Raised only for the moment, so that sizeHint() of the whole dialog includes the largest
    // hint. After the resize the lower minimum takes over and the user can shrink the dialog
    // again. Both start from the area's own earlier minimum, which is never undercut.
    area->setMinimumSize(floor.expandedTo(hint + extra));
    resize(sizeHint());
    area->setMinimumSize(floor.expandedTo(minimum + extra));
}

void TOptionsForm::FillPageTree(int initialPageIndex)
{
    QTreeWidget *tree = m_ui->tvOptionsSubType;
    QTreeWidgetItem *first = nullptr;
    QTreeWidgetItem *initial = nullptr;
    {
        // Keeps the tree from reporting the first selection, so the page is shown by the explicit
        // call at the end. An index without a page falls back to the first node.
        const QSignalBlocker blocker(tree);
        for (int index = 0; index < TOptionsPageRegistry::PageCount; ++index) {
            TOptionsBaseFrame *page = m_pages[size_t(index)];
            if (!page)
                continue;
            auto *node = new QTreeWidgetItem(tree, {page->GetTitle()});
            node->setIcon(0, TImagesStore::Icon(page->GetImageIndex()));
            node->setData(0, kPageIndexRole, index);
            if (!first)
                first = node;
            if (index == initialPageIndex)
                initial = node;
        }
        if (first)
            tree->setCurrentItem(initial ? initial : first);
    }
    if (first)
        ShowPageOfNode(initial ? initial : first);
}

// By the time this runs, the tree has already moved to the new node, so a refusal has to move it
// back.
void TOptionsForm::tvOptionsSubTypeChange(QTreeWidgetItem *current, QTreeWidgetItem *previous)
{
    if (!current)
        return;
    TOptionsBaseFrame *visible = GetVisiblePage();
    // The callback only shows the page and leaves the tree alone; the lines below set the
    // selection from whichever page is visible after the check.
    if (visible && previous && !visible->CheckBeforeLeave([this](TOptionsBaseFrame *page) { ShowPage(page); })) {
        SelectNodeSilently(NodeOfPage(GetVisiblePage()));
        RestoreFocusLater();
        return;
    }
    ShowPageOfNode(current);
}

void TOptionsForm::ShowPageOfNode(QTreeWidgetItem *node)
{
    ShowPage(m_pages[size_t(node->data(0, kPageIndexRole).toInt())]);
    // The leading space sets the left-aligned caption off the panel's edge.
    m_ui->pnlOptionsSubTypeTitle->SetCaption(QLatin1Char(' ') + node->text(0));
}

// The tree's own mouse handling would take the focus back from the control
// the refusing page focused; a queued call hands it back afterwards.
void TOptionsForm::RestoreFocusLater()
{
    // A guarded pointer, because the control may be deleted before the queued call runs.
    QPointer<QWidget> focused = QApplication::focusWidget();
    QMetaObject::invokeMethod(
        this, [focused]() {
            if (focused)
                focused->setFocus(Qt::OtherFocusReason);
        },
        Qt::QueuedConnection);
}

void TOptionsForm::SelectNodeSilently(QTreeWidgetItem *node)
{
    if (!node)
        return;
    // Without the blocker, moving the selection back would start another leave check from within
    // the first.
    const QSignalBlocker blocker(m_ui->tvOptionsSubType);
    m_ui->tvOptionsSubType->setCurrentItem(node);
    m_ui->pnlOptionsSubTypeTitle->SetCaption(QLatin1Char(' ') + node->text(0));
}

QTreeWidgetItem *TOptionsForm::NodeOfPage(const TOptionsBaseFrame *page) const
{
    QTreeWidget *tree = m_ui->tvOptionsSubType;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem *node = tree->topLevelItem(i);
        if (m_pages[size_t(node->data(0, kPageIndexRole).toInt())] == page)
            return node;
    }
    return nullptr;
}

// Hides the others first, so at most one page is ever shown. A null page hides them all.
void TOptionsForm::ShowPage(TOptionsBaseFrame *page)
{
    for (TOptionsBaseFrame *each : m_pages) {
        if (each && each != page)
            each->hide();
    }
    if (page) {
        page->show();
        page->update();
    }
}

TOptionsBaseFrame *TOptionsForm::GetVisiblePage() const
{
    for (TOptionsBaseFrame *page : m_pages) {
        // isHidden() and not isVisible(): the latter is false for every page until the dialog
        // itself is on screen, and the first page is chosen before that.
        if (page && !page->isHidden())
            return page;
    }
    return nullptr;
}

// Covers pages the user never opened, too. The first refusal in slot order ends the round.
bool TOptionsForm::CheckAllPagesBeforeLeave()
{
    // Unlike the callback used when changing nodes, this one also moves the tree, since the
    // refusing page may not be the selected one.
    const TShowOptionsPage show = [this](TOptionsBaseFrame *page) {
        ShowPage(page);
        SelectNodeSilently(NodeOfPage(page));
    };
    for (TOptionsBaseFrame *page : m_pages) {
        if (page && !page->CheckBeforeLeave(show))
            return false;
    }
    return true;
}

// Pages are saved one by one, and there is no way back for those already saved. If the first
// reports kind 1, the second kind 4 and the third fails, the first two stay stored, Notify gets 5
// and the later pages are not saved.
bool TOptionsForm::SaveAllPages()
{
    TOptionsChangeKinds kinds = 0;
    TOptionsBaseFrame *failed = nullptr;
    QString message;
    for (TOptionsBaseFrame *page : m_pages) {
        if (!page)
            continue;
        try {
            // A page's settings are written in one save: a refused value
            // leaves the settings file as it was.
            TOptions::Instance().Update([&] { kinds |= page->SaveOptions(); });
        } catch (const Exception &e) {
            if (TShellApplication::IsDamage(e)) {
                // The file's damage ends the dialog with the command; the
                // question about it follows once the dialog has closed.
                TOptionsNotificationMgr::Instance().Notify(kinds);
                throw;
            }
            failed = page;
            message = e.Message();
            break;
        }
    }
    // Comes before the warning, so changes already stored are announced even when a later page
    // failed.
    TOptionsNotificationMgr::Instance().Notify(kinds);
    if (failed) {
        ShowPage(failed);
        SelectNodeSilently(NodeOfPage(failed));
        TMsgBoxUtils::ShowWarning(message, this);
    }
    return failed == nullptr;
}

bool TOptionsForm::Apply()
{
    // Nothing is saved unless every page agrees.
    return CheckAllPagesBeforeLeave() && SaveAllPages();
}

void TOptionsForm::accept()
{
    // When a page refuses or fails to save, the dialog stays open on that page.
    if (Apply())
        TycBaseForm::accept();
}

void TOptionsForm::showEvent(QShowEvent *event)
{
    TycBaseForm::showEvent(event);
    // update() does nothing on a widget not yet visible, so the request ShowPage made during
    // construction is repeated here.
    if (TOptionsBaseFrame *page = GetVisiblePage())
        page->update();
}
