#pragma once
// A software registration code in its editor window: a general page with a comment, the
// record's fields on "All Fields" and the comment on a page of its own.

#include "EditInfoBaseForm.h"

#include <memory>

namespace Ui {
class EditSoftRegCodeForm;
}

class TEditSoftRegCodeForm : public TEditInfoBaseForm
{
    Q_OBJECT

public:
    TEditSoftRegCodeForm();
    ~TEditSoftRegCodeForm() override;

    static const TInfoClass &StaticInfoClass();
    const TInfoClass &InfoClass() const override { return StaticInfoClass(); }
    const Ui::EditSoftRegCodeForm &Form() const { return *m_form; }

protected:
    QList<TycDBRichViewEdit *> GetRichViewEdits() const override;
    void SetupControls() override;
    QWidget *GetAllFieldsParent() const override;
    void ShowAllFields() override;
    QWidget *GetInitialFocusControl() const override;

private:
    void cbHideRegCodePropertiesEditValueChanged();
    void edtSoftwareURLPropertiesButtonClick();

    std::unique_ptr<Ui::EditSoftRegCodeForm> m_form;
};
