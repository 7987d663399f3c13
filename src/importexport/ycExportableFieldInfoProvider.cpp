#include "ycExportableFieldInfoProvider.h"

#include "InfoViewBaseForm.h"
#include "ycInfoClass.h"
#include "ycGridView.h"
#include "ycGridViewCustomizer.h"
#include "ycInfoTypes.h"
#include "ycViewSettings.h"

#include <memory>

// A form of the type's view is made for the question and freed at once: the
// fields are its grid's columns as the layout arranges them. A layout that
// was never stored (a folder not yet shown) names no columns; the grid's own
// arrangement then stands, as the view would show it.
TExportableFieldInfoDynArray TExportableFieldInfoProvider::GetExportableFields(const TGridViewSetting &setting) const
{
    const TInfoClass *infoClass = TInfoTypeMgr::Instance().GetInfoClass(m_infoTypeID);
    if (!infoClass)
        return {};
    const TInfoViewBaseForm::TFactory factory = TInfoViewBaseForm::ViewFormClassOf(*infoClass);
    if (!factory)
        return {};
    const std::unique_ptr<TInfoViewBaseForm> form(factory(nullptr));
    TcxGridViewCustomizer customizer(*form->GetGridView());
    customizer.ApplyFrom(setting);
    TGridViewSetting arranged;
    customizer.SaveTo(arranged);
    return form->GetExportableFields(arranged);
}
