#pragma once
// The events' record view: a recurring event at its next occurrence with the
// days left to it, rows in the event's colour.

#include "InfoViewBaseForm.h"

#include <functional>
#include <memory>

class TEventViewEventHandler;

class TEventViewForm : public TInfoViewBaseForm
{
    Q_OBJECT

public:
    explicit TEventViewForm(QWidget *parent = nullptr);
    ~TEventViewForm() override;

    // The questions "open (delete) this occurrence or the series": true for
    // OK, and then thisOccurrence holds the answer. The calendar's user
    // interface installs its dialogs; without them a series is worked on.
    using TOccurrenceQuestion = std::function<bool(const QString &itemText, bool &thisOccurrence, QWidget *owner)>;
    static void SetOccurrenceQuestions(TOccurrenceQuestion askOpen, TOccurrenceQuestion askDelete);
    static bool HasOccurrenceQuestions();

    void ExecuteOpen() override;
    void ExecuteDelete() override;

    TFindFieldInfoDynArray GetFindFields(int kind) const override;
    TFieldNameDisplayNamePairDynArray GetImportableFields() const override;
    TExportableFieldInfoDynArray GetExportableFields(const TGridViewSetting &setting) const override;

    // The text a cell of the date and time columns shows.
    QString CellText(int row, int column) const;

protected:
    void AfterDetailsFrameCreated() override;

private:
    // The current row's series occurrence the list stands for; NullDate for
    // a plain event and for a series with no occurrence left, which open and
    // delete as a whole.
    TDateTime CurrentOccurrence(QString &displayName, bool &changed) const;
    QVariant CellData(int row, int column, int role) const;

    std::unique_ptr<TEventViewEventHandler> m_rowColours;
};
