#pragma once
// The editing frame of the rich-text control: the editor (rveMain) under a
// tool dock (dckMain) with the formatting toolbar and the insert and table
// toolbar (tbAdvance), its popup menu and the actions behind them. A
// read-only frame offers only Copy, Select All and printing, since Qt's text
// cursor would change a read-only document for every other command.

#include "ycRichDocContainer.h"

#include <QColor>
#include <QHash>
#include <QWidget>

class QAction;
class QComboBox;
class QFontComboBox;
class QLabel;
class QMenu;
class QTextCharFormat;
class QToolBar;
class QToolButton;
class TycGridSizePicker;
class TycPaletteGrid;
class TycRichTextDocument;
class TycRichViewEdit;

// The file types of "Text from File...", in the order the dialog offers them.
enum class TycTextFileType { Rtf, AutoDetect, Ansi, Unicode, Oem };

// Codes of ExecuteTableCommand.
enum TycTableCommand {
    tcAddRow = 2,
    tcAddColumn = 4,
    tcDeleteRows = 5,
    tcDeleteColumns = 6,
    tcMergeCells = 7,
    tcUnmerge = 10,
    tcSplitCells = 13,
    tcLeftBorder = 14,
    tcRightBorder = 15,
    tcTopBorder = 16,
    tcBottomBorder = 17,
    tcAllBorders = 18,
    tcNoBorders = 19,
    tcAlignTop = 20,
    tcAlignMiddle = 21,
    tcAlignBottom = 22,
};

class TycDBRichViewEditFrame : public QWidget
{
    Q_OBJECT

public:
    // Font-style bits of the pending set.
    enum { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeout = 8 };

    explicit TycDBRichViewEditFrame(QWidget *parent = nullptr);
    ~TycDBRichViewEditFrame() override;

    TycRichViewEdit *Editor() const { return m_editor; }
    TycRichTextDocument *Document() const;
    QAction *Action(const QString &name) const { return m_actions.value(name); }
    TycGridSizePicker *Picker() const { return m_picker; }

    // Shows a stored blob; a newer or damaged one locks the frame read-only
    // with a message, and the blob is never written back.
    TycRichDocStatus LoadBlob(const QByteArray &blob);
    QByteArray SaveBlob() const;
    bool Locked() const { return m_locked; }
    QString LockMessage() const;

    void SetReadOnly(bool readOnly);
    bool ReadOnly() const;

    void ToggleFontStyle(int bit);
    void ChangeFontSizeBy(int delta);
    // "Font...": the font dialog preset with the text's font and colour; OK
    // applies both to the selection.
    void ChooseFont();
    void InsertTable(int rows, int columns);
    void ExecuteTableCommand(int code);
    void SetDefaultFont(const QFont &font, const QColor &color);
    void InsertFace(int index);
    // Inserts the file's text at the caret as one undo step; a file that
    // does not read shows "Invalid file format." and inserts nothing.
    bool InsertTextFromFile(const QString &fileName, TycTextFileType type);
    // "Invalid image format." for a file that is no picture.
    bool InsertPictureFromFile(const QString &fileName);

    // The chosen colours become the pending colours and are applied.
    void ChooseFontColor(const QColor &color);
    void ChooseBackColor(const QColor &color);
    int Alignment() const { return m_alignment; }
    int FontStyle() const { return m_fontStyle; }

    void PageSetup();
    void Print();
    void PrintPreview();

    void UpdateActions();

signals:
    // A table size was chosen on the picker and inserted.
    void TableInserted(int rows, int columns);

private:
    void CreateActions();
    void ConnectActions();
    void BuildToolbars();
    QToolBar *BuildFormatBar();
    QToolBar *BuildAdvanceBar();
    QToolButton *PaletteButton(const QString &name, QAction *main, QWidget *palette, QAction *more);
    void BuildPopup();
    void ConnectEditor();
    void ConnectCombos();
    void RefreshFromFormat(const QTextCharFormat &format);
    void ReadPendingState();
    void SetAlignment(int alignment);
    void ApplyFontName(int index);
    void ApplyFontSizeText(const QString &text);
    void OpenTextFromFile();
    void OpenPicture();
    void InsertDateTime(bool date, bool time);
    void ShowTablePicker();
    void RunTableSizeDialog();
    void SplitCells();
    void ShowPopup(const QPoint &pos);
    void ReturnFocus();
    bool CanChange() const;

    TycRichViewEdit *m_editor = nullptr;
    QWidget *m_dock = nullptr;
    QToolBar *m_formatBar = nullptr;
    QToolBar *m_advanceBar = nullptr;
    QFontComboBox *m_fontName = nullptr;
    QComboBox *m_fontSize = nullptr;
    QLabel *m_message = nullptr;
    QMenu *m_popup = nullptr;
    TycPaletteGrid *m_fontPalette = nullptr;
    TycPaletteGrid *m_backPalette = nullptr;
    TycPaletteGrid *m_facePalette = nullptr;
    QToolButton *m_tableButton = nullptr;
    TycGridSizePicker *m_picker = nullptr;
    QHash<QString, QAction *> m_actions;

    int m_alignment = 0;
    int m_fontStyle = 0;
    QColor m_fontColor;
    QColor m_backColor;
    bool m_applying = false;
    bool m_refreshing = false;
    bool m_readOnly = false;
    bool m_locked = false;
    TycRichDocStatus m_lockStatus = TycRichDocStatus::Empty;
    int m_faceIndex = 0;
};
