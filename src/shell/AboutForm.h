#pragma once
// The About box: the program's picture, name, version and legal notice, and
// links to its website and support address.

#include "ycBaseForm.h"
#include "util/ycVersionInfo.h"

#include <memory>

namespace Ui {
class AboutForm;
}

class TAboutForm : public TycBaseForm
{
    Q_OBJECT

public:
    explicit TAboutForm(QWidget *owner = nullptr);
    ~TAboutForm() override;

    // Modal, owned by the owner's window, else the main window.
    static void Execute(QWidget *owner = nullptr);

    // The logo file's picture; the program's icon when the file is missing
    // or cannot be read, so the box never shows a hole.
    static QPixmap LoadLogo(const QString &fileName, const QSize &size);

private:
    void FillControls();

    std::unique_ptr<Ui::AboutForm> m_ui;
    TycVersionInfo m_versionInfo;
};
