#pragma once
// The program's file, colour and font dialogs. Each is owned by the window of
// the component that opens it (so it stays above that window) and is known
// to the modal-form monitor while it runs.

#include "ycFontDialog.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QPointer>
#include <functional>

// Runs a dialog owned by its owner component's window (or the active form)
// and known to the modal-form monitor while it runs; returns run's result.
int RunCommonDialog(QDialog *dialog, QObject *owner, const std::function<int()> &run);

// Option bits of the file dialogs.
enum TycFileDialogOption : unsigned {
    fdoHideReadOnly = 0x01,
    fdoPathMustExist = 0x02,
    fdoFileMustExist = 0x04,
    fdoEnableSizing = 0x08,
    fdoOverwritePrompt = 0x10,
};
using TycFileDialogOptions = unsigned;
inline constexpr TycFileDialogOptions fdoOpenOptions =
    fdoHideReadOnly | fdoPathMustExist | fdoFileMustExist | fdoEnableSizing;
inline constexpr TycFileDialogOptions fdoSaveOptions =
    fdoOverwritePrompt | fdoHideReadOnly | fdoPathMustExist | fdoEnableSizing;

class TycFileDialog : public QFileDialog
{
    Q_OBJECT

public:
    TycFileDialog(QObject *owner, QFileDialog::AcceptMode mode);

    QObject *Owner() const { return m_owner; }

    TycFileDialogOptions DialogOptions() const { return m_options; }
    void SetDialogOptions(TycFileDialogOptions options);
    // The filter as the program writes it: "Text(*.txt;*.csv)|*.txt;*.csv|..."
    QString Filter() const { return m_filter; }
    void SetFilter(const QString &filter);
    QString InitialDir() const { return m_initialDir; }
    void SetInitialDir(const QString &folder);

    // True when the user chose a file; FileName() is then that file.
    bool Execute();
    QString FileName() const;

    // "Text(*.txt;*.csv)|*.txt;*.csv|All Files(*.*)|*.*" as Qt's name
    // filters: "Text (*.txt *.csv)", "All Files (*)". "*.*" becomes "*", or
    // names without an extension would not be offered.
    static QStringList ToQtNameFilters(const QString &filter);

    int exec() override;

private:
    QPointer<QObject> m_owner;
    TycFileDialogOptions m_options = 0;
    QString m_filter;
    QString m_initialDir;
};

class TycOpenDialog : public TycFileDialog
{
    Q_OBJECT

public:
    explicit TycOpenDialog(QObject *owner = nullptr);
};

class TycSaveDialog : public TycFileDialog
{
    Q_OBJECT

public:
    explicit TycSaveDialog(QObject *owner = nullptr);
};

class TycOpenPictureDialog : public TycOpenDialog
{
    Q_OBJECT

public:
    explicit TycOpenPictureDialog(QObject *owner = nullptr);
};

class TycColorDialog : public QColorDialog
{
    Q_OBJECT

public:
    explicit TycColorDialog(QObject *owner = nullptr);
    QObject *Owner() const { return m_owner; }
    int exec() override;

private:
    QPointer<QObject> m_owner;
};
