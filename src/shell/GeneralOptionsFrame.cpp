/*
 * Shows the start page choice, the start-up switch and the tray switch, and writes them back. The
 * start page belongs to the open data file (TFileOptions), the two switches to the program
 * (TOptions). LoadOptions keeps the work page rows in m_workPageKinds and gives each list entry
 * its row index as data; SaveOptions follows that index back to the row, so a load has to come
 * first. m_savedIndex holds the row last loaded or saved and serves to detect a change.
 */
#include "GeneralOptionsFrame.h"

#include "ui_GeneralOptionsFrame.h"

#include "images/ImagesStore.h"
#include "ShellInfoTypes.h"
#include "ycFileOptions.h"
#include "ycOptions.h"
#include "widgets/ycPackControls.h"

#include <QBoxLayout>
#include <QLabel>

namespace {

// The box layout that holds the widget, searched through nested layouts.
QBoxLayout *BoxLayoutHolding(QLayout *layout, QWidget *widget)
{
    // Items that hold a widget or a spacer have no layout, so the recursion passes null for them
    // and ends here.
    if (!layout)
        return nullptr;
    auto *box = qobject_cast<QBoxLayout *>(layout);
    // indexOf finds only direct members and gives -1 otherwise, so the innermost box around the
    // widget is returned, not an outer one.
    if (box && box->indexOf(widget) >= 0)
        return box;
    for (int i = 0; i < layout->count(); ++i)
        if (QBoxLayout *inner = BoxLayoutHolding(layout->itemAt(i)->layout(), widget))
            return inner;
    return nullptr;
}

} // namespace

TGeneralOptionsFrame::TGeneralOptionsFrame(QWidget *parent)
    : TOptionsBaseFrame(parent)
    , m_ui(std::make_unique<Ui::GeneralOptionsFrame>())
{
    m_ui->setupUi(this);
    setObjectName(QStringLiteral("GeneralOptionsFrame"));
    AddTrayUnavailableLabel();
}

QString TGeneralOptionsFrame::TrayUnavailableText()
{
    return QStringLiteral("This desktop has no system tray: a minimized window stays on the taskbar.");
}

void TGeneralOptionsFrame::AddTrayUnavailableLabel()
{
    m_trayUnavailable = new QLabel(TrayUnavailableText(), this);
    m_trayUnavailable->setObjectName(QStringLiteral("lblTrayUnavailable"));
    m_trayUnavailable->setWordWrap(true);
    QCheckBox *tray = m_ui->cbMinimizeToSystemTray;
    // The note goes right below the check box: with the box at index 3 it is inserted at 4. If no
    // box layout holds the check box, it goes to the end of the frame's layout.
    QBoxLayout *box = BoxLayoutHolding(layout(), tray);
    if (box)
        box->insertWidget(box->indexOf(tray) + 1, m_trayUnavailable);
    else
        layout()->addWidget(m_trayUnavailable);
}

// Asked on every load: a tray may have appeared since the program started.
void TGeneralOptionsFrame::ShowTrayAvailability()
{
    const bool available = TycTrayIcon::IsSystemTrayAvailable();
    // Disabling leaves the check mark alone, so SaveOptions writes back the loaded tray option on
    // a desktop without a tray.
    m_ui->cbMinimizeToSystemTray->setEnabled(available);
    m_ui->cbMinimizeToSystemTray->setToolTip(available ? QString() : TrayUnavailableText());
    m_trayUnavailable->setVisible(!available);
}

TGeneralOptionsFrame::~TGeneralOptionsFrame() = default;

QString TGeneralOptionsFrame::InfoClassGUIDString(const TWorkPageKindInfo &row)
{
    // A row without a class name and a class name that is not found both give an empty text.
    const TShellInfoType *type =
        row.infoClassName.isEmpty() ? nullptr : TShellInfoTypes::FindByClassName(row.infoClassName);
    return type ? type->guid : QString();
}

int TGeneralOptionsFrame::SelectWorkPage(const TWorkPageKindInfoDynArray &rows, TWorkPageKind kind,
                                         const QString &guidText)
{
    for (qsizetype i = 0; i < rows.size(); ++i) {
        // Kind and GUID must both match, as rows of one kind can differ in their record class. A
        // stored kind with an empty GUID finds the row of that kind without a class.
        if (rows[i].kind == kind && InfoClassGUIDString(rows[i]).compare(guidText, Qt::CaseInsensitive) == 0)
            return int(i);
    }
    return 0;
}

void TGeneralOptionsFrame::LoadOptions()
{
    m_workPageKinds = GetWorkPageKindInfos();
    m_ui->cbWorkPageList->clear();
    for (qsizetype i = 0; i < m_workPageKinds.size(); ++i) {
        const TWorkPageKindInfo &row = m_workPageKinds[i];
        // The row index travels as item data, which SelectedRow reads back.
        m_ui->cbWorkPageList->addItem(TImagesStore::Icon(row.imageIndex), row.caption, int(i));
    }
    TFileOptions &fileOptions = TFileOptions::Instance();
    const bool fileOpen = fileOptions.IsFileOpen();
    // Without an open file the first row is shown in the disabled list and becomes m_savedIndex
    // too, so the list alone reports no change.
    int row = 0;
    if (fileOpen) {
        const TGeneralFileOptions &general = fileOptions.GetGeneralFileOptions();
        row = SelectWorkPage(m_workPageKinds, general.StartupShowWorkPageKind, general.StartupShowInfoTypeGUIDString);
    }
    m_ui->cbWorkPageList->setCurrentIndex(row);
    m_ui->lblDefaultWorkPage->setEnabled(fileOpen);
    m_ui->cbWorkPageList->setEnabled(fileOpen);
    const TOptions &options = TOptions::Instance();
    m_ui->cbRunOnWindowsStartup->setChecked(options.GetRunOnWindowsStartup());
    m_ui->cbMinimizeToSystemTray->setChecked(options.GetMinimizeToSystemTray());
    ShowTrayAvailability();
    m_savedIndex = row;
}

int TGeneralOptionsFrame::SelectedRow() const
{
    // With nothing selected the data is an invalid variant, which toInt turns into 0.
    return m_ui->cbWorkPageList->currentData().toInt();
}

// Writing the start-up entry is the one step that can fail; the tray option
// comes after it, so a failure leaves no change behind that nobody hears of.
TOptionsChangeKinds TGeneralOptionsFrame::SaveOptions()
{
    TOptions &options = TOptions::Instance();
    const bool runAtStartup = m_ui->cbRunOnWindowsStartup->isChecked();
    const bool runChanged = runAtStartup != options.GetRunOnWindowsStartup();
    // Worked out before the setters below run; afterwards the stored values would equal the
    // controls and no change would show.
    const bool changed = SelectedRow() != m_savedIndex || runChanged
                         || m_ui->cbMinimizeToSystemTray->isChecked() != options.GetMinimizeToSystemTray();
    TFileOptions &fileOptions = TFileOptions::Instance();
    if (fileOptions.IsFileOpen()) {
        const TWorkPageKindInfo &row = m_workPageKinds[SelectedRow()];
        TGeneralFileOptions &general = fileOptions.GetGeneralFileOptions();
        general.StartupShowWorkPageKind = row.kind;
        general.StartupShowInfoTypeGUIDString = InfoClassGUIDString(row);
    }
    options.SetRunOnWindowsStartup(runAtStartup);
    options.SetMinimizeToSystemTray(m_ui->cbMinimizeToSystemTray->isChecked());
    // A second save without a new load compares with this row, so the same choice is not reported
    // twice.
    m_savedIndex = SelectedRow();
    return changed ? ockGeneral : 0;
}
