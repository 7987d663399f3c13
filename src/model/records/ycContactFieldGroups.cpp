// The groups of contact columns that a find can search.

#include "ycFindCondition.h"

#include "util/ycContnrs.h"
#include "util/ycException.h"

#include <QCoreApplication>

namespace {

struct TGroup
{
    // Holds the untranslated source text. QT_TRANSLATE_NOOP only marks it for the translation
    // tools; the lookup happens in GetGroupCaption.
    const char *caption;
    QStringList columns;
};

// Built on the first call and kept for the rest of the run. An entry's position is its group
// number, so reordering entries changes what a number means. GroupCount must equal the number of
// entries, seven here, because callers check against it and not against the vector's size.
const std::vector<TGroup> &Groups()
{
    // clang-format off
    static const std::vector<TGroup> groups = {
        {QT_TRANSLATE_NOOP("TContactFieldGroupInfo", "Name Fields"),
         {"C_Title", "C_TitleAbbr", "C_FullName", "C_FullNameAbbr"}},
        {QT_TRANSLATE_NOOP("TContactFieldGroupInfo", "Company Fields"),
         {"C_Company", "C_WorkPosition", "C_Department", "C_Office", "C_Chief", "C_Assistant"}},
        {QT_TRANSLATE_NOOP("TContactFieldGroupInfo", "Address Fields"),
         {"C_HomeStreet", "C_HomeCity", "C_HomeState", "C_HomeZipcode", "C_HomeCountry",
          "C_BusinessStreet", "C_BusinessCity", "C_BusinessState", "C_BusinessZipcode", "C_BusinessCountry"}},
        {QT_TRANSLATE_NOOP("TContactFieldGroupInfo", "Phone Fields"),
         {"C_HomePhone", "C_HomePhone2", "C_HomePhone3", "C_HomePhone4", "C_HomeFax",
          "C_BusinessPhone", "C_BusinessPhone2", "C_BusinessPhone3", "C_BusinessPhone4", "C_BusinessFax",
          "C_Mobile", "C_Mobile2", "C_Mobile3", "C_Mobile4", "C_PAS", "C_Pager"}},
        {QT_TRANSLATE_NOOP("TContactFieldGroupInfo", "E-mail Fields"),
         {"C_Email", "C_Email2", "C_Email3", "C_Email4"}},
        {QT_TRANSLATE_NOOP("TContactFieldGroupInfo", "Web Page Fields"),
         {"C_PersonalWebPage", "C_BusinessWebPage"}},
        {QT_TRANSLATE_NOOP("TContactFieldGroupInfo", "IM Address Fields"),
         {"C_IM", "C_IM2", "C_IM3", "C_IM4"}},
    };
    // clang-format on
    return groups;
}

} // namespace

QString TContactFieldGroupInfo::GetGroupCaption(int group)
{
    // The check has to come first, since the vector's operator[] does not test its index.
    CheckListIndex(group, GroupCount);
    // Translating on each call lets the caption follow a change of language.
    return QCoreApplication::translate("TContactFieldGroupInfo", Groups()[std::size_t(group)].caption);
}

QStringList TContactFieldGroupInfo::GetGroupColumns(int group)
{
    CheckListIndex(group, GroupCount);
    return Groups()[std::size_t(group)].columns;
}

// Offers each group as one find field that covers all its columns, in group order. Group 5, for
// example, becomes "Web Page Fields" over C_PersonalWebPage and C_BusinessWebPage. With none set
// the result is empty.
TFindFieldInfoDynArray TContactFieldGroupInfo::GetFieldInfos(bool none)
{
    TFindFieldInfoDynArray infos;
    if (none)
        return infos;
    for (int group = 0; group < GroupCount; ++group)
        infos.append({GetGroupCaption(group), GetGroupColumns(group)});
    return infos;
}
