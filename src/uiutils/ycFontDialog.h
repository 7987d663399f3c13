#pragma once
// The program's font dialog: a font and the colour its text is drawn in, as
// the settings file keeps them together. It is made of plain widgets only, so
// that Escape, Enter and the close button act on the dialog as a whole.

#include <QDialog>
#include <QFrame>
#include <QPointer>
#include <functional>
#include <utility>

class QCheckBox;
class QLineEdit;
class QListWidget;
class QToolButton;

// A line of sample text drawn in a font and a colour.
class TycFontSample : public QFrame
{
    Q_OBJECT

public:
    explicit TycFontSample(QWidget *parent = nullptr);
    void SetSample(const QFont &font, const QColor &color);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QFont m_font;
    QColor m_color = Qt::black;
};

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

protected:
    void showEvent(QShowEvent *event) override;

private:
    QLayout *CreateFontColumns();
    QWidget *CreateEffects();
    void SetTabOrder();

    QString CurrentFamily() const;
    QString CurrentStyle() const;
    void SelectFamily(const QFont &font);
    void FindFamily(const QString &typed);
    void FamilyChanged();
    void StyleChanged();
    void FillStyles(const QFont &face);
    void FillSizes();
    void SizeTyped(const QString &typed);
    void SizeChosen();
    void ChooseColor();
    void ShowColor();
    void ShowSample();

    QPointer<QObject> m_owner;
    QLineEdit *m_familyEdit;
    QListWidget *m_familyList;
    QLineEdit *m_styleEdit;
    QListWidget *m_styleList;
    QLineEdit *m_sizeEdit;
    QListWidget *m_sizeList;
    QCheckBox *m_strikeOut;
    QCheckBox *m_underline;
    QToolButton *m_colorButton;
    TycFontSample *m_sample;
    // The face the styles are chosen by when the family changes.
    QFont m_face;
    int m_size = 10;
    QColor m_color = Qt::black;
    // Set while the family list follows what is typed, so that the typing
    // is not overwritten.
    bool m_findingFamily = false;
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
