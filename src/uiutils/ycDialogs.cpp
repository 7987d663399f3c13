#include "ycDialogs.h"

#include "ModalFormMonitor.h"
#include "ycBaseForm.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFontDatabase>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QToolButton>
#include <QVBoxLayout>
#include <QRegularExpression>
#include <algorithm>
#include <utility>

namespace {

// Runs a common dialog owned by its owner component's window and registered
// with the monitor while it runs.
template <typename Inherited>
int RunTaskModal(QDialog *dialog, QObject *owner, Inherited inherited)
{
    if (QWidget *form = GetDialogOwnerForm(owner); form && form != dialog->parentWidget())
        dialog->setParent(form, dialog->windowFlags());
    TModalFormMonitor *monitor = TModalFormMonitor::Instance();
    monitor->SetModalDialog(dialog);
    struct Unregister
    {
        TModalFormMonitor *monitor;
        const void *dialog;
        ~Unregister() { monitor->ClearModalDialog(dialog); }
    } unregister{monitor, dialog};
    return inherited();
}

QString QtPatterns(const QString &patterns)
{
    QStringList list;
    for (const QString &pattern : patterns.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString trimmed = pattern.trimmed();
        list.append(trimmed == QLatin1String("*.*") ? QStringLiteral("*") : trimmed);
    }
    return list.join(QLatin1Char(' '));
}

} // namespace

TycFileDialog::TycFileDialog(QObject *owner, QFileDialog::AcceptMode mode)
    : QFileDialog(GetDialogOwnerForm(owner))
    , m_owner(owner)
{
    setAcceptMode(mode);
}

void TycFileDialog::SetDialogOptions(TycFileDialogOptions options)
{
    m_options = options;
    if (acceptMode() == QFileDialog::AcceptOpen)
        setFileMode((options & fdoFileMustExist) ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    else
        setFileMode(QFileDialog::AnyFile);
    setOption(QFileDialog::DontConfirmOverwrite, !(options & fdoOverwritePrompt));
    setSizeGripEnabled(options & fdoEnableSizing);
}

void TycFileDialog::SetFilter(const QString &filter)
{
    m_filter = filter;
    setNameFilters(ToQtNameFilters(filter));
}

void TycFileDialog::SetInitialDir(const QString &folder)
{
    QString dir = folder;
    while (dir.size() > 1 && (dir.endsWith(QLatin1Char('/')) || dir.endsWith(QLatin1Char('\\'))))
        dir.chop(1);
    m_initialDir = dir;
    if (!dir.isEmpty())
        setDirectory(dir);
}

bool TycFileDialog::Execute()
{
    return exec() == QDialog::Accepted;
}

QString TycFileDialog::FileName() const
{
    const QStringList files = selectedFiles();
    return files.isEmpty() ? QString() : files.first();
}

QStringList TycFileDialog::ToQtNameFilters(const QString &filter)
{
    static const QRegularExpression trailingPatterns(QStringLiteral("\\s*\\([^()]*\\)\\s*$"));
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList result;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts[i];
        description.remove(trailingPatterns);
        result.append(QStringLiteral("%1 (%2)").arg(description.trimmed(), QtPatterns(parts[i + 1])));
    }
    return result;
}

int TycFileDialog::exec()
{
    return RunTaskModal(this, m_owner, [this]() { return QFileDialog::exec(); });
}

TycOpenDialog::TycOpenDialog(QObject *owner)
    : TycFileDialog(owner, QFileDialog::AcceptOpen)
{
}

TycSaveDialog::TycSaveDialog(QObject *owner)
    : TycFileDialog(owner, QFileDialog::AcceptSave)
{
}

TycOpenPictureDialog::TycOpenPictureDialog(QObject *owner)
    : TycOpenDialog(owner)
{
}

TycColorDialog::TycColorDialog(QObject *owner)
    : QColorDialog(GetDialogOwnerForm(owner))
    , m_owner(owner)
{
}

int TycColorDialog::exec()
{
    return RunTaskModal(this, m_owner, [this]() { return QColorDialog::exec(); });
}

namespace {

TycFontDialog::TExecHook &FontDialogHook()
{
    static TycFontDialog::TExecHook hook;
    return hook;
}

QIcon ColorSwatch(const QColor &color, const QSize &size)
{
    QPixmap swatch(size);
    swatch.fill(color);
    QPainter painter(&swatch);
    painter.setPen(Qt::black);
    painter.drawRect(swatch.rect().adjusted(0, 0, -1, -1));
    return QIcon(swatch);
}

// The chooser's sample is the one line edit it keeps in a group box; the
// others name the family, style and size.
QLineEdit *FindSampleEdit(QFontDialog *fonts)
{
    const QList<QLineEdit *> edits = fonts->findChildren<QLineEdit *>();
    for (QLineEdit *edit : edits) {
        if (qobject_cast<QGroupBox *>(edit->parentWidget()))
            return edit;
    }
    return nullptr;
}

} // namespace

TycFontDialog::TycFontDialog(QObject *owner)
    : QDialog(GetDialogOwnerForm(owner))
    , m_owner(owner)
    , m_fonts(new QFontDialog(this))
    , m_colorButton(new QToolButton(this))
{
    setObjectName(QStringLiteral("TycFontDialog"));
    setWindowTitle(tr("Font"));
    // The platform's font chooser, without its own buttons, as a part of
    // this dialog.
    m_fonts->setOptions(QFontDialog::NoButtons | QFontDialog::DontUseNativeDialog);
    m_fonts->setWindowFlags(Qt::Widget);
    m_sample = FindSampleEdit(m_fonts);
    m_colorButton->setObjectName(QStringLiteral("btnFontColor"));
    m_colorButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    auto *colorLabel = new QLabel(tr("&Color:"), this);
    colorLabel->setBuddy(m_colorButton);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    auto *colorRow = new QHBoxLayout;
    colorRow->addWidget(colorLabel);
    colorRow->addWidget(m_colorButton);
    colorRow->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_fonts);
    layout->addLayout(colorRow);
    layout->addWidget(buttons);
    connect(m_colorButton, &QToolButton::clicked, this, &TycFontDialog::ChooseColor);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    ShowColor();
}

namespace {

bool SameFace(const QFont &a, const QFont &b)
{
    return a.italic() == b.italic() && a.weight() == b.weight();
}

// Narrow and wide faces are tried last: the font asked for has none of that.
bool IsStretchedStyle(const QString &style)
{
    static const QRegularExpression stretched(QStringLiteral("condensed|expanded|narrow|wide"),
                                              QRegularExpression::CaseInsensitiveOption);
    return stretched.match(style).hasMatch();
}

} // namespace

// Qt's chooser looks a font's face up by a style name, and where the family
// calls its plain face otherwise than Qt guesses ("Book" in DejaVu) it shows
// the family's first face, "Oblique": an OK that changes nothing would then
// turn the font oblique. The face is named by the family's own style.
void TycFontDialog::setCurrentFont(const QFont &font)
{
    m_fonts->setCurrentFont(font);
    if (!font.styleName().isEmpty() || SameFace(m_fonts->currentFont(), font))
        return;
    QStringList styles = QFontDatabase::styles(font.family());
    std::stable_partition(styles.begin(), styles.end(), [](const QString &s) { return !IsStretchedStyle(s); });
    for (const QString &style : styles) {
        QFont named = font;
        named.setStyleName(style);
        m_fonts->setCurrentFont(named);
        if (SameFace(m_fonts->currentFont(), font))
            return;
    }
    m_fonts->setCurrentFont(font);
}

QFont TycFontDialog::currentFont() const
{
    return m_fonts->currentFont();
}

void TycFontDialog::SetFontColor(const QColor &color)
{
    if (!color.isValid())
        return;
    m_color = color;
    ShowColor();
}

void TycFontDialog::ChooseColor()
{
    TycColorDialog dialog(this);
    dialog.setCurrentColor(m_color);
    if (dialog.exec() == QDialog::Accepted)
        SetFontColor(dialog.selectedColor());
}

void TycFontDialog::ShowColor()
{
    m_colorButton->setIcon(ColorSwatch(m_color, m_colorButton->iconSize()));
    m_colorButton->setText(m_color.name(QColor::HexRgb).toUpper());
    if (!m_sample)
        return;
    QPalette palette = m_sample->palette();
    palette.setColor(QPalette::Text, m_color);
    m_sample->setPalette(palette);
}

int TycFontDialog::exec()
{
    return RunTaskModal(this, m_owner, [this]() {
        if (const TExecHook &hook = FontDialogHook())
            return hook(*this);
        return QDialog::exec();
    });
}

bool TycFontDialog::Choose(QObject *owner, QFont &font, QColor &color)
{
    TycFontDialog dialog(owner);
    dialog.setCurrentFont(font);
    dialog.SetFontColor(color);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    font = dialog.selectedFont();
    color = dialog.FontColor();
    return true;
}

TycFontDialog::TExecHook TycFontDialog::SetExecHook(TExecHook hook)
{
    return std::exchange(FontDialogHook(), std::move(hook));
}
