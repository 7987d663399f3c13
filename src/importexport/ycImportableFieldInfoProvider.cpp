#include "ycImportableFieldInfoProvider.h"

TFieldNameDisplayNamePairDynArray TImportableFieldInfoProvider::GetImportableFields() const
{
    return {};
}
