/*
 * Holds one folder object from construction to closing and lets OK validate and save it; Execute
 * wraps a single modal run.
 */
#pragma once
// Renames a folder.

#include "DataEditorBaseForm.h"
#include "domain/ycDomainBase.h"

#include <memory>

namespace Ui {
class TEditFolderForm;
}
class TFolder;

class TEditFolderForm : public TDataEditorBaseForm
{
    Q_OBJECT

public:
    TEditFolderForm(int folderID, QWidget *owner);
    ~TEditFolderForm() override;

    // True only when the dialog closed after a successful save.
    static bool Execute(int folderID, QWidget *owner);

    void accept() override;

    quint8 GetControlSearchFlags() const override;
    void FillControlFieldMap(TCtrlFieldMap &map) const override;

private:
    std::unique_ptr<Ui::TEditFolderForm> ui;
    TDomainObjectPtr<TFolder> m_folder;
};
