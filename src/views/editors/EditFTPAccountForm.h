#pragma once
// An FTP account in its editor window: a general page with a comment, the
// record's fields on "All Fields" and the comment on a page of its own.

#include "EditInfoBaseForm.h"

#include <memory>

namespace Ui {
class EditFTPAccountForm;
}

class TEditFTPAccountForm : public TEditInfoBaseForm
{
    Q_OBJECT

public:
    TEditFTPAccountForm();
    ~TEditFTPAccountForm() override;

    static const TInfoClass &StaticInfoClass();
    const TInfoClass &InfoClass() const override { return StaticInfoClass(); }
    const Ui::EditFTPAccountForm &Form() const { return *m_form; }

protected:
    QList<TycDBRichViewEdit *> GetRichViewEdits() const override;
    void SetupControls() override;
    QWidget *GetAllFieldsParent() const override;
    void ShowAllFields() override;
    QWidget *GetInitialFocusControl() const override;

private:
    void cbHidePasswordPropertiesEditValueChanged();

    std::unique_ptr<Ui::EditFTPAccountForm> m_form;
};
