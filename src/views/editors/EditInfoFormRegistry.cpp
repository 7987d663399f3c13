/*
 * Keeps the list that lookups, closing and saving of editor windows work on; Add and Remove are
 * its only ways in and out until the destructor empties it. For a damaged data file the order is
 * KeepUnsaved, CloseAll, ReattachAll: the first marks editors, the second detaches the marked ones
 * and deletes the rest, the third binds them again. When the application quits, the changes are
 * saved first and the registry with its editors is freed after that.
 */
#include "EditInfoFormRegistry.h"

#include "util/ycDateTime.h"
#include "ShellServices.h"
#include "util/ycException.h"
#include "util/ycMsgBox.h"
#include "ycInfoBase.h"

#include <QCoreApplication>
#include <cmath>

namespace {
TEditInfoFormRegistry *g_instance = nullptr;
}

TEditInfoFormRegistry &TEditInfoFormRegistry::Instance()
{
    // Built on first use. After FreeInstance the next call builds a new, empty registry and
    // connects to the quit signal once more; the null check in the handler lets a second run pass
    // without effect.
    if (!g_instance) {
        g_instance = new TEditInfoFormRegistry();
        if (QCoreApplication *app = QCoreApplication::instance())
            QObject::connect(app, &QCoreApplication::aboutToQuit, []() {
                // The event loop ended by a signal or with the desktop session,
                // before any question was asked: the editors still open are
                // saved as Exit's Yes would save them before they go.
                if (g_instance)
                    g_instance->SaveAllWithoutQuestion();
                // Has to follow the saving, because the destructor deletes the editors together
                // with their unsaved changes.
                FreeInstance();
            });
    }
    return *g_instance;
}

void TEditInfoFormRegistry::FreeInstance()
{
    // The pointer is cleared only after the delete, so a call of Instance() while the editors are
    // being destroyed reaches this registry and does not build another.
    delete g_instance;
    g_instance = nullptr;
}

TEditInfoFormRegistry::~TEditInfoFormRegistry()
{
    // The editors have no owner: the registry frees those still there.
    const QList<TEditInfoBaseForm *> editors = m_editors;
    // Emptied before the deletes, so a Remove during an editor's destruction finds nothing to take
    // out; the loop walks the copy.
    m_editors.clear();
    for (auto it = editors.rbegin(); it != editors.rend(); ++it)
        delete *it;
}

void TEditInfoFormRegistry::Add(TEditInfoBaseForm *editor)
{
    if (!m_editors.contains(editor))
        m_editors.append(editor);
}

void TEditInfoFormRegistry::Remove(TEditInfoBaseForm *editor)
{
    m_editors.removeAll(editor);
}

// Two doubles are equal when they round to the same millisecond: at 86,400,000 to the day, 1.5 and
// 1.5000000001 both give 129600000.
bool TEditInfoFormRegistry::SameKey(const QVariant &a, const QVariant &b)
{
    // An invalid key matches only another invalid key.
    if (!a.isValid() || !b.isValid())
        return a.isValid() == b.isValid();
    // An occurrence's time reaches here from the calendar (computed) and from
    // the file (stored): the same moment may differ in the last bits.
    if (a.typeId() == QMetaType::Double && b.typeId() == QMetaType::Double)
        return std::llround(a.toDouble() * MSecsPerDay) == std::llround(b.toDouble() * MSecsPerDay);
    return a == b;
}

TEditInfoBaseForm *TEditInfoFormRegistry::FindEditor(int infoTypeID, int recordID, const QVariant &key) const
{
    for (TEditInfoBaseForm *editor : m_editors) {
        const TInfoObject *record = editor->Record();
        if (!editor->IsFreeing() && record && editor->InfoClass().GetInfoTypeID() == infoTypeID
            && record->GetID() == recordID && SameKey(editor->Key(), key))
            return editor;
    }
    return nullptr;
}

// An editor already on the record wins at once. Otherwise the walk runs to the end, each idle
// editor replacing the one found before.
TEditInfoBaseForm *TEditInfoFormRegistry::FindOrReuseEditor(int infoTypeID, int folderID,
                                                             const TEditInfoBaseForm::TInitCallback &init,
                                                             const QVariant &key, int recordID) const
{
    TEditInfoBaseForm *idle = nullptr;
    for (TEditInfoBaseForm *editor : m_editors) {
        if (editor->IsFreeing() || editor->InfoClass().GetInfoTypeID() != infoTypeID)
            continue;
        const TInfoObject *record = editor->Record();
        // NoneID asks for a new record, so no existing record may match it.
        if (recordID != NoneID && record && record->GetID() == recordID && SameKey(editor->Key(), key))
            return editor;
        if (editor->IsIdle())
            idle = editor;
    }
    if (!idle)
        return nullptr;
    // The folder and the callback count only for a new record; a stored one is loaded by its ID
    // and key alone.
    if (recordID == NoneID)
        idle->Setup(folderID, NoneID, init, key);
    else
        idle->LoadRecordByID(recordID, key);
    return idle;
}

int TEditInfoFormRegistry::CountIdleEditors(const char *editorClassName) const
{
    int count = 0;
    for (const TEditInfoBaseForm *editor : m_editors)
        if (editor->IsIdle() && qstrcmp(editor->metaObject()->className(), editorClassName) == 0)
            ++count;
    return count;
}

bool TEditInfoFormRegistry::CanCloseAll() const
{
    // A copy is walked, so an Add or Remove while a question is open does not disturb the loop.
    const QList<TEditInfoBaseForm *> editors = m_editors;
    for (TEditInfoBaseForm *editor : editors)
        if (!editor->IsFreeing() && !editor->CanCloseRecord())
            return false;
    return true;
}

void TEditInfoFormRegistry::CloseAll()
{
    const QList<TEditInfoBaseForm *> editors = m_editors;
    const QList<TEditInfoBaseForm *> kept = m_kept;
    // The choice serves one CloseAll: without a new KeepUnsaved the next one deletes every editor.
    m_kept.clear();
    for (auto it = editors.rbegin(); it != editors.rend(); ++it) {
        // Detached editors are not taken off m_editors here; ReattachAll finds them there by
        // IsDetached.
        if (kept.contains(*it))
            (*it)->Detach();
        else
            delete *it;
    }
}

QStringList TEditInfoFormRegistry::KeepUnsaved()
{
    m_kept.clear();
    QStringList titles;
    for (TEditInfoBaseForm *editor : std::as_const(m_editors)) {
        if (editor->IsFreeing() || !editor->Record())
            continue;
        // True from the start, since a check that throws leaves the variable as it was.
        bool modified = true;
        try {
            modified = editor->HasUnsavedChanges();
        } catch (const Exception &) {
            // Not known to be unchanged: it is kept rather than lost.
        }
        if (!modified)
            continue;
        m_kept << editor;
        titles << editor->windowTitle();
    }
    return titles;
}

void TEditInfoFormRegistry::ReattachAll()
{
    const QList<TEditInfoBaseForm *> editors = m_editors;
    for (TEditInfoBaseForm *editor : editors) {
        if (!editor->IsDetached())
            continue;
        // Caught for each editor, so one that fails does not keep the others from their records.
        try {
            editor->Reattach();
        } catch (const Exception &error) {
            TMsgBoxUtils::ShowWarning(error.Message(), editor);
        }
    }
}

QStringList TEditInfoFormRegistry::SaveAllWithoutQuestion() const
{
    QStringList problems;
    const QList<TEditInfoBaseForm *> editors = m_editors;
    for (TEditInfoBaseForm *editor : editors) {
        const QString title = editor->windowTitle();
        QString reason;
        try {
            if (editor->SaveWithoutQuestion(reason))
                continue;
        } catch (const Exception &error) {
            reason = error.Message();
        }
        // Both texts go into one arg call, so a "%2" within a window title is not taken for a
        // placeholder.
        problems << QStringLiteral("%1: %2").arg(title, reason);
        // No person is there to tell: the log is the report.
        qCritical("An editor's changes were not saved: %s", qUtf8Printable(problems.back()));
    }
    return problems;
}
