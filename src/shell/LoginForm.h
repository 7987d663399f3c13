#pragma once
// Asks for the password of a protected data file. OK test-opens the file
// with the typed password and keeps the dialog open while that fails.

#include "ycBaseForm.h"

class QLabel;
class QLineEdit;
class QPushButton;

class TLoginForm : public TycBaseForm
{
    Q_OBJECT

public:
    TLoginForm(const QString &fileName, QWidget *owner = nullptr);

    // True when closed with OK; the password is then the typed text.
    static bool Execute(const QString &fileName, QString &password, QWidget *owner = nullptr);

    QString Password() const;

public slots:
    void accept() override;

private:
    bool CheckPassword();

    QString m_fileName;
    QLabel *m_lblPrompt = nullptr;
    QLineEdit *m_edtPassword = nullptr;
};
