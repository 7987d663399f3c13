/*
 * Runs the file and colour dialogs through one path: each exec() hands its Qt base loop to
 * RunCommonDialog, which settles the owner window and registers the dialog with the modal-form
 * monitor until the loop returns. The file dialog also translates the program's option bits and
 * "description|patterns" filters into Qt's settings.
 */
#include "ycDialogs.h"

#include "ModalFormMonitor.h"
#include "ycBaseForm.h"

#include <QDir>
#include <QRegularExpression>

int RunCommonDialog(QDialog *dialog, QObject *owner, const std::function<int()> &run)
{
    // Passing the window flags along matters: setParent without them would turn the dialog into a
    // child widget embedded in the form.
    if (QWidget *form = GetDialogOwnerForm(owner); form && form != dialog->parentWidget())
        dialog->setParent(form, dialog->windowFlags());
    TModalFormMonitor *monitor = TModalFormMonitor::Instance();
    monitor->SetModalDialog(dialog);
    struct Unregister
    {
        TModalFormMonitor *monitor;
        const void *dialog;
        // A destructor unregisters on every way out, an exception from run() included.
        ~Unregister() { monitor->ClearModalDialog(dialog); }
    } unregister{monitor, dialog};
    return run();
}

namespace {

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
    // ExistingFile applies to opening alone; a save dialog must accept a name that does not exist
    // yet.
    if (acceptMode() == QFileDialog::AcceptOpen)
        setFileMode((options & fdoFileMustExist) ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    else
        setFileMode(QFileDialog::AnyFile);
    // Qt's option switches the question off, hence the negation.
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
    // The size check keeps a lone "/" intact, while "/tmp//" becomes "/tmp".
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
    // Patterns already written in the description are cut off, or they would appear twice:
    // "Text(*.txt)" becomes "Text" before " (*.txt)" is added.
    static const QRegularExpression trailingPatterns(QStringLiteral("\\s*\\([^()]*\\)\\s*$"));
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList result;
    // Parts are taken in pairs; a last description without patterns is ignored.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts[i];
        description.remove(trailingPatterns);
        result.append(QStringLiteral("%1 (%2)").arg(description.trimmed(), QtPatterns(parts[i + 1])));
    }
    return result;
}

int TycFileDialog::exec()
{
    // The base class is named explicitly, because a plain exec() would call this override again
    // without end.
    return RunCommonDialog(this, m_owner, [this]() { return QFileDialog::exec(); });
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
    return RunCommonDialog(this, m_owner, [this]() { return QColorDialog::exec(); });
}
