#pragma once
// The four ranges a record list can be exported or printed from: the
// current view, the current folder, the folder with its sub-folders, or all
// records of the type. The layout and rows of a range other than the current
// view are made when first asked for and kept until another range is
// chosen; their view setting is only read, never saved.

#include <QString>
#include <memory>

class QRadioButton;
class TDataSet;
class TGridViewSetting;
class TInfoClass;
class TInfoViewDataSet;
class TViewSetting;

class TInfoRecordRangeSelectionController
{
public:
    // `currentSetting` and `currentDataSet` may be missing (no record view);
    // `folderID` may be the none id (no folder shown).
    TInfoRecordRangeSelectionController(QRadioButton *currentView, TGridViewSetting *currentSetting,
                                        TDataSet *currentDataSet, int folderID, int infoTypeID,
                                        QRadioButton *allRecords, QRadioButton *folderAndSubFolders,
                                        QRadioButton *currentFolder);
    ~TInfoRecordRangeSelectionController();

    TGridViewSetting *GetGridViewSetting();
    TDataSet *GetDataSet();
    // The checked radio's caption.
    QString GetRangeDescription() const;
    void DisableAll();

private:
    QRadioButton *Checked() const;
    void Prepare();
    void MakeFor(QRadioButton *radio);
    void ReadRange(QRadioButton *radio);

    QRadioButton *m_currentView;
    QRadioButton *m_allRecords;
    QRadioButton *m_folderAndSubFolders;
    QRadioButton *m_currentFolder;
    TGridViewSetting *m_currentSetting;
    TDataSet *m_currentDataSet;
    int m_folderID;
    int m_infoTypeID;
    const TInfoClass &m_infoClass;
    QRadioButton *m_madeFor = nullptr;
    std::unique_ptr<TViewSetting> m_viewSetting;
    std::unique_ptr<TInfoViewDataSet> m_dataSet;
};
