#pragma once
// The dialog that chooses the sound of an event's or task's reminder. A
// file in the program's sound folder is stored by its bare name (so the
// choice survives a move of the program), any other by its full path. The
// chosen names are remembered in the "SoundFiles" word list.

#include "ycBaseForm.h"

#include <memory>

class IWritableEventInfo;
class ISoundPlayer;
class QAction;
class QComboBox;
class QPushButton;

class TEventTaskSoundSettingForm : public TycBaseForm
{
    Q_OBJECT

public:
    TEventTaskSoundSettingForm(IWritableEventInfo &record, QWidget *owner);
    ~TEventTaskSoundSettingForm() override;

    // Shows the dialog modally; True when OK stored the choice.
    static bool Execute(IWritableEventInfo &record, QWidget *owner);

    void done(int result) override;

private:
    // The file the text means: the trimmed text, a bare name taken in the
    // sound folder; empty for an empty text.
    QString SoundFileName() const;
    void UpdateActions();
    void BrowseExecute();
    void PlaySoundExecute();
    void OKClick();

    IWritableEventInfo &m_record;
    std::unique_ptr<ISoundPlayer> m_player;
    QComboBox *m_edtSoundFile;
    QAction *m_actBrowse;
    QAction *m_actPlaySound;
    QPushButton *m_btnOK;
};
