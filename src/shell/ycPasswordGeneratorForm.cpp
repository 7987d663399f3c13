/*
 * Shows a generated password in a dialog together with the options that shape it. The options
 * travel from m_settings to the controls through WriteOptions and back through ReadOptions, and
 * the generator reads m_settings only, so a changed option has no effect until it is read back.
 * The picker mode offers OK and Cancel; the tool mode has just Close and hands the options back to
 * the caller of Execute.
 */
#include "ycPasswordGeneratorForm.h"

#include "ui_ycPasswordGeneratorForm.h"

#include "ShellIcons.h"
#include "ycUIUtils.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>

TycPasswordGeneratorForm::TycPasswordGeneratorForm(const TPasswordGeneratorSettings &settings, TMode mode,
                                                   QWidget *owner)
    : TycBaseForm(TUIUtils::GetOwnerOrMainForm(owner))
    , m_ui(std::make_unique<Ui::ycPasswordGeneratorForm>())
    , m_settings(settings)
    , m_mode(mode)
{
    m_ui->setupUi(this);
    setObjectName(QStringLiteral("ycPasswordGeneratorForm"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    // The dialog keeps to the size its layout asks for, and the user cannot resize it. The layout
    // exists only after setupUi.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    QFont mono(QStringLiteral("DejaVu Sans Mono"));
    mono.setStyleHint(QFont::Monospace);
    mono.setPointSizeF(font().pointSizeF() * 1.2);
    m_ui->edtPassword->setFont(mono);
    QAction *copyInside =
        m_ui->edtPassword->addAction(TShellIcons::Icon(TShellGlyph::Copy), QLineEdit::TrailingPosition);
    copyInside->setObjectName(QStringLiteral("actCopyPassword"));
    copyInside->setToolTip(QStringLiteral("Copy"));
    connect(copyInside, &QAction::triggered, this, &TycPasswordGeneratorForm::CopyPasswordToClipboard);
    connect(m_ui->btnCopy, &QPushButton::clicked, this, &TycPasswordGeneratorForm::CopyPasswordToClipboard);
    connect(m_ui->btnGenerate, &QPushButton::clicked, this, [this]() {
        ReadOptions();
        GeneratePassword();
    });
    // clicked is sent for user actions, not for setChecked, so Initialize has to call
    // UpdateDigitControls itself after WriteOptions.
    connect(m_ui->cbDigits, &QCheckBox::clicked, this, &TycPasswordGeneratorForm::UpdateDigitControls);
    connect(m_ui->btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_ui->btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_ui->btnClose, &QPushButton::clicked, this, &QDialog::reject);
    Initialize();
}

// Defined here, where the generated Ui class is complete, because the smart pointer must be able
// to delete it.
TycPasswordGeneratorForm::~TycPasswordGeneratorForm() = default;

// The options are read once more after the dialog closes, so changes made since the last Generate
// are kept too, however it was closed. The password itself is not returned.
void TycPasswordGeneratorForm::Execute(TPasswordGeneratorSettings &settings, QWidget *owner)
{
    TycPasswordGeneratorForm form(settings, pgmTool, owner);
    form.ShowModal();
    form.ReadOptions();
    settings = form.Settings();
}

void TycPasswordGeneratorForm::Initialize()
{
    const bool picker = m_mode == pgmPicker;
    m_ui->btnOK->setVisible(picker);
    m_ui->btnCancel->setVisible(picker);
    m_ui->btnClose->setVisible(!picker);
    WriteOptions();
    UpdateDigitControls();
    GeneratePassword();
    // Focus moves after the dialog is shown, or showing it would take it.
    m_ui->btnCopy->setDefault(true);
    setFocusProxy(m_ui->btnCopy);
    m_ui->btnCopy->setFocus();
}

void TycPasswordGeneratorForm::WriteOptions()
{
    m_ui->edtPasswordLength->setValue(m_settings.PasswordLength);
    m_ui->cbUppercase->setChecked(m_settings.IncludeUppercase);
    m_ui->cbLowercase->setChecked(m_settings.IncludeLowercase);
    m_ui->cbDigits->setChecked(m_settings.IncludeDigit);
    m_ui->edtMinNumberOfDigits->setValue(m_settings.MinNumberOfDigits);
    m_ui->cbSpecialCharacters->setChecked(m_settings.IncludeSpecialCharacters);
    m_ui->cbExcludeSimilarCharacters->setChecked(m_settings.ExcludeSimilarCharacters);
}

// The minimum number of digits is read even while its control is disabled, so the value survives
// switching digits off and on again.
void TycPasswordGeneratorForm::ReadOptions()
{
    m_settings.PasswordLength = m_ui->edtPasswordLength->value();
    m_settings.IncludeUppercase = m_ui->cbUppercase->isChecked();
    m_settings.IncludeLowercase = m_ui->cbLowercase->isChecked();
    m_settings.IncludeDigit = m_ui->cbDigits->isChecked();
    m_settings.MinNumberOfDigits = m_ui->edtMinNumberOfDigits->value();
    m_settings.IncludeSpecialCharacters = m_ui->cbSpecialCharacters->isChecked();
    m_settings.ExcludeSimilarCharacters = m_ui->cbExcludeSimilarCharacters->isChecked();
}

void TycPasswordGeneratorForm::UpdateDigitControls()
{
    const bool digits = m_ui->cbDigits->isChecked();
    m_ui->lblMinNumberOfDigits->setEnabled(digits);
    m_ui->edtMinNumberOfDigits->setEnabled(digits);
}

// Works from m_settings, so after a change by the user ReadOptions must run first. An empty result
// disables OK, which keeps the picker from accepting no password.
void TycPasswordGeneratorForm::GeneratePassword()
{
    m_ui->edtPassword->setText(TycPasswordGenerator::GeneratePassword(m_settings));
    m_ui->btnOK->setEnabled(!Password().isEmpty());
}

QString TycPasswordGeneratorForm::Password() const
{
    return m_ui->edtPassword->text();
}

void TycPasswordGeneratorForm::CopyPasswordToClipboard()
{
    // With no password the clipboard keeps what it held before.
    if (!Password().isEmpty())
        QGuiApplication::clipboard()->setText(Password());
}
