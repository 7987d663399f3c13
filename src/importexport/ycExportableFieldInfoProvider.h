#pragma once
// The fields a record type exports under a grid layout: those its view form
// lists, in the layout's column order.

#include "ycImportExportFields.h"

#include <memory>

class TGridViewSetting;

class TExportableFieldInfoProvider
{
public:
    explicit TExportableFieldInfoProvider(int infoTypeID) : m_infoTypeID(infoTypeID) {}
    // Empty when the type has no view form.
    TExportableFieldInfoDynArray GetExportableFields(const TGridViewSetting &setting) const;
    // The layout as the type's view shows it: a layout that was never stored
    // (a folder not yet shown) names no columns, and the grid's own
    // arrangement stands for it. The setting itself when there is no view form.
    std::unique_ptr<TGridViewSetting> Arranged(const TGridViewSetting &setting) const;

private:
    int m_infoTypeID;
};
