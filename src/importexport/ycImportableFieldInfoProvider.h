#pragma once
// The fields a record type offers for import: those its view form lists.

#include "ycImportExportFields.h"

class TImportableFieldInfoProvider
{
public:
    explicit TImportableFieldInfoProvider(int infoTypeID) : m_infoTypeID(infoTypeID) {}
    // Empty when the type has no view form.
    TFieldNameDisplayNamePairDynArray GetImportableFields() const;

private:
    int m_infoTypeID;
};
