#pragma once
// Keeps exactly one desktop window per note that is to be shown, while a
// data file is open, following the notes through the change notices.

#include "HeDBFileBase.h"
#include "domain/ycDomainNotificationMgr.h"
#include "util/ycNoRefInterfacedObject.h"

#include <vector>

class TDesktopStickyNoteForm;

class TDesktopStickyNoteManager : public TNoRefInterfacedObject, public IDomainObserver, public IHeDBFileListener
{
public:
    TDesktopStickyNoteManager();
    ~TDesktopStickyNoteManager() override;

    // The program's one manager, made at start-up; it also fills the shell's
    // reload service.
    static void Register();
    // nullptr before Register.
    static TDesktopStickyNoteManager *Instance();

    // Opens a window for every note to be shown that has none yet.
    void LoadDesktopStickyNotes();
    // Moves the note to the recycle bin; its deletion notice closes the window.
    void DeleteStickyNote(int id);
    // nullptr when the note has no window.
    TDesktopStickyNoteForm *FindForm(int id) const;
    const std::vector<TDesktopStickyNoteForm *> &Forms() const { return m_forms; }

    // --- IDomainObserver ---
    void ObjectInserted(TDomainObject *object) override;
    void ObjectUpdated(TDomainObject *object) override;
    void ObjectDeleted(TDomainObject *object) override;

    // --- IHeDBFileListener ---
    void FileOpened(THeDBFileBase &dataFile) override;
    void FileClosing(THeDBFileBase &dataFile) override;

private:
    void OpenForm(const class TStickyNote &note);
    void FreeForm(int id);
    void FreeAllForms();
    void RegisterObserver(bool doRegister);

    // Not owned by Qt: the manager frees them.
    std::vector<TDesktopStickyNoteForm *> m_forms;
};
