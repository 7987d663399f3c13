#pragma once
// A data file without write permission cannot be opened as it is: the user
// makes it writable first, or opens a writable copy of it.

#include "ycBaseForm.h"

class QAction;
class QLineEdit;
class QPushButton;
class QRadioButton;

class TQueryOpenReadOnlyFileForm : public TycBaseForm
{
    Q_OBJECT

public:
    TQueryOpenReadOnlyFileForm(const QString &fileName, QWidget *owner = nullptr);

    // True on OK; fileName is then the file to open: the given one (made
    // writable) or the copy.
    static bool Execute(QString &fileName, QWidget *owner = nullptr);

    // The file has no write permission for its owner (the read-only
    // attribute of this platform), or this process may not write it or its
    // folder.
    static bool IsReadOnly(const QString &fileName);
    // Whether giving the permission makes the file writable: it is given,
    // the answer read back and the permissions put back as they were.
    static bool CanMakeWritable(const QString &fileName);

    QString FileToOpen() const { return m_fileToOpen; }
    QString CopiedFileName() const { return m_copiedFile; }

public slots:
    void accept() override;
    void Browse();

private:
    void CreateControls();
    void UpdateBrowse();
    bool CopyFile();

    QString m_fileName;
    QString m_copiedFile;
    QString m_fileToOpen;
    QRadioButton *m_rbClearReadOnlyAttr = nullptr;
    QRadioButton *m_rbOpenCopiedFile = nullptr;
    QLineEdit *m_edtCopiedFile = nullptr;
    QAction *m_actBrowse = nullptr;
    QPushButton *m_btnBrowse = nullptr;
};
