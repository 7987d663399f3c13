#include "ycImportableFieldInfoProvider.h"

#include "pages/InfoViewBaseForm.h"
#include "ycInfoClass.h"
#include "ycInfoTypes.h"

#include <memory>

// A form of the type's view is made for the question and freed at once: the
// fields are its grid's columns.
TFieldNameDisplayNamePairDynArray TImportableFieldInfoProvider::GetImportableFields() const
{
    const TInfoClass *infoClass = TInfoTypeMgr::Instance().GetInfoClass(m_infoTypeID);
    if (!infoClass)
        return {};
    const TInfoViewBaseForm::TFactory factory = TInfoViewBaseForm::ViewFormClassOf(*infoClass);
    if (!factory)
        return {};
    const std::unique_ptr<TInfoViewBaseForm> form(factory(nullptr));
    return form->GetImportableFields();
}
