#pragma once
// The program's file, colour and font dialogs. Each is owned by the window of
// the component that opens it (so it stays above that window) and is known
// to the modal-form monitor while it runs.

#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QPointer>
#include <functional>
#include <utility>

class QLineEdit;
class QToolButton;

// Option bits of the file dialogs.
enum TycFileDialogOption : unsigned {
    fdoHideReadOnly = 0x01,
    fdoPathMustExist = 0x02,
    fdoFileMustExist = 0x04,
    fdoEnableSizing = 0x08,
    fdoOverwritePrompt = 0x10,
};
using TycFileDialogOptions = unsigned;
inline constexpr TycFileDialogOptions fdoOpenOptions =
    fdoHideReadOnly | fdoPathMustExist | fdoFileMustExist | fdoEnableSizing;
inline constexpr TycFileDialogOptions fdoSaveOptions =
    fdoOverwritePrompt | fdoHideReadOnly | fdoPathMustExist | fdoEnableSizing;

class TycFileDialog : public QFileDialog
{
    Q_OBJECT

public:
    TycFileDialog(QObject *owner, QFileDialog::AcceptMode mode);

    QObject *Owner() const { return m_owner; }

    TycFileDialogOptions DialogOptions() const { return m_options; }
    void SetDialogOptions(TycFileDialogOptions options);
    // The filter as the program writes it: "Text(*.txt;*.csv)|*.txt;*.csv|..."
    QString Filter() const { return m_filter; }
    void SetFilter(const QString &filter);
    QString InitialDir() const { return m_initialDir; }
    void SetInitialDir(const QString &folder);

    // True when the user chose a file; FileName() is then that file.
    bool Execute();
    QString FileName() const;

    // "Text(*.txt;*.csv)|*.txt;*.csv|All Files(*.*)|*.*" as Qt's name
    // filters: "Text (*.txt *.csv)", "All Files (*)". "*.*" becomes "*", or
    // names without an extension would not be offered.
    static QStringList ToQtNameFilters(const QString &filter);

    int exec() override;

private:
    QPointer<QObject> m_owner;
    TycFileDialogOptions m_options = 0;
    QString m_filter;
    QString m_initialDir;
};

class TycOpenDialog : public TycFileDialog
{
    Q_OBJECT

public:
    explicit TycOpenDialog(QObject *owner = nullptr);
};

class TycSaveDialog : public TycFileDialog
{
    Q_OBJECT

public:
    explicit TycSaveDialog(QObject *owner = nullptr);
};

class TycOpenPictureDialog : public TycOpenDialog
{
    Q_OBJECT

public:
    explicit TycOpenPictureDialog(QObject *owner = nullptr);
};

class TycColorDialog : public QColorDialog
{
    Q_OBJECT

public:
    explicit TycColorDialog(QObject *owner = nullptr);
    QObject *Owner() const { return m_owner; }
    int exec() override;

private:
    QPointer<QObject> m_owner;
};

// The program's font dialog: a font and the colour its text is drawn in, as
// the settings file keeps them together.
class TycFontDialog : public QDialog
{
    Q_OBJECT

public:
    // Plays the user in place of the modal run: sets what it likes and
    // returns the result, QDialog::Accepted or Rejected.
    using TExecHook = std::function<int(TycFontDialog &dialog)>;

    explicit TycFontDialog(QObject *owner = nullptr);
    QObject *Owner() const { return m_owner; }

    void setCurrentFont(const QFont &font);
    QFont currentFont() const;
    QFont selectedFont() const { return currentFont(); }
    void SetFontColor(const QColor &color);
    QColor FontColor() const { return m_color; }

    int exec() override;

    // Runs the dialog preset with the font and colour; on OK both take the
    // chosen ones and the result is true.
    static bool Choose(QObject *owner, QFont &font, QColor &color);
    // Every dialog runs the hook instead of its modal loop until an empty
    // hook is set; returns the hook it replaces.
    static TExecHook SetExecHook(TExecHook hook);

private:
    void ChooseColor();
    void ShowColor();

    QPointer<QObject> m_owner;
    QFontDialog *m_fonts;
    QToolButton *m_colorButton;
    QLineEdit *m_sample = nullptr;
    QColor m_color = Qt::black;
};

// Sets the font dialog's hook for a scope and puts back the one before.
class TycFontDialogHookScope
{
public:
    explicit TycFontDialogHookScope(TycFontDialog::TExecHook hook)
        : m_saved(TycFontDialog::SetExecHook(std::move(hook)))
    {
    }
    ~TycFontDialogHookScope() { TycFontDialog::SetExecHook(std::move(m_saved)); }
    TycFontDialogHookScope(const TycFontDialogHookScope &) = delete;
    TycFontDialogHookScope &operator=(const TycFontDialogHookScope &) = delete;

private:
    TycFontDialog::TExecHook m_saved;
};
