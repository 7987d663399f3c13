#pragma once
// The details panes of notes, desktop notes and the five password types:
// their rows, secrets shown masked.

#include "InfoAllFieldsFrame.h"
#include "lists/RecordViewTables.h"

class TRecordAllFieldsFrame : public TInfoAllFieldsFrame
{
    Q_OBJECT

public:
    // Rows of the fields in table order; the secret fields show masked.
    TRecordAllFieldsFrame(const std::vector<TViewFieldEntry> &rows, const QStringList &secretFields,
                          QWidget *parent = nullptr);
    // Category rows with their fields.
    TRecordAllFieldsFrame(const std::vector<TViewBandEntry> &categories, const QStringList &secretFields,
                          QWidget *parent = nullptr);

    static TDisplayText MaskedText();
    // The outgoing server's kind of authentication by its name.
    static TDisplayText AuthenticationText();

private:
    void AddRows(const std::vector<TViewFieldEntry> &rows, const QStringList &secretFields);
};
