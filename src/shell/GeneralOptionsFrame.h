#pragma once
// The General page of the options dialog: the page shown after opening the
// data file, starting with the desktop session, and the tray.

#include "OptionsBaseFrame.h"
#include "WorkPage.h"

#include <memory>

class QLabel;

namespace Ui {
class GeneralOptionsFrame;
}

class TGeneralOptionsFrame : public TOptionsBaseFrame
{
    Q_OBJECT

public:
    explicit TGeneralOptionsFrame(QWidget *parent = nullptr);
    ~TGeneralOptionsFrame() override;

    QString GetTitle() const override { return QStringLiteral("General"); }
    // Without an open data file the start page has nowhere to be kept: its
    // list is disabled and neither read nor written.
    void LoadOptions() override;
    TOptionsChangeKinds SaveOptions() override;

    // The row of that kind whose record class's GUID text matches (letter
    // case ignored; empty for rows without a class); the first row when none
    // does.
    static int SelectWorkPage(const TWorkPageKindInfoDynArray &rows, TWorkPageKind kind, const QString &guidText);
    static QString InfoClassGUIDString(const TWorkPageKindInfo &row);
    // Why "Minimize to system tray" is disabled on a desktop without a tray.
    static QString TrayUnavailableText();

private:
    int SelectedRow() const;
    void AddTrayUnavailableLabel();
    void ShowTrayAvailability();

    std::unique_ptr<Ui::GeneralOptionsFrame> m_ui;
    TWorkPageKindInfoDynArray m_workPageKinds;
    int m_savedIndex = -1;
    QLabel *m_trayUnavailable = nullptr;
};
