/*
 * Shows a fixed-size modal dialog whose texts come from the version information, the application
 * constants and the locale settings. Execute builds the form on the stack and returns once it is
 * closed. The constructor does all the wiring and calls FillControls only when version information
 * was found; otherwise the texts designed into the form stay. LoadLogo needs no form: it tries the
 * picture file and, when that yields nothing, draws an icon on a plain ground.
 */
#include "AboutForm.h"

#include "ui_AboutForm.h"

#include "LinkLabel.h"
#include "ShellIcons.h"
#include "ycAppInfo.h"
#include "util/ycException.h"
#include "ycJpegImage.h"
#include "ycLocal.h"
#include "util/ycShellUtils.h"
#include "ycUIUtils.h"

#include <QFileInfo>
#include <QPainter>

TAboutForm::TAboutForm(QWidget *owner)
    : TycBaseForm(TUIUtils::GetOwnerOrMainForm(owner))
    , m_ui(std::make_unique<Ui::AboutForm>())
{
    m_ui->setupUi(this);
    setObjectName(QStringLiteral("AboutForm"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    // The size is taken from the designed font, so a 9 point label becomes 11.25 points. The
    // version label gets the name's font too, to keep the two lines alike.
    QFont nameFont = m_ui->lblProductName->font();
    nameFont.setBold(true);
    nameFont.setPointSizeF(nameFont.pointSizeF() * 1.25);
    m_ui->lblProductName->setFont(nameFont);
    m_ui->lblProductVersion->setFont(nameFont);
    // Both links read the label at the moment of the click, so they can be attached before
    // FillControls sets the addresses.
    TLinkLabel::Attach(m_ui->lblWebsite, [this]() { TShellUtils::ShellOpen(m_ui->lblWebsite->text()); });
    TLinkLabel::Attach(m_ui->lblEmail, [this]() { TShellUtils::SendMail(m_ui->lblEmail->text()); });
    connect(m_ui->btnOk, &QPushButton::clicked, this, &QDialog::accept);
    // The minimum size is used because the layout has not yet given the label its final size.
    m_ui->imgLogo->setPixmap(LoadLogo(TAppInfo::GetLogoFileName(), m_ui->imgLogo->minimumSize()));
    if (m_versionInfo.HasVersionInfo())
        FillControls();
}

TAboutForm::~TAboutForm() = default;

void TAboutForm::Execute(QWidget *owner)
{
    TAboutForm form(owner);
    form.ShowModal();
}

void TAboutForm::FillControls()
{
    m_ui->lblProductName->setText(m_versionInfo.ProductName());
    m_ui->lblProductVersion->setText(m_versionInfo.GetVersionText());
    m_ui->lblLegalNotice->setText(TAppInfo::GetLegalNotice());
    m_ui->lblWebsite->setText(TLocal::Instance().GetProductWebsiteURL());
    m_ui->lblEmail->setText(TLocal::Instance().GetSupportEmail());
}

QPixmap TAboutForm::LoadLogo(const QString &fileName, const QSize &size)
{
    if (QFileInfo(fileName).isFile()) {
        try {
            // The scaling ignores proportions, so the picture fills the asked size exactly. A null
            // image raises nothing and falls through to the icon.
            const QImage logo = TJpegImage::LoadFromFile(fileName, size);
            if (!logo.isNull())
                return QPixmap::fromImage(logo.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        } catch (const Exception &) {
            // A damaged picture is no reason to refuse the About box: the
            // icon below stands in for it.
        }
    }
    QPixmap fallback(size);
    fallback.fill(QColor(0xf4, 0xf7, 0xfc));
    QPainter painter(&fallback);
    // Multiplying before dividing keeps the integer result from becoming 0. For 96 x 120 the side
    // is 96 * 2 / 3 = 64, drawn at (16, 28).
    const int side = std::min(size.width(), size.height()) * 2 / 3;
    painter.drawPixmap((size.width() - side) / 2, (size.height() - side) / 2,
                       TShellIcons::Pixmap(TShellGlyph::Application, side));
    return fallback;
}
