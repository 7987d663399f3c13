#pragma once
// The find pane docked on top of a record view on the Search page: a text,
// a date and a category condition joined by AND or OR, with the buttons that
// run a search and the line that says how it went.

#include "ycFindCondition.h"
#include "ycInfoBase.h"

#include <QList>
#include <QWidget>
#include <memory>

class IFindExecutor;
class IFindFieldInfoProvider;
class QAction;
class TInfoClass;

namespace Ui {
class AdvancedFindForm;
}

enum TAdvancedFindState { afsNone = 0, afsReady = 1, afsSearching = 2, afsDone = 3 };

class TAdvancedFindForm : public QWidget
{
    Q_OBJECT

public:
    explicit TAdvancedFindForm(QWidget *parent = nullptr);
    ~TAdvancedFindForm() override;

    void Setup(const TInfoClass &infoClass, IFindFieldInfoProvider *provider, IFindExecutor *executor);

    void FindNow();
    void NewSearch();
    void ClearConditions();
    void RefreshResults();
    void SelectCategories();

    // The condition of the controls, in the dialect of the current connection.
    QString BuildCondition() const;

    // The chosen categories: the links of an unsaved holder record.
    QList<int> CategoryIDs() const;

    TAdvancedFindState State() const { return m_state; }
    int FoundCount() const { return m_foundCount; }
    QString PromptText() const;
    QStringList RecentTexts() const;
    QAction *FindAction() const { return m_actFind; }
    QAction *NewSearchAction() const { return m_actNewSearch; }
    QAction *ClearConditionsAction() const { return m_actClearConditions; }
    QAction *RefreshResultsAction() const { return m_actRefreshResults; }
    QAction *SelectCategoriesAction() const { return m_actSelectCategories; }

    static constexpr int MaxRecentTexts = 20;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void CreateActions();
    void FillFieldCombos();
    void FillTextFields();
    void SetState(TAdvancedFindState state);
    void UpdateEnabling();
    void UpdateValueVisibility();
    void RunSearch();
    void RememberText(const QString &text);
    void ShowCategoryNames();
    void AddTextCondition(TFindConditionComposite &composite) const;
    TFindTextConditionKind TextKind() const;
    TFindDateConditionKind DateKind() const;

    std::unique_ptr<Ui::AdvancedFindForm> ui;
    const TInfoClass *m_infoClass = nullptr;
    IFindFieldInfoProvider *m_provider = nullptr;
    IFindExecutor *m_executor = nullptr;
    QStringList m_abbrFieldNames;
    TFindFieldInfoDynArray m_textFields;
    TFindFieldInfoDynArray m_dateFields;
    TDomainObjectPtr<TInfoObject> m_holder;
    TAdvancedFindState m_state = afsNone;
    int m_foundCount = 0;
    bool m_optionsListening = false;

    QAction *m_actFind;
    QAction *m_actNewSearch;
    QAction *m_actClearConditions;
    QAction *m_actRefreshResults;
    QAction *m_actSelectCategories;
};
