#pragma once
// Every file dialog of the program is made here, so filters, default
// extensions and options are the same wherever a dialog is used. The caller
// owns the dialog and frees it before its owner goes.

#include "ycDialogs.h"

#include <memory>

class TDialogFactory
{
public:
    TDialogFactory() = delete;

    // A dialog of the class with that owner, options and filter; a non-empty
    // initial folder is set without its trailing path delimiter.
    template <typename Dialog>
    static std::unique_ptr<Dialog> CreateDialog(QObject *owner, TycFileDialogOptions options,
                                                const QString &filter, const QString &initialFolder);
    static std::unique_ptr<TycOpenDialog> CreateOpenDialog(QObject *owner, TycFileDialogOptions options,
                                                           const QString &filter, const QString &initialFolder);
    static std::unique_ptr<TycSaveDialog> CreateSaveDialog(QObject *owner, TycFileDialogOptions options,
                                                           const QString &filter, const QString &initialFolder);

    static std::unique_ptr<TycOpenDialog> CreateOpenAnyFileDialog(QObject *owner, const QString &initialFolder);
    static std::unique_ptr<TycOpenDialog> CreateOpenCSVFileDialog(QObject *owner, const QString &initialFolder);
    static std::unique_ptr<TycOpenPictureDialog> CreateOpenPictureDialog(QObject *owner,
                                                                         const QString &initialFolder);
    static std::unique_ptr<TycOpenDialog> CreateOpenWaveFileDialog(QObject *owner, const QString &initialFolder);
    static std::unique_ptr<TycSaveDialog> CreateSaveCSVFileDialog(QObject *owner, const QString &initialFolder);
    static std::unique_ptr<TycSaveDialog> CreateSaveHtmlFileDialog(QObject *owner, const QString &initialFolder);
};

class THeDialogFactory : public TDialogFactory
{
public:
    THeDialogFactory() = delete;

    static QString HolidayFileExt() { return QStringLiteral("qhl"); }

    static std::unique_ptr<TycOpenDialog> CreateOpenHolidayFileDialog(QObject *owner, const QString &initialFolder);
    // Titled "New".
    static std::unique_ptr<TycSaveDialog> CreateNewDataFileDialog(QObject *owner, const QString &initialFolder);
};

template <typename Dialog>
std::unique_ptr<Dialog> TDialogFactory::CreateDialog(QObject *owner, TycFileDialogOptions options,
                                                     const QString &filter, const QString &initialFolder)
{
    auto dialog = std::make_unique<Dialog>(owner);
    dialog->SetDialogOptions(options);
    dialog->SetFilter(filter);
    if (!initialFolder.isEmpty())
        dialog->SetInitialDir(initialFolder);
    return dialog;
}
