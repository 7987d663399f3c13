#pragma once
// The files attached to an event or task, in their order: added through an
// open-file dialog, opened with the desktop's program, removed and moved.
// Every change marks the attachment list modified, so the record counts as
// changed and its attachment rows are written again when it is saved.

#include <QWidget>

class QAction;
class QMenu;
class QToolBar;
class QTreeWidget;
class TEventTaskAttachment;
class TEventTaskAttachments;

class TEventTaskAttachmentFrame : public QWidget
{
    Q_OBJECT

public:
    explicit TEventTaskAttachmentFrame(QWidget *parent = nullptr);

    // The list is not owned; nullptr shows nothing.
    void SetAttachments(TEventTaskAttachments *attachments);
    TEventTaskAttachments *Attachments() const { return m_attachments; }
    // An occurrence's attachments belong to its series: they can only be opened.
    void SetReadOnly(bool readOnly);
    bool IsReadOnly() const { return m_readOnly; }

    // Adds the file, or selects the attachment that already has its path.
    void AddFile(const QString &filePathName);

private:
    void RebuildItems(const TEventTaskAttachment *selected);
    TEventTaskAttachment *SelectedAttachment() const;
    int SelectedIndex() const;
    void UpdateActions();
    void Changed();

    void AddExecute();
    void DeleteExecute();
    void OpenExecute();
    void MoveExecute(int step);

    TEventTaskAttachments *m_attachments = nullptr;
    bool m_readOnly = false;
    QToolBar *m_toolBar;
    QMenu *m_popup;
    QTreeWidget *m_list;
    QAction *m_actAdd;
    QAction *m_actDelete;
    QAction *m_actOpen;
    QAction *m_actMoveUp;
    QAction *m_actMoveDown;
};
