#pragma once
// The list of every editor window, shown or idle, in creation order. It does
// not own them; at program end it saves their changes where the record
// validates and frees those still there.

#include "EditInfoBaseForm.h"

#include <QList>
#include <QPointer>

class TEditInfoFormRegistry
{
public:
    static TEditInfoFormRegistry &Instance();
    static void FreeInstance();

    void Add(TEditInfoBaseForm *editor);
    void Remove(TEditInfoBaseForm *editor);
    QList<TEditInfoBaseForm *> Editors() const { return m_editors; }

    // The editor showing that record with that key (keys compared by value).
    TEditInfoBaseForm *FindEditor(int infoTypeID, int recordID, const QVariant &key) const;
    // The editor showing the record, else the last idle editor of the type,
    // re-targeted at the record (or at a new one); nullptr when neither.
    TEditInfoBaseForm *FindOrReuseEditor(int infoTypeID, int folderID, const TEditInfoBaseForm::TInitCallback &init,
                                         const QVariant &key, int recordID) const;
    // The idle editors of exactly that class (its meta-object class name).
    int CountIdleEditors(const char *editorClassName) const;
    // Each editor's close question in list order; False at the first refusal.
    bool CanCloseAll() const;
    // Every editor goes, last first, without a question; those KeepUnsaved
    // chose stay open, detached from the closed file.
    void CloseAll();
    // Damage is about to close the data file: the editors with unsaved
    // changes are kept through the next CloseAll. Their window titles.
    QStringList KeepUnsaved();
    // The damaged file is open again (repaired): the kept editors show their
    // records from it, their changes unsaved.
    void ReattachAll();
    // Each editor's changes saved as Exit's Yes saves them, without asking
    // (the program ends by a signal; the end of the event loop runs it too):
    // one whose record does not validate keeps its changes unsaved. What
    // stopped each of those, naming its window, also written to the log.
    QStringList SaveAllWithoutQuestion() const;

private:
    TEditInfoFormRegistry() = default;
    ~TEditInfoFormRegistry();
    static bool SameKey(const QVariant &a, const QVariant &b);

    QList<TEditInfoBaseForm *> m_editors;
    QList<TEditInfoBaseForm *> m_kept;
};
