#pragma once
// The Contact page of the options dialog: how names are entered and
// composed, the instant-messenger captions, the reminder days and the
// default country.

#include "OptionsBaseFrame.h"
#include "ycContactTypes.h"

#include <memory>

namespace Ui {
class ContactOptionsFrame;
}

class QComboBox;
class QLineEdit;

class TContactOptionsFrame : public TOptionsBaseFrame
{
    Q_OBJECT

public:
    explicit TContactOptionsFrame(QWidget *parent = nullptr);
    ~TContactOptionsFrame() override;

    QString GetTitle() const override { return QStringLiteral("Contact"); }
    bool CheckBeforeLeave(const TShowOptionsPage &showPage) override;
    void LoadOptions() override;
    TOptionsChangeKinds SaveOptions() override;

    // A typed day count as stored: not a number counts as 0, and the count
    // is kept within 0 .. 100.
    static int ClampDays(const QString &text);

private:
    struct TChoiceList
    {
        QComboBox *box;
        TCaptionList items;
    };

    static void FillChoices(TChoiceList &list, void (*fill)(TCaptionList &), int value);
    static int ChosenValue(const TChoiceList &list);
    QLineEdit *IMTitleEdit(int index) const;
    QString IMTitleProblem(int index) const;
    void edtDefaultRemindBirthdayBeforeDaysPropertiesValidate(QLineEdit *edit);

    std::unique_ptr<Ui::ContactOptionsFrame> m_ui;
    TChoiceList m_nameKinds;
    TChoiceList m_nameOrders;
    TChoiceList m_fullNameOrders;
    TChoiceList m_engFullNameOrders;
    TChoiceList m_titleOrders;
};
