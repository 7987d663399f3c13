/*
 * Leads the user through importing a CSV file: file and folder, encoding, field mapping, then the
 * run. ChooseFile and EncodingChosen open a reader, and UseSource keeps it as m_source, fills the
 * preview and has LoadFile build m_mapping from the header and the match rules. The mapping table
 * holds the user's changes until StartImport copies them into m_mapping and has the rules learn
 * them; RunImport then passes mapping and source to the importer. Events are processed during the
 * run, so m_importing, m_finished and m_cancel decide what Cancel, Escape and the close box do.
 */
#include "ImportForm.h"
#include "ui_ImportForm.h"

#include "DialogFactory.h"
#include "ImportDataProvider.h"
#include "ShellApplication.h"
#include "ycActionButtonLink.h"
#include "ycCSVFileReader.h"
#include "images/ycFolderTreeNodes.h"
#include "util/ycFormat.h"
#include "ycImportFieldMatchRules.h"
#include "ycImportOriginalDataParser.h"
#include "ycImportableFieldInfoProvider.h"
#include "ycImporter.h"
#include "ycInfoClass.h"
#include "ycInfoTypes.h"
#include "util/ycMsgBox.h"
#include "ycOptions.h"
#include "util/ycTextEncoding.h"
#include "ycUIUtils.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QMenu>
#include <QPushButton>

namespace {

const QString CsvTypeName = QStringLiteral("CSV file");
// The popup needs a visible text for "no target"; the combo box and the table use an empty string,
// which TargetChosen receives in its place.
const QString NoneItem = QStringLiteral("[None]");
// Enough rows to tell the right letters from wrong ones at a glance.
constexpr int PreviewRecords = 20;

// The values are the page indexes of stkSteps, and Back and Next move by one, so the order here
// has to match the order of the pages.
enum TImportStep { isGeneral, isEncoding, isFieldMapping, isImporting };

// A file with a header but no records counts as having no data, so both places that open a file
// refuse it.
bool HasData(const TCSVFileReader &reader)
{
    return reader.GetFieldCount() > 0 && reader.GetRecordCount() > 0;
}

// What a cell or header of the wizard shows of a value. The table lays out
// whatever it is given, so a value of megabytes would take seconds to show:
// the start is enough to recognise it, and the import reads the value whole.
// A line break would make the row as tall as the value.
constexpr int ShownChars = 200;

QString Shown(const QString &value)
{
    // A value of 250 characters becomes its first 200 and an ellipsis, one of exactly 200 stays
    // whole. Cutting comes first, so the replacement below never scans more than 201 characters.
    QString text = value.size() > ShownChars ? value.left(ShownChars) + QChar(0x2026) : value;
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text;
}

QStringList Shown(const QStringList &values)
{
    QStringList texts;
    texts.reserve(values.size());
    for (const QString &value : values)
        texts.append(Shown(value));
    return texts;
}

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
    // Diary entries are filed by their dates, not in folders.
    m_chooseFolder = infoClass->ClassName() != QLatin1String("TDiary");
    // With the tree hidden and unfilled, TargetFolderID falls back to the folder the wizard was
    // opened with.
    ui->lblImportTo->setVisible(m_chooseFolder);
    ui->tvFolderList->setVisible(m_chooseFolder);
    if (m_chooseFolder)
        FillFolderTree(folderID);
    FillTargetLists();
    FillEncodings();
    // The activated signal comes only from the user. SelectEncoding's setCurrentIndex does not
    // raise it, so showing the guessed encoding does not read the file a second time.
    connect(ui->cbEncoding, &QComboBox::activated, this, &TImportForm::EncodingChosen);
    connect(ui->btnBrowseFile, &QToolButton::clicked, this, &TImportForm::BrowseFile);
    connect(ui->btnRestoreFieldMappingAsDefault, &QPushButton::clicked, this, &TImportForm::RestoreDefaultMapping);
    connect(ui->lvFieldMapping, &QTableWidget::itemSelectionChanged, this, &TImportForm::RowSelected);
    // Again a signal of the user's choice only: RowSelected can set the box to a row's target
    // without that counting as a new choice.
    connect(ui->cbTargetFieldList, &QComboBox::textActivated, this, &TImportForm::TargetChosen);
    // A table reports this position relative to its viewport, not to the whole widget with its
    // headers, so the viewport does the mapping to the screen.
    connect(ui->lvFieldMapping, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { ShowMappingPopup(ui->lvFieldMapping->viewport()->mapToGlobal(pos)); });
    connect(ui->lvFieldMapping, &QTableWidget::cellDoubleClicked, this, [this] { ShowMappingPopup(QCursor::pos()); });
    // Last, since it sets the state of the actions and controls prepared above.
    ShowStep(isGeneral);
}

TImportForm::~TImportForm() = default;

// Returns true once the user closes a wizard whose run has ended, be it with success or failure; a
// cancelled run or an early Cancel returns false.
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
    // Has no button of its own: CancelClicked triggers it after the run, when the Cancel button
    // carries its caption.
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
    // Selects the folder the wizard was opened for, or the first top-level one if it is not in the
    // tree. An empty tree leaves nothing selected, and TargetFolderID then uses m_folderID.
    if (auto *node = static_cast<QTreeWidgetItem *>(nodes.FindNode(folderID)))
        ui->tvFolderList->setCurrentItem(node);
    else if (ui->tvFolderList->topLevelItemCount() > 0)
        ui->tvFolderList->setCurrentItem(ui->tvFolderList->topLevelItem(0));
}

void TImportForm::FillTargetLists()
{
    // The blank first entry stands for a column that is not imported. RowSelected finds it by its
    // empty text.
    ui->cbTargetFieldList->addItem(QString());
    m_pmFieldMapping = new QMenu(this);
    m_pmFieldMapping->setObjectName(QStringLiteral("pmFieldMapping"));
    auto addItem = [this](const QString &text) {
        QAction *item = m_pmFieldMapping->addAction(text);
        item->setCheckable(true);
        // The text is captured by value because the action outlives this call.
        connect(item, &QAction::triggered, this, [this, text] { TargetChosen(text == NoneItem ? QString() : text); });
    };
    addItem(NoneItem);
    for (const TFieldNameDisplayNamePair &pair : m_fields) {
        ui->cbTargetFieldList->addItem(pair.DisplayName);
        addItem(pair.DisplayName);
    }
}

// --- steps --------------------------------------------------------------------------------------

void TImportForm::FillEncodings()
{
    // The caption is what the user sees; the name is kept as item data, which EncodingChosen
    // passes to the reader and SelectEncoding searches by.
    for (const TTextEncodingInfo &encoding : TTextEncoding::Known())
        ui->cbEncoding->addItem(encoding.Caption, encoding.Name);
}

void TImportForm::ShowStep(int step)
{
    // Only sets the page and the controls. Whether the step may be left is decided by CheckStep,
    // which Next calls first and Back does not.
    m_step = step;
    ui->stkSteps->setCurrentIndex(step);
    m_actPrevStep->setEnabled(step > isGeneral);
    m_actNextStep->setEnabled(step != isImporting);
    m_actStartImport->setEnabled(step == isImporting);
    if (step == isEncoding)
        ui->cbEncoding->setFocus();
    if (step == isImporting) {
        ui->lblImportingFileName->setText(QFileInfo(ui->edtImportFile->text()).fileName());
        const QTreeWidgetItem *folder = ui->tvFolderList->currentItem();
        // No folder is current when the tree was never filled, as for diary entries, and the name
        // then stays empty.
        ui->lblImportToFolderName->setText(folder ? folder->text(0) : QString());
        ui->lblRecordCount->setText(QString::number(m_source ? m_source->GetRecordCount() : 0));
    }
    if (step == isFieldMapping)
        ui->lvFieldMapping->setFocus();
}

bool TImportForm::CheckStep()
{
    // A file whose text the guess cannot read goes on all the same: the
    // next step is where its encoding is chosen.
    if (m_step == isGeneral) {
        // BrowseFile shows its result only in the file box, so the test is repeated after it: a
        // cancelled dialog or a refused file keeps the wizard here.
        if (!FileChosen())
            BrowseFile();
        return FileChosen();
    }
    // The error under the preview says why the chosen encoding cannot be used.
    if (m_step == isEncoding)
        return m_source && ui->lblPreviewError->text().isEmpty();
    // One mapped column is enough: of three columns with only the second mapped, the loop returns
    // true at row 1. The message appears only when each target is empty.
    if (m_step == isFieldMapping) {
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

bool TImportForm::FileChosen() const
{
    // The file is looked up on disk each time, so one deleted after it was chosen no longer
    // counts.
    const QString fileName = ui->edtImportFile->text();
    return !fileName.isEmpty() && QFileInfo::exists(fileName);
}

// Returns true when the file is taken over, which includes one whose text could not be decoded,
// since the encoding step can still rescue it. False means it was refused or its mapping could not
// be built, and the user has been told.
bool TImportForm::ChooseFile(const QString &fileName)
{
    QString reason;
    try {
        auto reader = std::make_unique<TCSVFileReader>(fileName);
        // The form changes only after the new file has shown records, so a refused file leaves the
        // earlier name, source and mapping in place.
        if (HasData(*reader)) {
            ui->edtImportFile->setText(fileName);
            SelectEncoding(reader->Encoding());
            return UseSource(std::move(reader));
        }
    } catch (const ETextDecodeError &error) {
        ChooseUnreadable(fileName, error);
        return true;
    } catch (const Exception &error) {
        reason = error.Message();
    }
    TMsgBoxUtils::ShowInfo(NotValidText(fileName, reason));
    return false;
}

QString TImportForm::NotValidText(const QString &fileName, const QString &reason) const
{
    // The placeholders are numbered: 0 is the file, 1 the type. The reason is empty when the file
    // could be read but held no records.
    QString message = FormatArgs(QStringLiteral("%0:s is not valid %1:s, or there is not any data to import."), fileName, CsvTypeName);
    if (!reason.isEmpty())
        message += QLatin1Char('\n') + reason;
    return message;
}

// The guess was wrong: the encoding step names it with the reason, and
// the user's choice reads the file again.
void TImportForm::ChooseUnreadable(const QString &fileName, const ETextDecodeError &error)
{
    ui->edtImportFile->setText(fileName);
    SelectEncoding(error.Encoding());
    // The old source and mapping belong to another file than the name now shown. Without a source
    // CheckStep does not let the user past the encoding step.
    m_source.reset();
    m_mapping.reset();
    ShowPreviewError(NotValidText(fileName, error.Message()));
}

void TImportForm::ShowPreviewError(const QString &message)
{
    // clear() removes cells and headers but keeps the table's size, so both counts are set to 0 as
    // well.
    ui->tvPreview->clear();
    ui->tvPreview->setRowCount(0);
    ui->tvPreview->setColumnCount(0);
    // This text is also state: while it is not empty CheckStep blocks the encoding step, until
    // UseSource clears it.
    ui->lblPreviewError->setText(message);
}

// The guess's encoding is listed even when the wizard does not offer it
// (a legacy code page of this desktop), so the list shows what was read.
void TImportForm::SelectEncoding(const QString &encoding)
{
    // Gives -1 for an encoding not in the list. The entry added then goes to the end, at count -
    // 1, and is found here the next time.
    int index = ui->cbEncoding->findData(encoding);
    if (index < 0) {
        ui->cbEncoding->addItem(TTextEncoding::CaptionOf(encoding), encoding);
        index = ui->cbEncoding->count() - 1;
    }
    ui->cbEncoding->setCurrentIndex(index);
}

// The file again in the encoding the user chose; one that gives no records
// keeps the user on this step with the reason under the preview.
void TImportForm::EncodingChosen(int index)
{
    const QString fileName = ui->edtImportFile->text();
    QString reason;
    try {
        // The new reader is built beside the old one, which UseSource replaces only when there are
        // records to show.
        auto reader = std::make_unique<TCSVFileReader>(fileName, ui->cbEncoding->itemData(index).toString());
        if (HasData(*reader)) {
            // The result is not needed: if the mapping could not be built, LoadFile has warned and
            // reset m_source, and CheckStep stops at that.
            UseSource(std::move(reader));
            return;
        }
    } catch (const Exception &error) {
        reason = error.Message();
    }
    // The previous m_source is still held at this point, so it is the error text that keeps Next
    // from going on with it.
    ShowPreviewError(NotValidText(fileName, reason));
}

bool TImportForm::UseSource(std::unique_ptr<TCSVFileReader> reader)
{
    // The source has to be in place first, as both the preview and the mapping read from it.
    m_source = std::move(reader);
    ui->lblPreviewError->clear();
    FillPreview();
    return LoadFile();
}

void TImportForm::FillPreview()
{
    QTableWidget *preview = ui->tvPreview;
    preview->clear();
    preview->setColumnCount(m_source->GetFieldCount());
    preview->setHorizontalHeaderLabels(Shown(m_source->FieldNames()));
    // A file of 500 records shows 20 rows, one of 7 shows 7.
    preview->setRowCount(std::min(m_source->GetRecordCount(), PreviewRecords));
    int row = 0;
    // Moves the reader's own position, the same reader the import uses later. The table owns the
    // items it is given.
    for (m_source->First(); !m_source->Eof() && row < preview->rowCount(); m_source->Next(), ++row)
        for (int column = 0; column < m_source->GetFieldCount(); ++column)
            preview->setItem(row, column, new QTableWidgetItem(Shown(m_source->GetValue(column).toString())));
    preview->resizeColumnsToContents();
}

// The rules are read once per run; those that do not compile are left out
// and named once, and the proposal goes on with the others.
bool TImportForm::LoadFile()
{
    try {
        // Kept for further files and encodings, so the rule problems are not reported again with
        // each of them.
        if (!m_rules) {
            m_rules = std::make_unique<TImportFieldMatchRuleManager>(m_infoTypeID);
            if (!m_rules->Problems().isEmpty())
                TMsgBoxUtils::ShowWarning(m_rules->Problems().join(QLatin1Char('\n')));
        }
        // Built anew from header, rules and fields on each call, which is also how the default
        // mapping is restored.
        m_mapping = std::make_unique<TImportTableDataFieldMapping>(m_source->FieldNames(), m_rules->Rule(), m_fields);
    } catch (const Exception &error) {
        // All three go together: Next is blocked without a source, and the next file chosen starts
        // by reading the rules again.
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
    // Row n of the table is column n of m_mapping. StartImport copies the targets back by that
    // number, so the rows must keep this order.
    list->setRowCount(m_mapping->GetColumnCount());
    for (int row = 0; row < m_mapping->GetColumnCount(); ++row) {
        // The header is shortened for display, so whatever needs the real one has to take it from
        // m_mapping.
        list->setItem(row, 0, new QTableWidgetItem(Shown(m_mapping->GetHeader(row))));
        list->setItem(row, 1, new QTableWidgetItem(DisplayNameOf(m_mapping->GetTargetFieldAt(row))));
    }
    if (list->rowCount() > 0)
        list->selectRow(0);
    // Called directly because selectRow gives no signal when row 0 was already selected, and the
    // edit controls would keep the former file's texts.
    RowSelected();
}

void TImportForm::RestoreDefaultMapping()
{
    // Refilling the table discards the targets the user chose by hand.
    if (m_source)
        LoadFile();
}

void TImportForm::RowSelected()
{
    const int row = ui->lvFieldMapping->currentRow();
    // The current row can outlast the selection, so both are tested before the row's cells are
    // read.
    const bool selected = row >= 0 && !ui->lvFieldMapping->selectedItems().isEmpty();
    ui->lblSourceFieldName->setText(selected ? ui->lvFieldMapping->item(row, 0)->text() : QString());
    ui->cbTargetFieldList->setCurrentText(selected ? ui->lvFieldMapping->item(row, 1)->text() : QString());
    ui->cbTargetFieldList->setEnabled(selected);
}

// Serves both the combo box and the popup. Only the table is changed here; m_mapping follows in
// StartImport.
void TImportForm::TargetChosen(const QString &displayName)
{
    const int row = ui->lvFieldMapping->currentRow();
    if (row < 0)
        return;
    // Needed for a choice from the popup, so that the box shows the same target as the row.
    ui->cbTargetFieldList->setCurrentText(displayName);
    ui->lvFieldMapping->item(row, 1)->setText(displayName);
}

void TImportForm::ShowMappingPopup(const QPoint &globalPos)
{
    if (ui->lvFieldMapping->selectedItems().isEmpty())
        return;
    const QString current = ui->cbTargetFieldList->currentText();
    // Checkable actions toggle themselves when clicked, so the marks are set anew from the current
    // target each time.
    for (QAction *item : m_pmFieldMapping->actions())
        item->setChecked(item->text() == (current.isEmpty() ? NoneItem : current));
    m_pmFieldMapping->popup(globalPos);
}

QString TImportForm::FieldNameOf(const QString &displayName) const
{
    // The first pair with this name wins; an unknown name gives an empty string, which StartImport
    // treats as not mapped.
    for (const TFieldNameDisplayNamePair &pair : m_fields)
        if (pair.DisplayName == displayName)
            return pair.FieldName;
    return QString();
}

QString TImportForm::DisplayNameOf(const QString &fieldName) const
{
    // A field that is not among m_fields gives an empty string, so its column is listed as having
    // no target.
    for (const TFieldNameDisplayNamePair &pair : m_fields)
        if (pair.FieldName == fieldName)
            return pair.DisplayName;
    return QString();
}

// The folder the first page shows chosen, which the last page names, even
// though that page hides the tree.
int TImportForm::TargetFolderID() const
{
    const QTreeWidgetItem *node = ui->tvFolderList->currentItem();
    return node && m_chooseFolder ? TTreeWidgetFolderNodes::DataOf(node) : m_folderID;
}

// --- the run ------------------------------------------------------------------------------------

void TImportForm::StartImport()
{
    m_importing = true;
    m_cancel = false;
    ui->lblImportingPrompt->setVisible(true);
    ui->pbProgress->setVisible(true);
    // Clicks still get through during the run, so the commands that would change the step or start
    // a second import are switched off first.
    m_actPrevStep->setEnabled(false);
    m_actNextStep->setEnabled(false);
    m_actStartImport->setEnabled(false);
    // With the targets "Name", "" and "Phone", columns 0 and 2 get their field names and are
    // learned, while column 1 gets an empty field and teaches nothing.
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
        // A total of 0 would make a busy indicator of the bar, so it shows 1 of 1 instead; record
        // 30 of 120 shows a quarter.
        ui->pbProgress->setMaximum(total > 0 ? total : 1);
        ui->pbProgress->setValue(total > 0 ? position : 1);
        // The Cancel click and its question are handled within this call, so m_cancel is copied
        // afterwards and the importer gets the answer at once.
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
        // Damage is told apart first, because it needs more than a message: the exception has to
        // travel on to the caller.
        if (!TShellApplication::IsDamage(error)) {
            Fail(error.Message());
            return;
        }
        // Rolled back like any failed run; the file's own question follows
        // and the window ends with the run.
        End(TShellApplication::DamageText(error));
        // End is used above instead of Fail, so no warning box of the wizard comes before the
        // handling further up.
        throw;
    }
}

void TImportForm::Finish(const TImportResult &result)
{
    if (result.Cancelled) {
        // Cleared before the dialog ends, so that closeEvent no longer takes a run to be going on.
        m_importing = false;
        QDialog::reject();
        return;
    }
    m_finished = true;
    ui->lblImportingPrompt->setText(result.SummaryText());
    m_actCancel->setText(m_actClose->text());
    try {
        // What StartImport had the rules learn is saved only here, after a completed run; a
        // cancelled or failed one does not reach this call.
        m_rules->Storage().Save();
    } catch (const Exception &error) {
        // Caught here because RunImport's handler would otherwise call Fail and present finished
        // work as a failed import.
        TMsgBoxUtils::ShowWarning(error.Message());
    }
}

// Whatever escaped the run has been rolled back: nothing was imported.
void TImportForm::Fail(const QString &message)
{
    // Comes before the warning box, so the wizard already counts as ended while the message is
    // open.
    End(message);
    TMsgBoxUtils::ShowWarning(message);
}

void TImportForm::End(const QString &message)
{
    // Makes Cancel, Escape and the close box close the wizard from now on, without asking.
    m_finished = true;
    ui->lblImportingPrompt->setText(message);
    m_actCancel->setText(m_actClose->text());
}

// After the run the Cancel button reads "Close" and closes with OK.
void TImportForm::CancelClicked()
{
    // Has to come first: m_importing stays true after a completed or failed run, and the question
    // would appear again.
    if (m_finished) {
        m_actClose->trigger();
        return;
    }
    if (!m_importing) {
        QDialog::reject();
        return;
    }
    // Only sets the flag; the importer learns of it when its progress callback returns. A "No"
    // leaves a request already made in force.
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
        // The qualified call ends the dialog with OK, the same result the Close action gives.
        QDialog::accept();
        return;
    }
    CancelClicked();
}

void TImportForm::closeEvent(QCloseEvent *event)
{
    if (m_importing && !m_finished) {
        // The importer is still at work beneath this event, so the window must stay until the run
        // has returned.
        event->ignore();
        CancelClicked();
        return;
    }
    TycBaseForm::closeEvent(event);
}
