/*
 * Shows a list of attached files as rows of a tree widget and edits the list behind it from a
 * toolbar and a context menu. Each row carries a pointer to its attachment, and the position in
 * the list is looked up from that pointer when an action needs it. An edit changes the list first,
 * marks it modified and then rebuilds the rows, which also refreshes the enabled state of the
 * actions. The list belongs to the caller, so it must stay alive until SetAttachments replaces it.
 */
#include "EventTaskAttachmentFrame.h"

#include "DialogFactory.h"
#include "EventTaskBase.h"
#include "util/ycShellUtils.h"

#include <QAction>
#include <QHeaderView>
#include <QMenu>
#include <QStyle>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Role under which a row keeps its attachment's pointer. It is stored as a const void pointer and
// must be read back as exactly that type, or the variant yields null.
constexpr int AttachmentRole = Qt::UserRole + 1;

} // namespace

TEventTaskAttachmentFrame::TEventTaskAttachmentFrame(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("EventTaskAttachmentFrame"));
    auto makeAction = [this](const char *name, const QString &caption, QStyle::StandardPixmap icon) {
        auto *action = new QAction(style()->standardIcon(icon), caption, this);
        action->setObjectName(QString::fromLatin1(name));
        return action;
    };
    m_actAdd = makeAction("actAdd", tr("Add"), QStyle::SP_FileDialogNewFolder);
    m_actDelete = makeAction("actDelete", tr("Delete"), QStyle::SP_TrashIcon);
    m_actOpen = makeAction("actOpen", tr("Open"), QStyle::SP_DialogOpenButton);
    m_actMoveUp = makeAction("actMoveUp", tr("Move Up"), QStyle::SP_ArrowUp);
    m_actMoveDown = makeAction("actMoveDown", tr("Move Down"), QStyle::SP_ArrowDown);
    m_actAdd->setIcon(style()->standardIcon(QStyle::SP_FileIcon));

    m_toolBar = new QToolBar(this);
    m_toolBar->setObjectName(QStringLiteral("tbAttachment"));
    m_toolBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_toolBar->setIconSize(QSize(16, 16));
    m_popup = new QMenu(this);
    m_popup->setObjectName(QStringLiteral("pmAttachmentList"));
    // Toolbar and menu share the same action objects, so UpdateActions switches both at once.
    for (QAction *action : {m_actAdd, m_actDelete, m_actOpen}) {
        m_toolBar->addAction(action);
        m_popup->addAction(action);
    }
    m_toolBar->addSeparator();
    m_popup->addSeparator();
    for (QAction *action : {m_actMoveUp, m_actMoveDown}) {
        m_toolBar->addAction(action);
        m_popup->addAction(action);
    }

    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("lvAttachment"));
    m_list->setColumnCount(1);
    m_list->setHeaderLabels({tr("File")});
    m_list->header()->setStretchLastSection(true);
    m_list->setRootIsDecorated(false);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
    // The selection stays visible while another control has the focus.
    QPalette palette = m_list->palette();
    palette.setBrush(QPalette::Inactive, QPalette::Highlight, palette.brush(QPalette::Active, QPalette::Highlight));
    palette.setBrush(QPalette::Inactive, QPalette::HighlightedText,
                     palette.brush(QPalette::Active, QPalette::HighlightedText));
    m_list->setPalette(palette);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(m_toolBar);
    layout->addWidget(m_list);

    connect(m_actAdd, &QAction::triggered, this, &TEventTaskAttachmentFrame::AddExecute);
    connect(m_actDelete, &QAction::triggered, this, &TEventTaskAttachmentFrame::DeleteExecute);
    connect(m_actOpen, &QAction::triggered, this, &TEventTaskAttachmentFrame::OpenExecute);
    connect(m_actMoveUp, &QAction::triggered, this, [this]() { MoveExecute(-1); });
    connect(m_actMoveDown, &QAction::triggered, this, [this]() { MoveExecute(1); });
    connect(m_list, &QTreeWidget::itemSelectionChanged, this, &TEventTaskAttachmentFrame::UpdateActions);
    // A disabled action would not trigger, but this calls the method directly and has to ask
    // first.
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, [this]() {
        if (m_actOpen->isEnabled())
            OpenExecute();
    });
    // A scroll area reports this position in viewport coordinates, so the viewport does the
    // mapping; the widget itself would be off by the header's height.
    connect(m_list, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { m_popup->popup(m_list->viewport()->mapToGlobal(pos)); });
    UpdateActions();
}

void TEventTaskAttachmentFrame::SetAttachments(TEventTaskAttachments *attachments)
{
    m_attachments = attachments;
    // The first file is preselected; a null or empty list leaves nothing selected.
    RebuildItems(attachments && attachments->GetCount() > 0 ? attachments->GetItem(0) : nullptr);
}

void TEventTaskAttachmentFrame::SetReadOnly(bool readOnly)
{
    m_readOnly = readOnly;
    UpdateActions();
}

void TEventTaskAttachmentFrame::RebuildItems(const TEventTaskAttachment *selected)
{
    // Clearing and refilling would emit selection changes that run UpdateActions on a half-built
    // list. Signals stay blocked, and the single call at the end takes their place.
    const QSignalBlocker blocker(m_list);
    m_list->clear();
    if (m_attachments) {
        for (const TEventTaskAttachment *attachment : *m_attachments) {
            auto *item = new QTreeWidgetItem(m_list, {attachment->GetFilePathName()});
            item->setData(0, AttachmentRole, QVariant::fromValue(static_cast<const void *>(attachment)));
            if (attachment == selected)
                m_list->setCurrentItem(item);
        }
    }
    UpdateActions();
}

TEventTaskAttachment *TEventTaskAttachmentFrame::SelectedAttachment() const
{
    // A missing list also gives a negative index, so m_attachments is dereferenced only when it is
    // set.
    const int index = SelectedIndex();
    return index < 0 ? nullptr : m_attachments->GetItem(index);
}

int TEventTaskAttachmentFrame::SelectedIndex() const
{
    if (!m_attachments)
        return -1;
    // No list and no selected row both give -1, and callers take any negative value as no
    // selection.
    const QList<QTreeWidgetItem *> selected = m_list->selectedItems();
    if (selected.isEmpty())
        return -1;
    const auto *attachment =
        static_cast<const TEventTaskAttachment *>(selected.first()->data(0, AttachmentRole).value<const void *>());
    return m_attachments->IndexOf(attachment);
}

void TEventTaskAttachmentFrame::UpdateActions()
{
    // A non-negative index implies a list, which the count below relies on. With three files and
    // the first selected, index is 0: Move Up is off, and Move Down is on because 0 < 2. Open
    // ignores the read-only flag.
    const int index = SelectedIndex();
    const bool selected = index >= 0;
    const bool writable = m_attachments && !m_readOnly;
    m_actAdd->setEnabled(writable);
    m_actDelete->setEnabled(writable && selected);
    m_actOpen->setEnabled(selected);
    m_actMoveUp->setEnabled(writable && selected && index > 0);
    m_actMoveDown->setEnabled(writable && selected && index < m_attachments->GetCount() - 1);
}

void TEventTaskAttachmentFrame::Changed()
{
    // Needs a list: AddFile tests for one directly, while deleting and moving have it proved by a
    // non-negative index.
    m_attachments->SetModified(true);
}

void TEventTaskAttachmentFrame::AddFile(const QString &filePathName)
{
    // Tested here as well as in the action's state, because AddFile is public and can be called
    // without the action.
    if (!m_attachments || m_readOnly || filePathName.isEmpty())
        return;
    // Linux file names differ by letter case: only the same path is the same file.
    for (const TEventTaskAttachment *attachment : *m_attachments) {
        // A path already in the list only moves the selection; the list is not marked modified.
        if (attachment->GetFilePathName() == filePathName) {
            RebuildItems(attachment);
            return;
        }
    }
    TEventTaskAttachment *added = m_attachments->Add(filePathName);
    Changed();
    RebuildItems(added);
}

void TEventTaskAttachmentFrame::AddExecute()
{
    if (!m_actAdd->isEnabled())
        return;
    std::unique_ptr<TycOpenDialog> dialog = TDialogFactory::CreateOpenAnyFileDialog(this, QString());
    if (dialog->Execute())
        AddFile(dialog->FileName());
}

void TEventTaskAttachmentFrame::DeleteExecute()
{
    const int index = SelectedIndex();
    if (index < 0 || m_readOnly)
        return;
    m_attachments->Delete(index);
    Changed();
    // The removed attachment's row stays until this rebuild. Nothing is selected afterwards, so
    // deleting again needs a new choice of row.
    RebuildItems(nullptr);
}

void TEventTaskAttachmentFrame::OpenExecute()
{
    if (TEventTaskAttachment *attachment = SelectedAttachment())
        TShellUtils::OpenFile(attachment->GetFilePathName());
}

void TEventTaskAttachmentFrame::MoveExecute(int step)
{
    const int index = SelectedIndex();
    if (index < 0 || m_readOnly)
        return;
    // The step is -1 for up and 1 for down. With three files and index 2, a step of 1 gives 3,
    // which is not below the count, so the list stays unmodified.
    const int other = index + step;
    if (other < 0 || other >= m_attachments->GetCount())
        return;
    // Taken before the exchange, since this index holds the neighbour afterwards. The rebuild
    // selects by pointer, so the selection follows the file and repeated clicks keep moving it.
    TEventTaskAttachment *moved = m_attachments->GetItem(index);
    m_attachments->Exchange(index, other);
    Changed();
    RebuildItems(moved);
}
