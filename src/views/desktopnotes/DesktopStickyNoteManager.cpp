#include "DesktopStickyNoteManager.h"

#include "DesktopStickyNoteForm.h"
#include "ShellServices.h"
#include "StickyNote.h"
#include "db/ycDB.h"
#include "ycInfoTypes.h"

#include <QCoreApplication>
#include <QScopeGuard>
#include <exception>
#include <algorithm>
#include <memory>

namespace {

std::unique_ptr<TDesktopStickyNoteManager> &TheManager()
{
    static std::unique_ptr<TDesktopStickyNoteManager> manager;
    return manager;
}

bool DataFileOpen()
{
    THeDBFileBase *dataFile = THeDBFileBase::Instance(false);
    return dataFile != nullptr && dataFile->IsOpen();
}

} // namespace

TDesktopStickyNoteManager::TDesktopStickyNoteManager()
{
    RegisterObserver(true);
    THeDBFileBase::AddListener(this);
}

TDesktopStickyNoteManager::~TDesktopStickyNoteManager()
{
    THeDBFileBase::RemoveListener(this);
    RegisterObserver(false);
    // No command of a window can be running now: they go at once.
    while (!m_forms.empty()) {
        TDesktopStickyNoteForm *form = m_forms.back();
        m_forms.pop_back();
        form->Release(DataFileOpen());
        delete form;
    }
}

void TDesktopStickyNoteManager::Register()
{
    if (TheManager())
        return;
    TheManager() = std::make_unique<TDesktopStickyNoteManager>();
    // Its windows must go while the application and the data file still stand.
    qAddPostRoutine([]() { TheManager().reset(); });
    TShellServices::SetReloadDesktopNotes([]() {
        if (TheManager())
            TheManager()->LoadDesktopStickyNotes();
    });
}

TDesktopStickyNoteManager *TDesktopStickyNoteManager::Instance()
{
    return TheManager().get();
}

void TDesktopStickyNoteManager::RegisterObserver(bool doRegister)
{
    auto &notices = TDomainNotificationMgr::Instance();
    const QString className = TStickyNote::StaticClassName();
    notices.RegisterInsertedObserver(this, className, doRegister);
    notices.RegisterUpdatedObserver(this, className, doRegister);
    notices.RegisterDeletedObserver(this, className, doRegister);
}

// A data file made for fewer record types has no notes to show.
void TDesktopStickyNoteManager::LoadDesktopStickyNotes()
{
    if (TInfoTypeMgr::Instance().FindByGUID(TStickyNote::StaticInfoClass().GetInfoTypeGUID()) == nullptr)
        return;
    IDataSetSourcePtr rows = TStickyNoteGateway::FindDesktopNotes(ckReadOnly);
    for (rows->First(); !rows->Eof(); rows->Next()) {
        TStickyNote::TPtr note = TStickyNote::CreateFromRow(rows, true, false, true);
        if (FindForm(note->GetID()) == nullptr)
            OpenForm(*note);
    }
}

void TDesktopStickyNoteManager::DeleteStickyNote(int id)
{
    TStickyNote::TPtr note = TStickyNote::Create(id);
    note->Delete();
}

TDesktopStickyNoteForm *TDesktopStickyNoteManager::FindForm(int id) const
{
    auto found = std::find_if(m_forms.begin(), m_forms.end(),
                              [id](const TDesktopStickyNoteForm *form) { return form->GetNoteID() == id; });
    return found == m_forms.end() ? nullptr : *found;
}

void TDesktopStickyNoteManager::OpenForm(const TStickyNote &note)
{
    auto *form = new TDesktopStickyNoteForm(note);
    form->SetDeleteHandler([this](int id) { DeleteStickyNote(id); });
    m_forms.push_back(form);
    form->ShowOnDesktop();
}

// The window may be running the command that led here, so it goes once
// control is back in the event loop; its bounds are saved now, while the
// file is still open.
void TDesktopStickyNoteManager::FreeForm(int id)
{
    TDesktopStickyNoteForm *form = FindForm(id);
    if (form == nullptr)
        return;
    m_forms.erase(std::find(m_forms.begin(), m_forms.end(), form));
    // The window goes even when its bounds cannot be saved: a damaged file
    // takes no write.
    const auto free = qScopeGuard([form]() {
        form->hide();
        form->deleteLater();
    });
    form->Release(true);
}

// Every window goes; the first failure to save one's bounds reaches the
// caller after the last.
void TDesktopStickyNoteManager::FreeAllForms()
{
    std::exception_ptr firstError;
    while (!m_forms.empty()) {
        try {
            FreeForm(m_forms.back()->GetNoteID());
        } catch (...) {
            if (!firstError)
                firstError = std::current_exception();
        }
    }
    if (firstError)
        std::rethrow_exception(firstError);
}

void TDesktopStickyNoteManager::ObjectInserted(TDomainObject *object)
{
    auto *note = dynamic_cast<TStickyNote *>(object);
    if (note != nullptr && note->GetShowOnDesktop() && FindForm(note->GetID()) == nullptr)
        OpenForm(*note);
}

void TDesktopStickyNoteManager::ObjectUpdated(TDomainObject *object)
{
    auto *note = dynamic_cast<TStickyNote *>(object);
    if (note == nullptr)
        return;
    TDesktopStickyNoteForm *form = FindForm(note->GetID());
    if (!note->GetShowOnDesktop() || note->GetDeletedFlag())
        FreeForm(note->GetID());
    else if (form == nullptr)
        OpenForm(*note);
    else
        form->ObjectUpdated(note);
}

void TDesktopStickyNoteManager::ObjectDeleted(TDomainObject *object)
{
    FreeForm(object->GetID());
}

void TDesktopStickyNoteManager::FileOpened(THeDBFileBase &)
{
    LoadDesktopStickyNotes();
}

void TDesktopStickyNoteManager::FileClosing(THeDBFileBase &)
{
    FreeAllForms();
}
