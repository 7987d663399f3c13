#pragma once
// The New Version Available window: the newer version's number, date and
// notes, with links to the installation file and the news page. One exists
// at most; it has its own taskbar button and frees itself when closed.
// Everything it shows from the file is shown as plain text, and only web
// and ftp addresses from it can be opened.

#include "LatestSoftVerInfo.h"
#include "ycBaseForm.h"

#include <memory>

namespace Ui {
class HasNewSoftVersionPromptForm;
}

class THasNewSoftVersionPromptForm : public TycAppWindowBaseForm
{
    Q_OBJECT

public:
    // Shows the one window for the info: an existing one is shown or
    // restored, brought to the front and given the info; else it is made
    // (owner: the given one, else the main window) and shown modelessly.
    static void ShowPrompt(const ILatestSoftVerInfoPtr &info, QObject *owner);
    // Brings an existing window to the front; false when there is none.
    static bool ShowExisting();
    // The window while it exists.
    static THasNewSoftVersionPromptForm *Instance();

    // http, https and ftp addresses with a host only; the file may name
    // anything, and the shell would also run local documents.
    static bool IsOpenableURL(const QString &text);

    ~THasNewSoftVersionPromptForm() override;

    // Refills the window when the info is another object than the one shown.
    void SetVersionInfo(const ILatestSoftVerInfoPtr &info);
    const ILatestSoftVerInfoPtr &VersionInfo() const { return m_info; }

private:
    explicit THasNewSoftVersionPromptForm(QObject *owner);
    void FillControls();
    void SetLink(class QLabel *link, class QLineEdit *address, const QString &url);
    void OpenAddress(const QString &url);

    std::unique_ptr<Ui::HasNewSoftVersionPromptForm> m_ui;
    ILatestSoftVerInfoPtr m_info;
};
