#pragma once
// The editor inside the rich-text frame (rveMain). Pasted and dropped
// pictures become pictures of the document, kept with their bytes; text
// copied from one note to another takes its pictures' bytes along, as the
// HTML alone names them only. Leaving the editor tells its owner to write
// the column.

#include <QTextEdit>
#include <functional>

class TycRichTextDocument;

class TycRichViewEdit : public QTextEdit
{
    Q_OBJECT

public:
    explicit TycRichViewEdit(QWidget *parent = nullptr);

    TycRichTextDocument *RichDocument() const { return m_document; }

    // Inserts a picture file's bytes at the caret; raises Exception with
    // "Invalid image format." for bytes that are no picture.
    void InsertPictureBytes(const QByteArray &bytes);
    // Replaces the whole text through `load`, which builds the new content
    // in the document; the editor lays it out once, where it shows.
    void Reload(const std::function<void()> &load);

signals:
    // The focus left the editor (or SendExit said it did).
    void Exited();

protected:
    QMimeData *createMimeDataFromSelection() const override;
    bool canInsertFromMimeData(const QMimeData *source) const override;
    void insertFromMimeData(const QMimeData *source) override;
    void focusOutEvent(QFocusEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    bool InsertDroppedFiles(const QMimeData *source);
    void TakePictures(const QMimeData *source);
    void InsertBoundedMimeData(const QMimeData *source);
    void LeavePictureFormat();
    void HoldScrollBar();
    void LayOutWhereShown();

    TycRichTextDocument *m_document;
    bool m_scrollBarHeld = false;
    Qt::ScrollBarPolicy m_scrollBarPolicy = Qt::ScrollBarAsNeeded;
};
