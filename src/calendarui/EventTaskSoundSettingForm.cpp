/*
 * A modal dialog edits the sound name of one event record, which it holds by reference and writes
 * in OKClick and nowhere else. The combo box text is the single source of truth: SoundFileName
 * turns it into a full path, and enabling Play, browsing, playing and the final check all start
 * from that path. On the way back, full paths are turned into stored names before they reach the
 * edit, the record or the history. Pressing OK checks the file, updates the record, saves the
 * history and closes, in that order.
 */
#include "EventTaskSoundSettingForm.h"

#include "DialogFactory.h"
#include "EventInfo.h"
#include "EventTaskUtils.h"
#include "ReminderSound.h"
#include "ycActionButtonLink.h"
#include "ycAppInfo.h"
#include "util/ycException.h"
#include "util/ycFormat.h"
#include "ycMRUItems.h"
#include "util/ycMsgBox.h"

#include <QAction>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TEventTaskSoundSettingForm::TEventTaskSoundSettingForm(IWritableEventInfo &record, QWidget *owner)
    : TycBaseForm(owner)
    , m_record(record)
    , m_player(ISoundPlayer::Create())
{
    setObjectName(QStringLiteral("EventTaskSoundSettingForm"));
    setWindowTitle(tr("Reminder Sound"));

    auto *label = new QLabel(tr("Sound file:"), this);
    m_edtSoundFile = new QComboBox(this);
    m_edtSoundFile->setObjectName(QStringLiteral("edtSoundFile"));
    m_edtSoundFile->setEditable(true);
    // Pressing Enter in the edit must not add unchecked text to the list, because OKClick later
    // saves all the list's items as the history.
    m_edtSoundFile->setInsertPolicy(QComboBox::NoInsert);
    m_edtSoundFile->setMinimumContentsLength(36);
    // The width follows the 36 characters set above and not the longest entry, so a long path in
    // the history cannot stretch the dialog.
    m_edtSoundFile->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    label->setBuddy(m_edtSoundFile);

    m_actBrowse = TActionButtonLink::CreateAction(this, "actBrowse", tr("Browse..."));
    m_actPlaySound = TActionButtonLink::CreateAction(this, "actPlaySound", tr("Play"));
    auto *btnBrowse = new QPushButton(this);
    btnBrowse->setObjectName(QStringLiteral("btnBrowse"));
    TActionButtonLink::Link(btnBrowse, m_actBrowse);
    auto *btnPlay = new QPushButton(this);
    btnPlay->setObjectName(QStringLiteral("btnPlaySound"));
    TActionButtonLink::Link(btnPlay, m_actPlaySound);

    auto *buttons = new QDialogButtonBox(this);
    m_btnOK = buttons->addButton(tr("OK"), QDialogButtonBox::AcceptRole);
    m_btnOK->setObjectName(QStringLiteral("btnOK"));
    m_btnOK->setDefault(true);
    QPushButton *btnCancel = buttons->addButton(tr("Cancel"), QDialogButtonBox::RejectRole);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));

    auto *layout = new QGridLayout(this);
    layout->addWidget(label, 0, 0);
    layout->addWidget(m_edtSoundFile, 0, 1);
    layout->addWidget(btnBrowse, 0, 2);
    layout->addWidget(btnPlay, 1, 2);
    layout->setRowStretch(2, 1);
    layout->addWidget(buttons, 3, 0, 1, 3);
    layout->setColumnStretch(1, 1);

    connect(m_actBrowse, &QAction::triggered, this, &TEventTaskSoundSettingForm::BrowseExecute);
    connect(m_actPlaySound, &QAction::triggered, this, &TEventTaskSoundSettingForm::PlaySoundExecute);
    // OK goes through OKClick and not straight to accept, so that a missing file can keep the
    // dialog open.
    connect(m_btnOK, &QPushButton::clicked, this, &TEventTaskSoundSettingForm::OKClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_edtSoundFile, &QComboBox::editTextChanged, this, &TEventTaskSoundSettingForm::UpdateActions);

    QStringList recent;
    TMRUItemsManager::LoadSoundFiles(recent);
    m_edtSoundFile->addItems(recent);
    // This has to follow addItems: filling an empty combo box selects its first entry, which would
    // otherwise show up as the record's sound.
    m_edtSoundFile->setEditText(TEventTaskUtils::GetSoundFileStoredName(m_record.GetRemindSoundFile()));
    // Needed although the edit's signal is connected: with no history and no stored sound the text
    // never changes, so no signal sets the state of Play.
    UpdateActions();
}

// Defined here because the header only declares ISoundPlayer, and the unique_ptr needs the
// complete type to delete the player.
TEventTaskSoundSettingForm::~TEventTaskSoundSettingForm() = default;

// The form keeps a reference to the record, so the record must outlive the call. Cancelling leaves
// the record untouched.
bool TEventTaskSoundSettingForm::Execute(IWritableEventInfo &record, QWidget *owner)
{
    TEventTaskSoundSettingForm form(record, GetDialogOwnerForm(owner));
    return form.ShowModal() == QDialog::Accepted;
}

// QDialog's accept and reject both end here, so OK, Cancel and Escape are all covered by this one
// override.
void TEventTaskSoundSettingForm::done(int result)
{
    // A sound still playing belongs to this dialog and ends with it.
    m_player->Stop();
    TycBaseForm::done(result);
}

QString TEventTaskSoundSettingForm::SoundFileName() const
{
    const QString text = m_edtSoundFile->currentText().trimmed();
    return text.isEmpty() ? QString() : TEventTaskUtils::GetSoundFileFullName(text);
}

// Runs on each change of the text, so Play follows the typing and is enabled just while the text
// names an existing file.
void TEventTaskSoundSettingForm::UpdateActions()
{
    const QString file = SoundFileName();
    m_actPlaySound->setEnabled(!file.isEmpty() && QFileInfo(file).isFile());
}

void TEventTaskSoundSettingForm::BrowseExecute()
{
    const QString file = SoundFileName();
    // The file dialog opens in the folder of the current file, or in the sound folder when the
    // text is empty. The file itself need not exist for this.
    std::unique_ptr<TycOpenDialog> dialog = TDialogFactory::CreateOpenWaveFileDialog(
        this, file.isEmpty() ? TAppInfo::GetSoundPath() : QFileInfo(file).absolutePath());
    if (!file.isEmpty())
        dialog->selectFile(file);
    if (dialog->Execute())
        m_edtSoundFile->setEditText(TEventTaskUtils::GetSoundFileStoredName(dialog->FileName()));
}

void TEventTaskSoundSettingForm::PlaySoundExecute()
{
    // Playback runs on while the dialog stays usable; another press starts
    // the sound again from its beginning.
    const QString file = SoundFileName();
    // Checked again because the file may have been deleted since the action was last enabled.
    if (!file.isEmpty() && QFileInfo(file).isFile())
        m_player->Play(file);
}

void TEventTaskSoundSettingForm::OKClick()
{
    const QString file = SoundFileName();
    // Empty text passes, since it means that no sound file is chosen; a name without a file is
    // refused before anything is written.
    if (!file.isEmpty() && !QFileInfo(file).isFile()) {
        TMsgBoxUtils::ShowInfo(Format(tr("File %s doesnot exist."), {file}), this);
        m_edtSoundFile->setFocus();
        return;
    }
    // Going from text to full path and back gives one spelling: the full path of a file in the
    // sound folder ends up as its bare name.
    const QString stored = file.isEmpty() ? QString() : TEventTaskUtils::GetSoundFileStoredName(file);
    // An unchanged name is not written, so confirming without a change makes no call to the
    // setter.
    if (m_record.GetRemindSoundFile() != stored)
        m_record.SetRemindSoundFile(stored);
    QStringList entries;
    for (int i = 0; i < m_edtSoundFile->count(); ++i)
        entries << m_edtSoundFile->itemText(i);
    // A new name goes to the front, while a name already listed keeps its place and is not added
    // twice.
    if (!stored.isEmpty() && !entries.contains(stored))
        entries.prepend(stored);
    try {
        TMRUItemsManager::SaveSoundFiles(entries, true);
    } catch (const Exception &error) {
        // A word list that cannot be written costs only the history, but the
        // user is told: its file may refuse a name its encoding cannot hold.
        TMsgBoxUtils::ShowWarning(error.Message(), this);
    }
    accept();
}
