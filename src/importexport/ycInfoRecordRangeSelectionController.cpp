/*
 * Supplies the layout and rows that belong to whichever of four radio buttons is checked. Both
 * getters go through Prepare, which compares the checked button with m_madeFor and has MakeFor
 * rebuild when they differ. For the current view the caller's own pointers are handed back; for
 * the other ranges ReadRange opens a view setting and runs a query, and this object owns the
 * results. Since the buttons are read at each call, no signal has to announce a change of range.
 */
#include "ycInfoRecordRangeSelectionController.h"

#include "lists/InfoViewDataSet.h"
#include "util/ycDateTime.h"
#include "util/ycException.h"
#include "ycFolder.h"
#include "ycInfoClass.h"
#include "ycInfoMapper.h"
#include "ycInfoTypes.h"
#include "ycViewSetting.h"
#include "ycViewSettingStore.h"

#include <QRadioButton>
#include <QStringList>

namespace {

// Runs in the constructor's initializer list, because the class is held as a reference and must
// exist by then. An unknown type id is a caller's error, not a case to handle.
const TInfoClass &InfoClassOf(int infoTypeID)
{
    const TInfoClass *infoClass = TInfoTypeMgr::Instance().GetInfoClass(infoTypeID);
    YC_ASSERT(infoClass != nullptr);
    return *infoClass;
}

// " ORDER BY C_Title,C_Company DESC", as the record views sort.
QString OrderByOf(const TGridViewSetting &setting)
{
    QStringList parts;
    for (int i = 0; i < setting.SortInfo.GetCount(); ++i) {
        const TGridSortField &field = setting.SortInfo.Field(i);
        // Unsorted or nameless fields drop out. With C_Title ascending and C_Company set to
        // SortNone the result is " ORDER BY C_Title"; with nothing left it is empty, not a bare
        // ORDER BY.
        if (field.SortDirection == TGridSortField::SortNone || field.FieldName.isEmpty())
            continue;
        parts << field.FieldName + (field.SortDirection == TGridSortField::SortDescending ? QStringLiteral(" DESC")
                                                                                          : QString());
    }
    return parts.isEmpty() ? QString() : QStringLiteral(" ORDER BY ") + parts.join(QLatin1Char(','));
}

} // namespace

TInfoRecordRangeSelectionController::TInfoRecordRangeSelectionController(
    QRadioButton *currentView, TGridViewSetting *currentSetting, TDataSet *currentDataSet, int folderID,
    int infoTypeID, QRadioButton *allRecords, QRadioButton *folderAndSubFolders, QRadioButton *currentFolder)
    : m_currentView(currentView), m_allRecords(allRecords), m_folderAndSubFolders(folderAndSubFolders),
      m_currentFolder(currentFolder), m_currentSetting(currentSetting), m_currentDataSet(currentDataSet),
      m_folderID(folderID), m_infoTypeID(infoTypeID), m_infoClass(InfoClassOf(infoTypeID))
{
    m_allRecords->setText(m_infoClass.GetAllRecordsCaption());
    const bool hasFolder = folderID != NoneID;
    m_currentFolder->setEnabled(hasFolder);
    m_folderAndSubFolders->setEnabled(hasFolder);
    m_currentView->setEnabled(currentDataSet != nullptr && currentSetting != nullptr);
    // Preselects the narrowest range on offer: current view, then current folder, then all
    // records. Qt's isEnabled also reports false while a parent widget is disabled, so the state
    // of the surrounding form affects this choice.
    if (m_currentView->isEnabled())
        m_currentView->setChecked(true);
    else if (m_currentFolder->isEnabled())
        m_currentFolder->setChecked(true);
    else
        m_allRecords->setChecked(true);
}

TInfoRecordRangeSelectionController::~TInfoRecordRangeSelectionController() = default;

// Looks at the checked state only, so the choice can still be read after DisableAll. One button
// has to be checked whenever a getter is called.
QRadioButton *TInfoRecordRangeSelectionController::Checked() const
{
    for (QRadioButton *radio : {m_currentView, m_currentFolder, m_folderAndSubFolders, m_allRecords})
        if (radio->isChecked())
            return radio;
    YC_ASSERT(false && "no range chosen");
    return nullptr;
}

// Ask again after the radio choice changes instead of keeping the pointer: MakeFor frees the view
// setting and the rows of the range before.
TGridViewSetting *TInfoRecordRangeSelectionController::GetGridViewSetting()
{
    Prepare();
    return m_madeFor == m_currentView ? m_currentSetting : &m_viewSetting->GetGridViewSetting();
}

TDataSet *TInfoRecordRangeSelectionController::GetDataSet()
{
    Prepare();
    if (m_madeFor == m_currentView)
        return m_currentDataSet;
    // Callers must allow for null here.
    return m_dataSet ? &m_dataSet->DataSet() : nullptr;
}

QString TInfoRecordRangeSelectionController::GetRangeDescription() const
{
    return Checked()->text();
}

void TInfoRecordRangeSelectionController::DisableAll()
{
    for (QRadioButton *radio : {m_currentView, m_currentFolder, m_folderAndSubFolders, m_allRecords})
        radio->setEnabled(false);
}

// m_madeFor starts as null, so the first call always prepares. Only one range is held: going from
// the folder to all records and back reads the folder twice.
void TInfoRecordRangeSelectionController::Prepare()
{
    QRadioButton *checked = Checked();
    if (checked != m_madeFor)
        MakeFor(checked);
}

// The range counts as made only once its rows are read: after a read that
// failed, the next question reads again rather than answer with no rows.
void TInfoRecordRangeSelectionController::MakeFor(QRadioButton *radio)
{
    // Released before the new read, so choosing the current view also frees the rows of the last
    // range, and a failed read cannot leave them paired with another button.
    m_dataSet.reset();
    m_viewSetting.reset();
    m_madeFor = nullptr;
    if (radio != m_currentView)
        ReadRange(radio);
    m_madeFor = radio;
}

void TInfoRecordRangeSelectionController::ReadRange(QRadioButton *radio)
{
    const bool all = radio == m_allRecords;
    // A folder with its sub-folders uses the layout of the folder itself; all records have a
    // layout of their own, opened without a folder id.
    m_viewSetting = TViewSettingSources::Open(m_infoTypeID, all ? NoneID : m_folderID, all ? vstAllRecords : vstFolder);
    // The sort comes from the layout just opened, so that has to happen first. It enters the SQL
    // only if the type's data set class sorts in the query; CreateFromQuery receives it in both
    // cases.
    const bool sortsInQuery = TInfoViewDataSet::DataSetClassOf(m_infoClass).sortsInQuery;
    const QString orderBy = OrderByOf(m_viewSetting->GetGridViewSetting());
    const QString queryOrder = sortsInQuery ? orderBy : QString();
    const QString table = m_infoClass.TableName();
    IDataSetSourcePtr query;
    if (all)
        query = TInfoObjectGateway::FindNotDeleted(table, ckDetached, queryOrder);
    else if (radio == m_currentFolder)
        query = TInfoObjectGateway::FindInFolder(table, ckDetached, m_infoTypeID, m_folderID, queryOrder);
    else
        query = TInfoObjectGateway::FindInFolders(table, ckDetached, m_infoTypeID,
                                                  TFolderUtils::GetSubFolderIDs(m_infoTypeID, m_folderID, true),
                                                  queryOrder);
    m_dataSet = TInfoViewDataSet::CreateFromQuery(std::move(query), orderBy, m_infoClass);
}
