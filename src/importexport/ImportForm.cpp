#include "ImportForm.h"
#include "ui_ImportForm.h"

#include "DialogFactory.h"
#include "ImportDataProvider.h"
#include "ycActionButtonLink.h"
#include "ycCSVFileReader.h"
#include "ycFolderTreeNodes.h"
#include "ycFormat.h"
#include "ycImportFieldMatchRules.h"
#include "ycImportOriginalDataParser.h"
#include "ycImportableFieldInfoProvider.h"
#include "ycImporter.h"
#include "ycInfoClass.h"
#include "ycInfoTypes.h"
#include "ycMsgBox.h"
#include "ycOptions.h"
#include "ycUIUtils.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QMenu>
#include <QPushButton>

namespace {

const QString CsvTypeName = QStringLiteral("CSV file");
const QString NoneItem = QStringLiteral("[None]");

} // namespace

TImportForm::TImportForm(int infoTypeID, int folderID, TFieldNameDisplayNamePairDynArray fields, QWidget *owner)
    : TycBaseForm(owner), ui(std::make_unique<Ui::ImportForm>()), m_infoTypeID(infoTypeID), m_folderID(folderID),
      m_fields(std::move(fields))
{
    ui->setupUi(this);
    const TInfoClass *infoClass = TInfoTypeMgr::Instance().GetInfoClass(infoTypeID);
    YC_ASSERT(infoClass != nullptr);
    setWindowTitle(FormatArgs(QStringLiteral("Import %s"), infoClass->GetInfoTypeName()));
    CreateActions();
    ui->cbImportFileType->addItem(CsvTypeName);
    ui->lvFieldMapping->setContextMenuPolicy(Qt::CustomContextMenu);
    ui->lvFieldMapping->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    ui->lblImportingPrompt->setVisible(false);
    ui->pbProgress->setVisible(false);
    const bool diary = infoClass->ClassName() == QLatin1String("TDiary");
    ui->lblImportTo->setVisible(!diary);
    ui->tvFolderList->setVisible(!diary);
    if (!diary)
        FillFolderTree(folderID);
    FillTargetLists();
    connect(ui->btnBrowseFile, &QToolButton::clicked, this, &TImportForm::BrowseFile);
    connect(ui->btnRestoreFieldMappingAsDefault, &QPushButton::clicked, this, &TImportForm::RestoreDefaultMapping);
    connect(ui->lvFieldMapping, &QTableWidget::itemSelectionChanged, this, &TImportForm::RowSelected);
    connect(ui->cbTargetFieldList, &QComboBox::textActivated, this, &TImportForm::TargetChosen);
    connect(ui->lvFieldMapping, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { ShowMappingPopup(ui->lvFieldMapping->viewport()->mapToGlobal(pos)); });
    connect(ui->lvFieldMapping, &QTableWidget::cellDoubleClicked, this, [this] { ShowMappingPopup(QCursor::pos()); });
    ShowStep(0);
}

TImportForm::~TImportForm() = default;

bool TImportForm::Execute(int infoTypeID, int folderID, QWidget *owner)
{
    TImportForm form(infoTypeID, folderID, TImportableFieldInfoProvider(infoTypeID).GetImportableFields(), owner);
    return form.ShowModal() == QDialog::Accepted;
}

void TImportForm::CreateActions()
{
    m_actPrevStep = TActionButtonLink::CreateAction(this, "actPrevStep", QStringLiteral("< &Back"));
    m_actNextStep = TActionButtonLink::CreateAction(this, "actNextStep", QStringLiteral("&Next >"));
    m_actStartImport = TActionButtonLink::CreateAction(this, "actStartImport", QStringLiteral("&Import"));
    m_actCancel = TActionButtonLink::CreateAction(this, "actCancel", QStringLiteral("Cancel"));
    m_actClose = TActionButtonLink::CreateAction(this, "actClose", QStringLiteral("Close"));
    connect(m_actPrevStep, &QAction::triggered, this, [this] { ShowStep(m_step - 1); });
    connect(m_actNextStep, &QAction::triggered, this, [this] {
        if (CheckStep())
            ShowStep(m_step + 1);
    });
    connect(m_actStartImport, &QAction::triggered, this, &TImportForm::StartImport);
    connect(m_actCancel, &QAction::triggered, this, &TImportForm::CancelClicked);
    connect(m_actClose, &QAction::triggered, this, &QDialog::accept);
    TActionButtonLink::Link(ui->btnPrevStep, m_actPrevStep);
    TActionButtonLink::Link(ui->btnNextStep, m_actNextStep);
    TActionButtonLink::Link(ui->btnStartImport, m_actStartImport);
    TActionButtonLink::Link(ui->btnCancel, m_actCancel);
    ui->btnNextStep->setDefault(true);
}


void TImportForm::FillFolderTree(int folderID)
{
    ui->tvFolderList->setFont(TOptions::Instance().GetFolderFont());
    TTreeWidgetFolderNodes nodes(ui->tvFolderList);
    TFolderUtils::FillFolderTree(m_infoTypeID, nodes, false, false);
    ui->tvFolderList->expandAll();
    if (auto *node = static_cast<QTreeWidgetItem *>(nodes.FindNode(folderID)))
        ui->tvFolderList->setCurrentItem(node);
    else if (ui->tvFolderList->topLevelItemCount() > 0)
        ui->tvFolderList->setCurrentItem(ui->tvFolderList->topLevelItem(0));
}

void TImportForm::FillTargetLists()
{
    ui->cbTargetFieldList->addItem(QString());
    m_pmFieldMapping = new QMenu(this);
    m_pmFieldMapping->setObjectName(QStringLiteral("pmFieldMapping"));
    auto addItem = [this](const QString &text) {
        QAction *item = m_pmFieldMapping->addAction(text);
        item->setCheckable(true);
        connect(item, &QAction::triggered, this, [this, text] { TargetChosen(text == NoneItem ? QString() : text); });
    };
    addItem(NoneItem);
    for (const TFieldNameDisplayNamePair &pair : m_fields) {
        ui->cbTargetFieldList->addItem(pair.DisplayName);
        addItem(pair.DisplayName);
    }
}

// --- steps --------------------------------------------------------------------------------------

void TImportForm::ShowStep(int step)
{
    m_step = step;
    ui->stkSteps->setCurrentIndex(step);
    m_actPrevStep->setEnabled(step > 0);
    m_actNextStep->setEnabled(step != 2);
    m_actStartImport->setEnabled(step == 2);
    if (step == 2) {
        ui->lblImportingFileName->setText(QFileInfo(ui->edtImportFile->text()).fileName());
        const QTreeWidgetItem *folder = ui->tvFolderList->currentItem();
        ui->lblImportToFolderName->setText(folder ? folder->text(0) : QString());
        ui->lblRecordCount->setText(QString::number(m_source ? m_source->GetRecordCount() : 0));
    }
    if (step == 1)
        ui->lvFieldMapping->setFocus();
}

bool TImportForm::CheckStep()
{
    if (m_step == 0) {
        if (!m_source || !QFileInfo::exists(ui->edtImportFile->text()))
            BrowseFile();
        return m_source && QFileInfo::exists(ui->edtImportFile->text());
    }
    if (m_step == 1) {
        for (int row = 0; row < ui->lvFieldMapping->rowCount(); ++row)
            if (!ui->lvFieldMapping->item(row, 1)->text().isEmpty())
                return true;
        TMsgBoxUtils::ShowInfo(QStringLiteral("Please appoint field mapping type."));
        ui->lvFieldMapping->setFocus();
        return false;
    }
    return true;
}

void TImportForm::BrowseFile()
{
    const std::unique_ptr<TycOpenDialog> dialog = TDialogFactory::CreateOpenCSVFileDialog(this, QString());
    if (dialog->Execute())
        ChooseFile(dialog->FileName());
}

bool TImportForm::ChooseFile(const QString &fileName)
{
    QString reason;
    try {
        auto reader = std::make_unique<TCSVFileReader>(fileName);
        if (reader->GetFieldCount() > 0 && reader->GetRecordCount() > 0) {
            m_source = std::move(reader);
            ui->edtImportFile->setText(fileName);
            return LoadFile(fileName);
        }
    } catch (const Exception &error) {
        reason = error.Message();
    }
    QString message = FormatArgs(QStringLiteral("%0:s is not valid %1:s, or there is not any data to import."), fileName, CsvTypeName);
    if (!reason.isEmpty())
        message += QLatin1Char('\n') + reason;
    TMsgBoxUtils::ShowInfo(message);
    return false;
}

// A rule file with a bad expression stops the proposal: the user sees why
// and stays where he is.
bool TImportForm::LoadFile(const QString &)
{
    try {
        m_rules = std::make_unique<TImportFieldMatchRuleManager>(m_infoTypeID);
        m_mapping = std::make_unique<TImportTableDataFieldMapping>(m_source->FieldNames(), m_rules->Rule(), m_fields);
    } catch (const Exception &error) {
        m_source.reset();
        m_rules.reset();
        m_mapping.reset();
        TMsgBoxUtils::ShowWarning(error.Message());
        return false;
    }
    FillMappingList();
    return true;
}

void TImportForm::FillMappingList()
{
    QTableWidget *list = ui->lvFieldMapping;
    list->setRowCount(m_mapping->GetColumnCount());
    for (int row = 0; row < m_mapping->GetColumnCount(); ++row) {
        list->setItem(row, 0, new QTableWidgetItem(m_mapping->GetHeader(row)));
        list->setItem(row, 1, new QTableWidgetItem(DisplayNameOf(m_mapping->GetTargetFieldAt(row))));
    }
    if (list->rowCount() > 0)
        list->selectRow(0);
    RowSelected();
}

void TImportForm::RestoreDefaultMapping()
{
    if (m_source)
        LoadFile(ui->edtImportFile->text());
}

void TImportForm::RowSelected()
{
    const int row = ui->lvFieldMapping->currentRow();
    const bool selected = row >= 0 && !ui->lvFieldMapping->selectedItems().isEmpty();
    ui->lblSourceFieldName->setText(selected ? ui->lvFieldMapping->item(row, 0)->text() : QString());
    ui->cbTargetFieldList->setCurrentText(selected ? ui->lvFieldMapping->item(row, 1)->text() : QString());
    ui->cbTargetFieldList->setEnabled(selected);
}

void TImportForm::TargetChosen(const QString &displayName)
{
    const int row = ui->lvFieldMapping->currentRow();
    if (row < 0)
        return;
    ui->cbTargetFieldList->setCurrentText(displayName);
    ui->lvFieldMapping->item(row, 1)->setText(displayName);
}

void TImportForm::ShowMappingPopup(const QPoint &globalPos)
{
    if (ui->lvFieldMapping->selectedItems().isEmpty())
        return;
    const QString current = ui->cbTargetFieldList->currentText();
    for (QAction *item : m_pmFieldMapping->actions())
        item->setChecked(item->text() == (current.isEmpty() ? NoneItem : current));
    m_pmFieldMapping->popup(globalPos);
}

QString TImportForm::FieldNameOf(const QString &displayName) const
{
    for (const TFieldNameDisplayNamePair &pair : m_fields)
        if (pair.DisplayName == displayName)
            return pair.FieldName;
    return QString();
}

QString TImportForm::DisplayNameOf(const QString &fieldName) const
{
    for (const TFieldNameDisplayNamePair &pair : m_fields)
        if (pair.FieldName == fieldName)
            return pair.DisplayName;
    return QString();
}

int TImportForm::TargetFolderID() const
{
    const QTreeWidgetItem *node = ui->tvFolderList->currentItem();
    return node && ui->tvFolderList->isVisible() ? TTreeWidgetFolderNodes::DataOf(node) : m_folderID;
}

// --- the run ------------------------------------------------------------------------------------

void TImportForm::StartImport()
{
    m_importing = true;
    m_cancel = false;
    ui->lblImportingPrompt->setVisible(true);
    ui->pbProgress->setVisible(true);
    m_actPrevStep->setEnabled(false);
    m_actNextStep->setEnabled(false);
    m_actStartImport->setEnabled(false);
    for (int row = 0; row < m_mapping->GetColumnCount(); ++row) {
        const QString display = ui->lvFieldMapping->item(row, 1)->text();
        const QString field = display.isEmpty() ? QString() : FieldNameOf(display);
        m_mapping->SetTargetFieldAt(row, field);
        if (!field.isEmpty())
            m_rules->Storage().LearnMatch(m_mapping->GetHeader(row), {field, display});
    }
    RunImport();
}

void TImportForm::RunImport()
{
    const TInfoClass *infoClass = TInfoTypeMgr::Instance().GetInfoClass(m_infoTypeID);
    auto progress = [this](TImporter &, int position, bool &cancel, int total) {
        ui->pbProgress->setMaximum(total > 0 ? total : 1);
        ui->pbProgress->setValue(total > 0 ? position : 1);
        QApplication::processEvents();
        cancel = m_cancel;
    };
    try {
        TImportOriginalDataParser converter(infoClass->TableName());
        TImportResult result;
        TUIUtils::RunWithWaitCursor(false, [&] {
            result = TImporter::Execute(*m_mapping, *m_source, progress, m_infoTypeID, TargetFolderID(), converter);
        });
        Finish(result);
    } catch (const Exception &error) {
        Fail(error.Message());
    }
}

void TImportForm::Finish(const TImportResult &result)
{
    if (result.Cancelled) {
        m_importing = false;
        QDialog::reject();
        return;
    }
    m_finished = true;
    ui->lblImportingPrompt->setText(result.SummaryText());
    m_actCancel->setText(m_actClose->text());
    try {
        m_rules->Storage().Save();
    } catch (const Exception &error) {
        TMsgBoxUtils::ShowWarning(error.Message());
    }
}

// Whatever escaped the run has been rolled back: nothing was imported.
void TImportForm::Fail(const QString &message)
{
    m_finished = true;
    ui->lblImportingPrompt->setText(message);
    m_actCancel->setText(m_actClose->text());
    TMsgBoxUtils::ShowWarning(message);
}

// After the run the Cancel button reads "Close" and closes with OK.
void TImportForm::CancelClicked()
{
    if (m_finished) {
        m_actClose->trigger();
        return;
    }
    if (!m_importing) {
        QDialog::reject();
        return;
    }
    if (AskCancel())
        m_cancel = true;
}

bool TImportForm::AskCancel()
{
    return TMsgBoxUtils::AskYesNo(QStringLiteral("Do you want to cancel importing?"));
}

// Escape and the close box: before the run they cancel, during it they
// only ask, after it they close as "Close" does.
void TImportForm::reject()
{
    if (m_finished) {
        QDialog::accept();
        return;
    }
    CancelClicked();
}

void TImportForm::closeEvent(QCloseEvent *event)
{
    if (m_importing && !m_finished) {
        event->ignore();
        CancelClicked();
        return;
    }
    TycBaseForm::closeEvent(event);
}
