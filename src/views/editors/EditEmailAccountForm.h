#pragma once
// An e-mail account in its editor window: a general page with a comment, the
// record's fields on "All Fields" and the comment on a page of its own.

#include "EditInfoBaseForm.h"

#include <memory>

namespace Ui {
class EditEmailAccountForm;
}
class QComboBox;
class TFieldDataLink;

class TEditEmailAccountForm : public TEditInfoBaseForm
{
    Q_OBJECT

public:
    TEditEmailAccountForm();
    ~TEditEmailAccountForm() override;

    static const TInfoClass &StaticInfoClass();
    const TInfoClass &InfoClass() const override { return StaticInfoClass(); }
    const Ui::EditEmailAccountForm &Form() const { return *m_form; }

protected:
    QList<TycDBRichViewEdit *> GetRichViewEdits() const override;
    void SetupControls() override;
    QWidget *GetAllFieldsParent() const override;
    void ShowAllFields() override;
    QWidget *GetInitialFocusControl() const override;

private:
    void cbHideIncomingPasswordPropertiesEditValueChanged();
    void cbHideOutgoingPasswordPropertiesEditValueChanged();
    void edtEmailAddressPropertiesButtonClick();
    void edtWebmailURLPropertiesButtonClick();
    void BindAuthenticationType();

    TFieldDataLink *m_authenticationTypeLink = nullptr;

    std::unique_ptr<Ui::EditEmailAccountForm> m_form;
};
