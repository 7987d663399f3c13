/*
 * Shows one window with the details of a newer version and opens its two addresses on request. The
 * constructor puts the window into g_instance and the destructor takes it out, which lets
 * ShowPrompt reuse a window that is still there. The info runs from ShowPrompt through
 * SetVersionInfo to FillControls, while the link handlers read m_info at the moment of the click
 * and so follow a later info. IsOpenableURL decides both whether a link is enabled and whether an
 * address is opened.
 */
#include "HasNewSoftVersionPromptForm.h"

#include "ui_HasNewSoftVersionPromptForm.h"

#include "LinkLabel.h"
#include "ShellIcons.h"
#include "util/ycDateUtils.h"
#include "util/ycGeneralUtils.h"
#include "util/ycShellUtils.h"
#include "ycUIUtils.h"

#include <QApplication>
#include <QLocale>
#include <QScreen>
#include <QUrl>

namespace {
// Does not own the window, which frees itself; it is null while there is none.
THasNewSoftVersionPromptForm *g_instance = nullptr;

QObject *OwnerOrMainWindow(QObject *owner)
{
    if (owner)
        return owner;
    return TUIUtils::MainForm();
}

void CentreOnScreen(QWidget *window)
{
    // The size has to be final before the centre is worked out, or the window would sit off centre
    // once it grows.
    window->adjustSize();
    if (QScreen *screen = QGuiApplication::primaryScreen()) {
        QRect frame = window->frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        window->move(frame.topLeft());
    }
}
} // namespace

THasNewSoftVersionPromptForm::THasNewSoftVersionPromptForm(QObject *owner)
    : TycAppWindowBaseForm(owner)
    , m_ui(std::make_unique<Ui::HasNewSoftVersionPromptForm>())
{
    m_ui->setupUi(this);
    setObjectName(QStringLiteral("HasNewSoftVersionPromptForm"));
    // Closing can lead to deletion by this attribute and by the finished signal below; Qt accepts
    // repeated deleteLater calls for one object.
    setAttribute(Qt::WA_DeleteOnClose);
    // Escape hides a dialog without closing it; the window goes either way.
    connect(this, &QDialog::finished, this, &QObject::deleteLater);
    // Freed at the end of the program at the latest, while widgets still work.
    connect(qApp, &QCoreApplication::aboutToQuit, this, &QObject::deleteLater);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setWindowIcon(TShellIcons::Icon(TShellGlyph::Application));
    m_ui->imgTitle->setPixmap(TShellIcons::Pixmap(TShellGlyph::Application, 40));
    QFont titleFont = m_ui->lblTitle->font();
    titleFont.setBold(true);
    // A 10 point font becomes 13.5 points, so the title keeps its proportion to the form's font.
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.35);
    m_ui->lblTitle->setFont(titleFont);
    // m_info is null until SetVersionInfo has run; the empty address used then is refused by
    // OpenAddress.
    TLinkLabel::Attach(m_ui->lblDownloadSoft, [this]() { OpenAddress(m_info ? m_info->GetFileURL() : QString()); });
    TLinkLabel::Attach(m_ui->lblBrowseNews, [this]() { OpenAddress(m_info ? m_info->GetNewsURL() : QString()); });
    connect(m_ui->btnClose, &QPushButton::clicked, this, &QWidget::close);
    m_ui->btnClose->setDefault(true);
    m_ui->mmReleaseNotes->setMinimumSize(470, 150);
    // The address boxes read as text of the window, yet can be selected.
    for (QLineEdit *address : {m_ui->edtDownloadSoftURL, m_ui->edtBrowseNewsURL}) {
        QPalette palette = address->palette();
        palette.setColor(QPalette::Base, palette.color(QPalette::Window));
        address->setPalette(palette);
        address->setTextMargins(12, 0, 0, 0);
    }
    // Ties the window to the layout's size hint, so it adapts when FillControls hides the date row
    // and cannot be resized by hand.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    g_instance = this;
}

THasNewSoftVersionPromptForm::~THasNewSoftVersionPromptForm()
{
    if (g_instance == this)
        g_instance = nullptr;
}

THasNewSoftVersionPromptForm *THasNewSoftVersionPromptForm::Instance()
{
    return g_instance;
}

void THasNewSoftVersionPromptForm::ShowPrompt(const ILatestSoftVerInfoPtr &info, QObject *owner)
{
    if (ShowExisting()) {
        // The window that is already there keeps its owner; the owner passed in matters only for a
        // new one.
        g_instance->SetVersionInfo(info);
        return;
    }
    auto *form = new THasNewSoftVersionPromptForm(OwnerOrMainWindow(owner));
    // Filled before it is centred, because the texts affect its size.
    form->SetVersionInfo(info);
    CentreOnScreen(form);
    form->show();
}

bool THasNewSoftVersionPromptForm::ShowExisting()
{
    if (!g_instance)
        return false;
    TUIUtils::ShowOrRestore(g_instance);
    TUIUtils::BringToFront(g_instance);
    return true;
}

bool THasNewSoftVersionPromptForm::IsOpenableURL(const QString &text)
{
    // StrictMode refuses malformed addresses instead of mending them. A bare "setup.exe" has no
    // scheme and no host and fails; an address with the file scheme fails even if it names a host.
    const QUrl url(text, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty()
           && (scheme == QLatin1String("http") || scheme == QLatin1String("https") || scheme == QLatin1String("ftp"));
}

void THasNewSoftVersionPromptForm::SetVersionInfo(const ILatestSoftVerInfoPtr &info)
{
    if (info == m_info)
        return;
    m_info = info;
    FillControls();
}

void THasNewSoftVersionPromptForm::FillControls()
{
    if (!m_info)
        return;
    m_ui->lblLatestVersionNo->setText(TycUtils::FormatVersion(m_info->GetMajorVer(), m_info->GetMinorVer(),
                                                              m_info->GetReleaseVer(), m_info->GetBuildVer()));
    const TDateTime releaseDate = m_info->GetReleaseDate();
    // The visibility is set in both cases, since a reused window may have hidden the row for an
    // earlier info without a date.
    const bool hasDate = !TDateUtils::IsNullDate(releaseDate);
    m_ui->lblReleaseDateTitle->setVisible(hasDate);
    m_ui->lblReleaseDate->setVisible(hasDate);
    if (hasDate)
        m_ui->lblReleaseDate->setText(QLocale().toString(DateTimeToQDate(releaseDate), QLocale::ShortFormat));
    m_ui->lblCurrentVersionNo->setText(TycVersionInfo().GetVersionText());
    QString notes = m_info->GetReleaseNotes();
    notes.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    m_ui->mmReleaseNotes->setPlainText(notes);
    SetLink(m_ui->lblDownloadSoft, m_ui->edtDownloadSoftURL, m_info->GetFileURL());
    SetLink(m_ui->lblBrowseNews, m_ui->edtBrowseNewsURL, m_info->GetNewsURL());
}

void THasNewSoftVersionPromptForm::SetLink(QLabel *link, QLineEdit *address, const QString &url)
{
    address->setText(url);
    // setText leaves the cursor at the end, which would scroll a long address to its tail;
    // position 0 shows its beginning.
    address->setCursorPosition(0);
    TLinkLabel::SetLinkEnabled(link, IsOpenableURL(url));
}

void THasNewSoftVersionPromptForm::OpenAddress(const QString &url)
{
    // Checked again here, so opening does not depend on the link having been disabled.
    if (IsOpenableURL(url))
        TShellUtils::ShellOpen(url);
}
