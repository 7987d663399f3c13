/*
 * Moves the contact settings between the shared TOptions object and the page's combo boxes and
 * edits. LoadOptions fills everything, and each combo box keeps its caption list beside it so that
 * a position can be turned back into a stored value. CheckBeforeLeave judges the four messenger
 * titles, while SaveOptions writes them as they stand, so the check belongs before the save.
 * LoadOptions has to run before SaveOptions, because only it fills the caption lists.
 */
#include "ContactOptionsFrame.h"

#include "ui_ContactOptionsFrame.h"

#include "util/ycMsgBox.h"
#include "ycOptions.h"
#include "ycOptionsNotification.h"

#include <QComboBox>
#include <QLineEdit>
#include <algorithm>

namespace {

constexpr int MinDays = 0;
constexpr int MaxDays = 100;
constexpr int IMTitleCount = 4;

} // namespace

TContactOptionsFrame::TContactOptionsFrame(QWidget *parent)
    : TOptionsBaseFrame(parent)
    , m_ui(std::make_unique<Ui::ContactOptionsFrame>())
{
    // setupUi creates the widgets, so the box pointers and the connections below can only be set
    // after it.
    m_ui->setupUi(this);
    m_nameKinds.box = m_ui->cbEnterContactNameKind;
    m_nameOrders.box = m_ui->cbEnterPartialNameOrder;
    m_fullNameOrders.box = m_ui->cbDefaultFullNameOrder;
    m_engFullNameOrders.box = m_ui->cbDefaultEngFullNameOrder;
    m_titleOrders.box = m_ui->cbDefaultContactTitleOrder;
    // Both day edits share one handler. The lambda captures its own edit, so each is corrected by
    // itself when Return is pressed or the focus leaves it.
    for (QLineEdit *edit : {m_ui->edtDefaultRemindBirthdayBeforeDays, m_ui->edtDefaultRemindAnniversaryBeforeDays})
        connect(edit, &QLineEdit::editingFinished, this,
                [this, edit]() { edtDefaultRemindBirthdayBeforeDaysPropertiesValidate(edit); });
}

TContactOptionsFrame::~TContactOptionsFrame() = default;

int TContactOptionsFrame::ClampDays(const QString &text)
{
    bool ok = false;
    // toInt also fails on empty text and on a number too large for an int, and both then give 0. A
    // number that parses is clamped: " 250 " gives 100 and "-5" gives 0.
    const int days = text.trimmed().toInt(&ok);
    return ok ? std::clamp(days, MinDays, MaxDays) : MinDays;
}

void TContactOptionsFrame::FillChoices(TChoiceList &list, void (*fill)(TCaptionList &), int value)
{
    // The box gets its captions in the order of list.items, and ChosenValue relies on that:
    // position i in the box must stay entry i in the list. Sorting the box or adding a caption to
    // it alone would save wrong values.
    fill(list.items);
    list.box->clear();
    for (const TCaptionItem &item : list.items)
        list.box->addItem(item.caption);
    // A negative index is raised to 0, so a stored value that is not found selects the first
    // caption instead of leaving the box blank. SaveOptions then takes its value from that first
    // entry.
    list.box->setCurrentIndex(std::max(0, TContactTypesUtils::IndexOfValue(list.items, value)));
}

int TContactOptionsFrame::ChosenValue(const TChoiceList &list)
{
    return TContactTypesUtils::ValueOfItem(list.items, list.box->currentIndex());
}

QLineEdit *TContactOptionsFrame::IMTitleEdit(int index) const
{
    // The index runs from 1 to 4, like the title numbers in TOptions, and is not checked here:
    // callers must stay in that range.
    QLineEdit *const edits[IMTitleCount] = {m_ui->edtIM1Title, m_ui->edtIM2Title, m_ui->edtIM3Title,
                                            m_ui->edtIM4Title};
    return edits[index - 1];
}

void TContactOptionsFrame::LoadOptions()
{
    // The name order and the English name order are filled from the same caption list but keep
    // separate choices.
    const TOptions &options = TOptions::Instance();
    FillChoices(m_nameKinds, &TContactTypesUtils::FillEnterContactNameKinds, options.GetEnterContactNameKind());
    FillChoices(m_nameOrders, &TContactTypesUtils::FillEnterPartialNameOrders, options.GetEnterPartialNameOrder());
    FillChoices(m_fullNameOrders, &TContactTypesUtils::FillFullNameOrders, options.GetDefaultFullNameOrder());
    FillChoices(m_engFullNameOrders, &TContactTypesUtils::FillFullNameOrders, options.GetDefaultEngFullNameOrder());
    FillChoices(m_titleOrders, &TContactTypesUtils::FillContactTitleOrders, options.GetDefaultContactTitleOrder());
    for (int i = 1; i <= IMTitleCount; ++i)
        IMTitleEdit(i)->setText(options.GetIMTitle(i));
    m_ui->edtDefaultRemindBirthdayBeforeDays->setText(QString::number(options.GetDefaultRemindBirthdayBeforeDays()));
    m_ui->edtDefaultRemindAnniversaryBeforeDays->setText(
        QString::number(options.GetDefaultRemindAnniversaryBeforeDays()));
    m_ui->edtDefaultCountry->setText(options.GetDefaultCountry());
}

QString TContactOptionsFrame::IMTitleProblem(int index) const
{
    // Titles are compared trimmed and without regard to case, so "Work " and "work" count as
    // duplicates. Empty text returns first, so two empty titles are reported as empty, not as
    // duplicates.
    const QString title = IMTitleEdit(index)->text().trimmed();
    if (title.isEmpty())
        return QStringLiteral("%1 cannot be empty!").arg(QStringLiteral("Name"));
    for (int other = 1; other <= IMTitleCount; ++other)
        if (other != index && IMTitleEdit(other)->text().trimmed().compare(title, Qt::CaseInsensitive) == 0)
            return QStringLiteral("%1 cannot be duplicate!").arg(QStringLiteral("Name"));
    return {};
}

bool TContactOptionsFrame::CheckBeforeLeave(const TShowOptionsPage &showPage)
{
    for (int i = 1; i <= IMTitleCount; ++i) {
        // Stops at the first title with a problem. If titles 2 and 4 are equal, title 2 is
        // reported, since each title is compared with all the others.
        const QString problem = IMTitleProblem(i);
        if (problem.isEmpty())
            continue;
        // The callback may be empty. When given, it runs before the message and the focus change,
        // so that both concern a page the user can see.
        if (showPage)
            showPage(this);
        TMsgBoxUtils::ShowInfo(problem, this);
        QLineEdit *edit = IMTitleEdit(i);
        edit->setFocus();
        edit->selectAll();
        return false;
    }
    return true;
}

void TContactOptionsFrame::edtDefaultRemindBirthdayBeforeDaysPropertiesValidate(QLineEdit *edit)
{
    // setText does not emit editingFinished, so correcting the text here does not call the handler
    // again.
    edit->setText(QString::number(ClampDays(edit->text())));
}

TOptionsChangeKinds TContactOptionsFrame::SaveOptions()
{
    TOptions &options = TOptions::Instance();
    // Everything is read into locals first, so the comparison and the setters below work with the
    // same values.
    const int nameKind = ChosenValue(m_nameKinds);
    const int nameOrder = ChosenValue(m_nameOrders);
    const int fullNameOrder = ChosenValue(m_fullNameOrders);
    const int engFullNameOrder = ChosenValue(m_engFullNameOrders);
    const int titleOrder = ChosenValue(m_titleOrders);
    QString titles[IMTitleCount];
    for (int i = 0; i < IMTitleCount; ++i)
        titles[i] = IMTitleEdit(i + 1)->text().trimmed();
    // Clamped again because an edit that still has the focus may not have gone through its handler
    // yet.
    const int birthdayDays = ClampDays(m_ui->edtDefaultRemindBirthdayBeforeDays->text());
    const int anniversaryDays = ClampDays(m_ui->edtDefaultRemindAnniversaryBeforeDays->text());
    const QString country = m_ui->edtDefaultCountry->text().trimmed();

    // The comparison must come before the setters; after them every value would match and no
    // change would ever be reported.
    bool changed = nameKind != options.GetEnterContactNameKind() || nameOrder != options.GetEnterPartialNameOrder()
                   || fullNameOrder != options.GetDefaultFullNameOrder()
                   || engFullNameOrder != options.GetDefaultEngFullNameOrder()
                   || titleOrder != options.GetDefaultContactTitleOrder()
                   || birthdayDays != options.GetDefaultRemindBirthdayBeforeDays()
                   || anniversaryDays != options.GetDefaultRemindAnniversaryBeforeDays()
                   || country != options.GetDefaultCountry();
    for (int i = 0; i < IMTitleCount; ++i)
        changed = changed || titles[i] != options.GetIMTitle(i + 1);

    options.SetEnterContactNameKind(nameKind);
    options.SetEnterPartialNameOrder(nameOrder);
    options.SetDefaultFullNameOrder(fullNameOrder);
    options.SetDefaultEngFullNameOrder(engFullNameOrder);
    options.SetDefaultContactTitleOrder(titleOrder);
    for (int i = 0; i < IMTitleCount; ++i)
        options.SetIMTitle(i + 1, titles[i]);
    options.SetDefaultRemindBirthdayBeforeDays(birthdayDays);
    options.SetDefaultRemindAnniversaryBeforeDays(anniversaryDays);
    options.SetDefaultCountry(country);
    // The setters run even when nothing differs; only the returned flag tells whether something
    // did. TContactViewForm tests ockContact to refresh its messenger captions.
    return changed ? ockContact : 0;
}
