/*
 * Turns the find controls into one SQL condition, hands it to an executor and shows how many
 * records came back. Setup must run before a search, since it supplies the record class, the field
 * provider and the executor. After that the form moves between ready, searching and done, and
 * m_state decides both the prompt line and which controls are enabled. The combo positions double
 * as indexes into the field arrays, so combos and arrays are refilled together. Recent search
 * texts are loaded in the constructor, reordered by each search that starts from Find Now and
 * saved in the destructor.
 */
#include "AdvancedFindForm.h"
#include "ui_AdvancedFindForm.h"

#include "pages/FindExecutor.h"
#include "dialogs/SelectCategoriesForm.h"
#include "db/ycDB.h"
#include "util/ycException.h"
#include "util/ycFormat.h"
#include "ycInfoClass.h"
#include "ycMRUItems.h"
#include "ycOptionsNotification.h"
#include "ycUIUtils.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

namespace {

// Signals stay on here, so refilling a kind combo can run UpdateValueVisibility halfway; that is
// harmless, because TextKind and DateKind treat an empty combo as "any".
void FillKindCombo(QComboBox *combo, const TFindListItems &items)
{
    combo->clear();
    for (const TFindListItem &item : items)
        combo->addItem(item.Caption, item.Value);
}

// Item i stands for fields[i], and the condition builders index the array with the combo's current
// position, so entries must not be sorted or skipped.
void FillFieldCombo(QComboBox *combo, const TFindFieldInfoDynArray &fields)
{
    const bool blocked = combo->blockSignals(true);
    combo->clear();
    for (int i = 0; i < fields.size(); ++i)
        combo->addItem(fields.at(i).Caption, i);
    // Puts back the earlier blocking state instead of plain false, so a caller that had already
    // blocked the combo keeps it blocked.
    combo->blockSignals(blocked);
}

QAction *MakeAction(QObject *owner, const char *name, const QString &text)
{
    auto *action = new QAction(text, owner);
    action->setObjectName(QLatin1String(name));
    return action;
}

} // namespace

// The order matters: setupUi creates the widgets the other lines use, and CreateActions must come
// before SetState, because UpdateEnabling dereferences the action pointers, which have no initial
// value in the class.
TAdvancedFindForm::TAdvancedFindForm(QWidget *parent) : QWidget(parent), ui(std::make_unique<Ui::AdvancedFindForm>())
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("TAdvancedFindForm"));
    // The pane keeps its height; the record list takes the rest.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    CreateActions();
    ui->pnlPrompt->SetAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QStringList texts;
    TMRUItemsManager::LoadFindTexts(texts);
    // The newest text is at the front, as RememberText inserts at 0, so trimming from the end
    // drops the oldest.
    while (texts.size() > MaxRecentTexts)
        texts.removeLast();
    ui->edtTextConditionValue->addItems(texts);
    // Adding items to an empty combo can select the first one; -1 leaves the box blank instead of
    // starting with an old search text.
    ui->edtTextConditionValue->setCurrentIndex(-1);
    ui->edtTextConditionValue->installEventFilter(this);
    // lineEdit() is null unless the combo is editable, so the form layout has to keep it so. Both
    // objects are filtered because the Enter key may arrive at either.
    ui->edtTextConditionValue->lineEdit()->installEventFilter(this);
    ui->edtDateConditionValue->SetAllowSelectCalendar(true);
    connect(ui->cbTextConditionKind, &QComboBox::currentIndexChanged, this, &TAdvancedFindForm::UpdateValueVisibility);
    connect(ui->cbDateConditionKind, &QComboBox::currentIndexChanged, this, &TAdvancedFindForm::UpdateValueVisibility);
    SetState(afsNone);
}

TAdvancedFindForm::~TAdvancedFindForm()
{
    // The listener's lambda captures this, so it has to be gone before the form is. It exists only
    // if Setup was called for TContact.
    if (m_optionsListening)
        TOptionsNotificationMgr::Instance().RemoveListener(this);
    try {
        TMRUItemsManager::SaveFindTexts(RecentTexts());
    } catch (const std::exception &error) {
        // A destructor cannot raise: the word list stays as it was.
        qWarning("The recent find texts were not saved: %s", error.what());
    }
}

// The form owns the actions as their parent. Each button takes its text and enabled state from its
// default action, which is why UpdateEnabling switches actions and leaves the buttons alone.
void TAdvancedFindForm::CreateActions()
{
    m_actFind = MakeAction(this, "actFind", tr("Find Now"));
    m_actNewSearch = MakeAction(this, "actNewSearch", tr("New Search"));
    m_actClearConditions = MakeAction(this, "actClearConditions", tr("Clear Condition"));
    m_actRefreshResults = MakeAction(this, "actRefreshResults", tr("Refresh Result"));
    m_actSelectCategories = MakeAction(this, "actSelectCategories", tr("Categories..."));
    ui->btnFind->setDefaultAction(m_actFind);
    ui->btnNewSearch->setDefaultAction(m_actNewSearch);
    ui->btnClearConditions->setDefaultAction(m_actClearConditions);
    ui->btnRefreshResults->setDefaultAction(m_actRefreshResults);
    ui->btnSelectCategories->setDefaultAction(m_actSelectCategories);
    connect(m_actFind, &QAction::triggered, this, &TAdvancedFindForm::FindNow);
    connect(m_actNewSearch, &QAction::triggered, this, &TAdvancedFindForm::NewSearch);
    connect(m_actClearConditions, &QAction::triggered, this, &TAdvancedFindForm::ClearConditions);
    connect(m_actRefreshResults, &QAction::triggered, this, &TAdvancedFindForm::RefreshResults);
    connect(m_actSelectCategories, &QAction::triggered, this, &TAdvancedFindForm::SelectCategories);
}

// Keeps raw pointers to the class, the provider and the executor, so these must outlive their use
// by the form. The holder is a fresh record that just carries the chosen categories. Combos are
// filled before ClearConditions, which selects entries in them, and the ready state comes last.
void TAdvancedFindForm::Setup(const TInfoClass &infoClass, IFindFieldInfoProvider *provider, IFindExecutor *executor)
{
    YC_ASSERT(provider != nullptr && executor != nullptr);
    m_infoClass = &infoClass;
    m_abbrFieldNames = infoClass.GetAbbrFieldNames();
    m_holder = infoClass.Create();
    m_provider = provider;
    m_executor = executor;
    m_textFields = provider->GetFindFields(0);
    m_dateFields = provider->GetFindFields(1);
    FillFieldCombos();
    ClearConditions();
    m_foundCount = 0;
    SetState(afsReady);
    // Only contacts have fields whose captions can change through the options, so other classes
    // register no listener and the destructor has none to remove.
    if (infoClass.ClassName() == QLatin1String("TContact")) {
        m_optionsListening = true;
        TOptionsNotificationMgr::Instance().AddListener(this, [this](TOptionsChangeKinds kinds) {
            if (kinds & ockContact)
                FillTextFields();
        });
    }
}

void TAdvancedFindForm::FillFieldCombos()
{
    FillFieldCombo(ui->cbTextField, m_textFields);
    FillFieldCombo(ui->cbDateField, m_dateFields);
    TFindListItems kinds;
    TFindUtils::FillTextConditionKinds(kinds);
    FillKindCombo(ui->cbTextConditionKind, kinds);
    // The list is reused, so it is emptied to keep text kinds out of the date combo.
    kinds.clear();
    TFindUtils::FillDateConditionKinds(kinds);
    FillKindCombo(ui->cbDateConditionKind, kinds);
}

void TAdvancedFindForm::FillTextFields()
{
    // Contact options rename fields; the chosen entry stays where it was.
    const int index = ui->cbTextField->currentIndex();
    m_textFields = m_provider->GetFindFields(0);
    FillFieldCombo(ui->cbTextField, m_textFields);
    // The position is clamped in case the new list is shorter: index 5 with four entries becomes
    // 3, and an empty list gives -1.
    ui->cbTextField->setCurrentIndex(qMin(index, ui->cbTextField->count() - 1));
}

// The text kind goes back to "contains", which leaves its value box visible, while the date kind
// goes back to "any", which hides the date editor. The AND/OR choice is not touched.
void TAdvancedFindForm::ClearConditions()
{
    ui->cbTextField->setCurrentIndex(ui->cbTextField->count() > 0 ? 0 : -1);
    ui->cbTextConditionKind->setCurrentIndex(ui->cbTextConditionKind->findData(int(ftckContains)));
    ui->edtTextConditionValue->setEditText(QString());
    ui->cbDateField->setCurrentIndex(ui->cbDateField->count() > 0 ? 0 : -1);
    ui->cbDateConditionKind->setCurrentIndex(ui->cbDateConditionKind->findData(int(fdckAny)));
    ui->edtDateConditionValue->ClearDate();
    if (m_holder)
        for (const int id : m_holder->GetCategories().GetIDs())
            m_holder->GetCategories().Remove(id);
    ShowCategoryNames();
    // Called directly because setting a combo to the index it already has emits no signal.
    UpdateValueVisibility();
    ui->edtTextConditionValue->setFocus();
}

QList<int> TAdvancedFindForm::CategoryIDs() const
{
    return m_holder ? m_holder->GetCategories().GetIDs() : QList<int>();
}

void TAdvancedFindForm::ShowCategoryNames()
{
    ui->edtCategoryConditionValue->setText(m_holder ? m_holder->GetCategories().GetNamesText() : QString());
}

void TAdvancedFindForm::SelectCategories()
{
    YC_ASSERT(m_holder != nullptr);
    if (TSelectCategoriesForm::Execute(*m_holder, window()))
        ShowCategoryNames();
}

// Hides a value editor whose kind is "any", since its value plays no part in the condition then.
void TAdvancedFindForm::UpdateValueVisibility()
{
    ui->edtTextConditionValue->setVisible(TextKind() != ftckAny);
    ui->edtDateConditionValue->setVisible(DateKind() != fdckAny);
}

// With nothing selected currentData() is invalid and the answer is "any", so an unfilled combo
// adds no condition.
TFindTextConditionKind TAdvancedFindForm::TextKind() const
{
    const QVariant kind = ui->cbTextConditionKind->currentData();
    return kind.isValid() ? TFindTextConditionKind(kind.toInt()) : ftckAny;
}

TFindDateConditionKind TAdvancedFindForm::DateKind() const
{
    const QVariant kind = ui->cbDateConditionKind->currentData();
    return kind.isValid() ? TFindDateConditionKind(kind.toInt()) : fdckAny;
}

// Adds nothing for kind "any", blank text or a field index outside the array. Otherwise the text
// is matched against the field's columns and, for "starts with" and "equal to", also against those
// columns that are listed as abbreviation fields.
void TAdvancedFindForm::AddTextCondition(TFindConditionComposite &composite) const
{
    const QString text = ui->edtTextConditionValue->currentText().trimmed();
    const TFindTextConditionKind kind = TextKind();
    const int field = ui->cbTextField->currentIndex();
    if (kind == ftckAny || text.isEmpty() || field < 0 || field >= m_textFields.size())
        return;
    const QStringList &columns = m_textFields.at(field).FieldNames;
    TycConnectionBase &dialect = *GetCurrentConnection();
    // The initials are other spellings of the same text: they stand beside
    // it as alternatives, whatever joins the text, date and categories.
    auto group = std::make_unique<TFindConditionComposite>(dialect, fcoOr);
    group->AddText(columns, kind, text);
    if (kind == ftckStartsWith || kind == ftckEqualTo) {
        const QString any = QStringLiteral("%");
        // An entry must follow a semicolon to match. For the text ab, "starts with" gives %;ab%
        // and "equal to" gives %;ab;%, where the second semicolon makes the whole entry match. The
        // text is escaped so that its own wildcards count as plain characters.
        const QString pattern = any + QLatin1Char(';') + dialect.EscapeLikePattern(text, 1)
            + (kind == ftckEqualTo ? QStringLiteral(";") : QString()) + any;
        for (const QString &column : columns) {
            if (!m_abbrFieldNames.contains(column, Qt::CaseInsensitive))
                continue;
            group->AddSQL(Format(QStringLiteral("%s LIKE %s"), {column, dialect.StrToSQL(pattern)})
                          + dialect.GetLikeEscapeClause());
        }
    }
    // A count of one means no abbreviation column joined in, so the text goes straight into the
    // outer composite and the group is dropped.
    if (group->GetCount() == 1)
        composite.AddText(columns, kind, text);
    else
        composite.Add(std::move(group));
}

// Joins up to three parts, text, date and categories, with the chosen operator. A part that is not
// filled in is left out instead of being added as an empty term.
QString TAdvancedFindForm::BuildCondition() const
{
    YC_ASSERT(m_infoClass != nullptr);
    TycConnectionBase &dialect = *GetCurrentConnection();
    const TFindConditionOperator op = ui->rbAndCondition->isChecked() ? fcoAnd : fcoOr;
    TFindConditionComposite composite(dialect, op);
    AddTextCondition(composite);
    if (DateKind() != fdckAny && !ui->edtDateConditionValue->IsEmptyDate()) {
        const int field = ui->cbDateField->currentIndex();
        if (field >= 0 && field < m_dateFields.size())
            composite.AddDate(m_dateFields.at(field).FieldNames, DateKind(), ui->edtDateConditionValue->Date());
    }
    if (const QList<int> categories = CategoryIDs(); !categories.isEmpty()) {
        QStringList ids;
        for (const int id : categories)
            ids << QString::number(id);
        // Categories 3 and 7 give IN (3,7), so a record linked to either one matches, whichever
        // operator joins the parts. The table and key name tie the subquery to the outer row.
        composite.AddSQL(Format(QStringLiteral("EXISTS (SELECT C_CategoryID FROM T_InfoCategory WHERE C_InfoTypeID = "
                                               "%0:d AND C_InfoID = %1:s.%2:s AND C_CategoryID IN (%3:s))"),
                                {m_infoClass->GetInfoTypeID(), m_infoClass->TableName(), m_infoClass->KeyFieldName(),
                                 ids.join(QLatin1Char(','))}));
    }
    return composite.GetSQL();
}

void TAdvancedFindForm::FindNow()
{
    // A date condition typed and not read must not search with the date before it.
    if (DateKind() != fdckAny && !ui->edtDateConditionValue->CommitTypedText()) {
        ui->edtDateConditionValue->setFocus();
        return;
    }
    // Runs before the search and also puts the trimmed text into the box, so the box shows what is
    // searched for.
    RememberText(ui->edtTextConditionValue->currentText().trimmed());
    RunSearch();
}

void TAdvancedFindForm::RefreshResults()
{
    RunSearch();
}

// Shared by the first search and a refresh. The executor's return value becomes the found count.
void TAdvancedFindForm::RunSearch()
{
    YC_ASSERT(m_executor != nullptr);
    const TAdvancedFindState before = m_state;
    // When the form was already done, m_state is set without SetState, so UpdateEnabling does not
    // run and the condition controls stay disabled. The caption is then written by hand for both
    // cases.
    TUIUtils::RunWithWaitCursor(false, [this, before]() {
        // A refresh keeps the controls of the done state while it runs.
        if (before == afsDone)
            m_state = afsSearching;
        else
            SetState(afsSearching);
        ui->pnlPrompt->SetCaption(QLatin1Char(' ') + PromptText());
        // repaint() draws at once; an ordinary update would wait for the event loop, which is busy
        // until the search returns.
        ui->pnlPrompt->repaint();
        try {
            m_foundCount = m_executor->ExecuteFind(BuildCondition());
        } catch (...) {
            // After a failure in building or running the condition the form still ends in the done
            // state with a count of zero, so New Search is available. The exception goes on to the
            // caller.
            m_foundCount = 0;
            SetState(afsDone);
            throw;
        }
        SetState(afsDone);
    });
}

// Drops the result but keeps the conditions, so they can be adjusted; ClearConditions is what
// empties them.
void TAdvancedFindForm::NewSearch()
{
    YC_ASSERT(m_executor != nullptr);
    m_executor->ClearFind();
    m_foundCount = 0;
    SetState(afsReady);
}

void TAdvancedFindForm::RememberText(const QString &text)
{
    if (text.isEmpty())
        return;
    QComboBox *combo = ui->edtTextConditionValue;
    // Walks backwards so that a removal does not shift items still to be checked. Searching for
    // "Smith" replaces a stored "smith" and moves it to the front.
    for (int i = combo->count() - 1; i >= 0; --i)
        if (combo->itemText(i).compare(text, Qt::CaseInsensitive) == 0)
            combo->removeItem(i);
    combo->insertItem(0, text);
    // With 20 texts stored, a new one makes 21 and the last is dropped.
    while (combo->count() > MaxRecentTexts)
        combo->removeItem(combo->count() - 1);
    // Removing items can change the edit text; selecting the first item shows the searched text
    // again.
    combo->setCurrentIndex(0);
}

QStringList TAdvancedFindForm::RecentTexts() const
{
    QStringList texts;
    for (int i = 0; i < ui->edtTextConditionValue->count(); ++i)
        texts << ui->edtTextConditionValue->itemText(i);
    return texts;
}

QString TAdvancedFindForm::PromptText() const
{
    switch (m_state) {
    case afsNone:
        return {};
    case afsReady:
        return tr("Fill the conditions first, then click 'Find Now'.");
    case afsSearching:
        return tr("Searching, please wait...");
    case afsDone:
        return m_foundCount <= 0 ? tr("Search completed. No record found.")
                                 : Format(tr("Search completed. %d record(s) found."), {m_foundCount});
    }
    // Reached only with a value outside the four states.
    RaiseAssertion(__FILE__, __LINE__, "find state");
}

// m_state must be set first, because PromptText and UpdateEnabling both read it.
void TAdvancedFindForm::SetState(TAdvancedFindState state)
{
    m_state = state;
    ui->pnlPrompt->SetCaption(state == afsNone ? QString() : QLatin1Char(' ') + PromptText());
    UpdateEnabling();
}

// Conditions can be edited in each state but done. There they are locked, so a refresh repeats the
// conditions that gave the result until New Search unlocks them.
void TAdvancedFindForm::UpdateEnabling()
{
    const bool done = m_state == afsDone;
    m_actNewSearch->setEnabled(done);
    m_actRefreshResults->setEnabled(done);
    m_actFind->setEnabled(!done);
    m_actClearConditions->setEnabled(!done);
    m_actSelectCategories->setEnabled(!done);
    for (QWidget *control : {static_cast<QWidget *>(ui->cbTextField), static_cast<QWidget *>(ui->cbTextConditionKind),
                             static_cast<QWidget *>(ui->cbDateField), static_cast<QWidget *>(ui->cbDateConditionKind),
                             static_cast<QWidget *>(ui->edtTextConditionValue),
                             static_cast<QWidget *>(ui->edtDateConditionValue),
                             static_cast<QWidget *>(ui->rbAndCondition), static_cast<QWidget *>(ui->rbOrCondition)})
        control->setEnabled(!done);
    ui->edtDateConditionValue->SetHotTrackUltraFlatStyle(!done);
}

bool TAdvancedFindForm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // While Find is disabled Enter is passed on as usual. When it starts a search the key is
        // consumed, so the combo does not handle it as well.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && m_actFind->isEnabled()) {
            FindNow();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
