#pragma once
// The fields a record type exports under a grid layout: those its view form
// lists, in the layout's column order.

#include "ycImportExportFields.h"

class TGridViewSetting;

class TExportableFieldInfoProvider
{
public:
    explicit TExportableFieldInfoProvider(int infoTypeID) : m_infoTypeID(infoTypeID) {}
    // Empty when the type has no view form.
    TExportableFieldInfoDynArray GetExportableFields(const TGridViewSetting &setting) const;

private:
    int m_infoTypeID;
};
