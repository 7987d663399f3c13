#pragma once
// File › Write Out Rows Kept Aside: the rows a repair could read but not
// place stay inside the encrypted data file; this writes them to a CSV file
// the user names, once the user has agreed that the passwords among them
// leave the encryption.

#include <QString>

class QWidget;

class THeLostAndFoundExport
{
public:
    THeLostAndFoundExport() = delete;

    static constexpr const char *ActionName = "actFileWriteOutKeptRows";

    // True when the file was written; every other end is told the user.
    static bool Run(QWidget *owner);
    // The command's caption as the File menu shows it, for the repair summary.
    static QString CommandCaption();
};
