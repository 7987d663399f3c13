#pragma once
// Chooses one folder of a record type: to copy a record into it, or as the
// new parent of a moved folder.

#include "ycBaseForm.h"

#include <functional>
#include <memory>

namespace Ui {
class TSelectFolderForm;
}
class TInfoObject;

class TSelectFolderForm : public TycBaseForm
{
    Q_OBJECT

public:
    // Refuses a chosen folder with the message shown.
    using TCheck = std::function<bool(int folderID, QString &message)>;

    TSelectFolderForm(QWidget *owner, int infoTypeID, int folderID, TCheck check = {});
    ~TSelectFolderForm() override;

    // An empty prompt or caption keeps the default text.
    static bool Execute(int infoTypeID, int &folderID, QWidget *owner, TCheck check = {},
                        const QString &prompt = {}, const QString &caption = {});
    // A copy of the record, in the chosen folder only; the record stays as it is.
    static bool CopyToFolder(TInfoObject &record, int folderID, QWidget *owner);
    static void SaveCopyInFolder(TInfoObject &record, int folderID);

    int SelectedFolderID() const;
    void SetTexts(const QString &prompt, const QString &caption);
    void accept() override;

private:
    std::unique_ptr<Ui::TSelectFolderForm> ui;
    TCheck m_check;
};
