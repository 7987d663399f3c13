#pragma once
// The password generator dialog of Tools > Password Generator. Its settings
// go in and come back through the caller's record, whichever button closed
// it, so the next opening starts where the user left off.

#include "ycBaseForm.h"
#include "ycPasswordGenerator.h"

#include <memory>

namespace Ui {
class ycPasswordGeneratorForm;
}

class TycPasswordGeneratorForm : public TycBaseForm
{
    Q_OBJECT

public:
    // Picker: OK and Cancel, the password is taken. Tool: Close only.
    enum TMode { pgmPicker, pgmTool };

    TycPasswordGeneratorForm(const TPasswordGeneratorSettings &settings, TMode mode, QWidget *owner = nullptr);
    ~TycPasswordGeneratorForm() override;

    // Tool mode, modal; afterwards the settings are read back from the controls.
    static void Execute(TPasswordGeneratorSettings &settings, QWidget *owner = nullptr);

    const TPasswordGeneratorSettings &Settings() const { return m_settings; }
    QString Password() const;

    void ReadOptions();
    void GeneratePassword();
    // Only a non-empty password replaces what the clipboard holds.
    void CopyPasswordToClipboard();

private:
    void Initialize();
    void WriteOptions();
    void UpdateDigitControls();

    std::unique_ptr<Ui::ycPasswordGeneratorForm> m_ui;
    TPasswordGeneratorSettings m_settings;
    TMode m_mode;
};
