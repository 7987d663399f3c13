#pragma once
// The two questions asked about one occurrence of a recurring event: open
// this occurrence or the series ("Open Recurring Item"), delete this
// occurrence or the series ("Confirm Delete").

#include <QDialog>

class QLabel;
class QRadioButton;

class TQueryEventKindForm : public QDialog
{
    Q_OBJECT
public:
    // Modal; true only for OK, and only then is thisOccurrence written.
    bool Run(bool &thisOccurrence);

    QLabel *EventNameLabel() const { return m_lblEventName; }
    QRadioButton *ThisOccurrenceButton() const { return m_rbThisOccurrence; }
    QRadioButton *SeriesButton() const { return m_rbSeries; }

protected:
    struct TTexts
    {
        QString formName, title, prompt, thisName, thisText, seriesName, seriesText;
    };
    TQueryEventKindForm(const TTexts &texts, const QString &itemText, QWidget *owner);
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLabel *m_lblEventName;
    QRadioButton *m_rbThisOccurrence;
    QRadioButton *m_rbSeries;
};

class TQueryEditEventKindForm : public TQueryEventKindForm
{
    Q_OBJECT
public:
    TQueryEditEventKindForm(const QString &itemText, QWidget *owner);
    static bool Execute(const QString &itemText, bool &thisOccurrence, QWidget *owner);
};

class TQueryDeleteEventKindForm : public TQueryEventKindForm
{
    Q_OBJECT
public:
    TQueryDeleteEventKindForm(const QString &itemText, QWidget *owner);
    static bool Execute(const QString &itemText, bool &thisOccurrence, QWidget *owner);
};
