#pragma once
// An etched line with a caption that heads a group of controls on a dialog.
// Its height follows its font and cannot be changed otherwise.

#include <QWidget>

class TycGroupLine : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(int LabelLeft READ LabelLeft WRITE SetLabelLeft)
    Q_PROPERTY(int AddSpacesBeforeLabelCaption READ AddSpacesBeforeLabelCaption WRITE SetAddSpacesBeforeLabelCaption)
    Q_PROPERTY(int AddSpacesAfterLabelCaption READ AddSpacesAfterLabelCaption WRITE SetAddSpacesAfterLabelCaption)

public:
    explicit TycGroupLine(QWidget *parent = nullptr);
    TycGroupLine(const QString &caption, QWidget *parent = nullptr);

    QString Caption() const { return m_caption; }
    void SetCaption(const QString &caption);
    int LabelLeft() const { return m_labelLeft; }
    void SetLabelLeft(int value);
    int AddSpacesBeforeLabelCaption() const { return m_spacesBefore; }
    void SetAddSpacesBeforeLabelCaption(int value);
    int AddSpacesAfterLabelCaption() const { return m_spacesAfter; }
    void SetAddSpacesAfterLabelCaption(int value);

    // The caption with its padding blanks, as drawn.
    QString CaptionText() const;
    // Without a painter only measures; the result is the caption's rectangle.
    QRect DrawCaption(QPainter *painter = nullptr) const;
    void AdjustHeight();

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    int TextFlags() const;
    void Paint(QPainter &painter);

    QString m_caption;
    int m_labelLeft = 16;
    int m_spacesBefore = 1;
    int m_spacesAfter = 1;
};
