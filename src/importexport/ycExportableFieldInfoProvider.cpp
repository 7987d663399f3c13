/*
 * Answers which fields a record type exports, and in what arrangement, by asking a temporary view
 * form. The layout is applied to that form's grid and read back, so columns the layout leaves out
 * are filled in from the grid itself.
 */
#include "ycExportableFieldInfoProvider.h"

#include "pages/InfoViewBaseForm.h"
#include "ycInfoClass.h"
#include "grid/ycGridView.h"
#include "grid/ycGridViewCustomizer.h"
#include "ycInfoTypes.h"
#include "ycViewSettings.h"

#include <memory>

namespace {

std::unique_ptr<TInfoViewBaseForm> ViewFormOf(int infoTypeID)
{
    const TInfoClass *infoClass = TInfoTypeMgr::Instance().GetInfoClass(infoTypeID);
    if (!infoClass)
        return {};
    const TInfoViewBaseForm::TFactory factory = TInfoViewBaseForm::ViewFormClassOf(*infoClass);
    // Made without a parent, so the returned pointer is the form's only owner; null when the class
    // has no view form.
    return factory ? std::unique_ptr<TInfoViewBaseForm>(factory(nullptr)) : nullptr;
}

std::unique_ptr<TGridViewSetting> ArrangedBy(TInfoViewBaseForm &form, const TGridViewSetting &setting)
{
    // This changes the form's own grid, which is why each call works on a fresh form.
    TcxGridViewCustomizer customizer(*form.GetGridView());
    customizer.ApplyFrom(setting);
    auto arranged = std::make_unique<TGridViewSetting>();
    customizer.SaveTo(*arranged);
    return arranged;
}

} // namespace

// A form of the type's view is made for the question and freed at once: the
// fields are its grid's columns as the layout arranges them.
TExportableFieldInfoDynArray TExportableFieldInfoProvider::GetExportableFields(const TGridViewSetting &setting) const
{
    const std::unique_ptr<TInfoViewBaseForm> form = ViewFormOf(m_infoTypeID);
    if (!form)
        return {};
    return form->GetExportableFields(*ArrangedBy(*form, setting));
}

std::unique_ptr<TGridViewSetting> TExportableFieldInfoProvider::Arranged(const TGridViewSetting &setting) const
{
    const std::unique_ptr<TInfoViewBaseForm> form = ViewFormOf(m_infoTypeID);
    // The caller owns the result, so the setting is rebuilt from its XML rather than handed out
    // itself.
    if (!form)
        return std::make_unique<TGridViewSetting>(setting.StretchColumnName, setting.SaveToXML());
    return ArrangedBy(*form, setting);
}
