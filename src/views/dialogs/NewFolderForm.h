#pragma once
// Makes a folder of a record type under the chosen parent.

#include "DataEditorBaseForm.h"

#include <memory>

namespace Ui {
class TNewFolderForm;
}

class TNewFolderForm : public TDataEditorBaseForm
{
    Q_OBJECT

public:
    // The none id as parent preselects the type's root folder.
    TNewFolderForm(int infoTypeID, int parentID, QWidget *owner);
    ~TNewFolderForm() override;

    static bool Execute(int infoTypeID, int parentID, QWidget *owner, int &newFolderID);

    int NewFolderID() const { return m_newFolderID; }
    void accept() override;

    quint8 GetControlSearchFlags() const override;
    void FillControlFieldMap(TCtrlFieldMap &map) const override;

private:
    std::unique_ptr<Ui::TNewFolderForm> ui;
    int m_infoTypeID;
    int m_newFolderID;
};
