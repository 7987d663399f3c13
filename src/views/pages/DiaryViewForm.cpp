/*
 * Sets up the diary grid with its icon, date and title columns and supplies the editor for the
 * lower pane and the rows of the details pane. Columns are added before FormCreate runs. The date
 * column is recognised by its field name, which lets it count as findable although the grid does
 * not edit it.
 */
#include "DiaryViewForm.h"

#include "Diary.h"
#include "editors/EditDiaryFrame.h"
#include "images/ImagesStore.h"
#include "util/ycDateUtils.h"
#include "ycDiaryUtils.h"
#include "grid/ycGridView.h"

namespace {

const QString kPrefix = QStringLiteral("grdListMainView");

const std::vector<TViewFieldEntry> &DiaryDetailsRows()
{
    static const std::vector<TViewFieldEntry> rows = {
        {"C_Title", "Title", true},
        {"C_CreationTime", "Creation Time", true},
        {"C_LastModificationTime", "Last Modification Time", true},
    };
    return rows;
}

} // namespace

TDiaryViewForm::TDiaryViewForm(QWidget *parent) : TInfoViewBaseForm(TDiary::StaticInfoClass(), parent)
{
    setObjectName(QStringLiteral("TDiaryViewForm"));
    TycGridColumn icon = TextColumn(kPrefix, QStringLiteral("C_IconKind"), tr("Icon"), true, 120);
    icon.kind = TycGridColumnKind::ImageCombo;
    // Each choice carries its stored value, caption and picture, so the grid can show the icon
    // kind without further lookup.
    for (const TChoiceItem &item : TDiaryUtils::IconKindItems())
        icon.items.push_back(
            {item.value, item.caption, TImagesStore::Icon(TImagesStore::DiaryIconKindImageIndex(item.value))});
    TycGridColumn date = TextColumn(kPrefix, TDiary::DateFieldName(), tr("Date"), true, 110);
    date.kind = TycGridColumnKind::Date;
    date.editable = false;
    TycGridColumn title = TextColumn(kPrefix, TDiary::NameFieldName(), tr("Title"), true, 300);
    AddColumns(GetGridView(), {icon, date, title});
    FormCreate();
}


TInfoViewBaseForm::TCommentFrameFactory TDiaryViewForm::GetCommentFrameClass() const
{
    // The factory captures nothing, so it stays valid apart from this form; the new editor is
    // handed to the given parent.
    return [](QWidget *parent) -> TInfoCommentFrame * { return new TEditDiaryFrame(parent); };
}

bool TDiaryViewForm::IsDateColumn(int column) const
{
    // Comparing the field name, not a fixed position, keeps this right if columns are added or
    // reordered.
    return GetGridView()->Column(column).fieldName == TDiary::DateFieldName();
}

bool TDiaryViewForm::IsFindableColumn(int column) const
{
    return IsDateColumn(column) || TInfoViewBaseForm::IsFindableColumn(column);
}

TDiaryAllFieldsFrame::TDiaryAllFieldsFrame(QWidget *parent) : TRecordAllFieldsFrame(DiaryDetailsRows(), {}, parent)
{
    setObjectName(QStringLiteral("TDiaryAllFieldsFrame"));
}
