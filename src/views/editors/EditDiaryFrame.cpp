/*
 * Shows one diary row through data-bound controls. SetDataSource gives the same source to the icon
 * box, the title, the content and a separate date link, and the link's change handler refills the
 * two labels of the grey band through ShowDayInfo. SetInfo hands the record itself to the
 * contacts-and-categories strip alone, so a caller has to supply both the source and the record.
 * When the link is inactive or the date is empty the band stays in place with blank labels.
 */
#include "EditDiaryFrame.h"

#include "Diary.h"
#include "EditInfoContactsCategoriesFrame.h"
#include "HeCalendarUtils.h"
#include "images/ImagesStore.h"
#include "databound/ycDBColorImageComboBox.h"
#include "databound/ycDBEdit.h"
#include "richtext/ycDBRichViewEdit.h"
#include "ycDiaryUtils.h"
#include "util/ycException.h"
#include "databound/ycFieldDataLink.h"
#include "ycOptions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QVBoxLayout>

namespace {

// The grey band with the day's texts in white.
class TDayInfoPanel : public QWidget
{
public:
    explicit TDayInfoPanel(QWidget *parent) : QWidget(parent) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        QLinearGradient gradient(0, 0, 0, height());
        gradient.setColorAt(0, QColor(0x9c, 0x9c, 0x9c));
        gradient.setColorAt(1, QColor(0x5a, 0x5a, 0x5a));
        painter.fillRect(rect(), gradient);
    }
};

// Qt returns a widget's palette and font for reading only, so each is copied, changed and set
// back. A bold label also grows by 15 percent: a 10 point font becomes 11.5 points.
QLabel *WhiteLabel(QWidget *parent, const QString &name, bool bold)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    label->setPalette(palette);
    QFont font = label->font();
    font.setBold(bold);
    if (bold)
        font.setPointSizeF(font.pointSizeF() * 1.15);
    label->setFont(font);
    return label;
}

} // namespace

// Every child is created with this frame as its parent, so Qt deletes them with it and no
// destructor is needed here.
TEditDiaryFrame::TEditDiaryFrame(QWidget *parent)
    : TInfoCommentFrame(parent)
    , m_pnlDayInfo(new TDayInfoPanel(this))
    , m_cbIconKind(new TycDBColorImageComboBox(this))
    , m_edtTitle(new TycDBEdit(this))
    , m_edtContent(new TycDBRichViewEdit(this))
    , m_fraContactsCategories(new TEditInfoContactsCategoriesFrame(this))
    , m_dateLink(new TFieldDataLink(this))
{
    setObjectName(QStringLiteral("TEditDiaryFrame"));
    m_pnlDayInfo->setObjectName(QStringLiteral("pnlDayInfo"));
    m_lblWeekYearMonthDayInfo = WhiteLabel(m_pnlDayInfo, QStringLiteral("lblWeekYearMonthDayInfo"), true);
    m_lblWeekNumDayNumInfo = WhiteLabel(m_pnlDayInfo, QStringLiteral("lblWeekNumDayNumInfo"), false);
    auto *dayLayout = new QHBoxLayout(m_pnlDayInfo);
    dayLayout->setContentsMargins(8, 5, 8, 5);
    // The stretch of 1 gives the date text all spare width and pushes the week text to the right
    // edge.
    dayLayout->addWidget(m_lblWeekYearMonthDayInfo, 1);
    dayLayout->addWidget(m_lblWeekNumDayNumInfo);

    m_cbIconKind->setObjectName(QStringLiteral("cbIconKind"));
    m_cbIconKind->setMaxVisibleItems(DiaryIconKindCount);
    m_cbIconKind->setMinimumWidth(130);
    FillIconKinds(m_cbIconKind);
    m_cbIconKind->SetDataField(QStringLiteral("C_IconKind"));
    m_edtTitle->setObjectName(QStringLiteral("edtTitle"));
    m_edtTitle->SetDataField(TDiary::NameFieldName());
    auto *lblTitle = new QLabel(tr("Title:"), this);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    lblTitle->setBuddy(m_edtTitle);
    auto *titleLayout = new QHBoxLayout;
    titleLayout->setContentsMargins(0, 0, 0, 0);
    titleLayout->addWidget(m_cbIconKind);
    titleLayout->addSpacing(6);
    titleLayout->addWidget(lblTitle);
    titleLayout->addWidget(m_edtTitle, 1);

    m_edtContent->setObjectName(QStringLiteral("edtContent"));
    m_edtContent->SetToolbarVisible(true);
    m_edtContent->SetAdvancedEdit(false);
    QColor color;
    // The call returns the font and writes the colour through the pointer, so it has to come
    // before SetDefaultFont uses both.
    const QFont font = TOptions::Instance().GetDefaultDiaryFont(&color);
    m_edtContent->SetDefaultFont(font, color);
    m_edtContent->SetDataField(QStringLiteral("C_Content"));
    m_fraContactsCategories->setObjectName(QStringLiteral("fraContactsCategories"));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    layout->addWidget(m_pnlDayInfo);
    layout->addLayout(titleLayout);
    layout->addWidget(m_edtContent, 1);
    layout->addWidget(m_fraContactsCategories);

    m_dateLink->SetFieldName(TDiary::DateFieldName());
    // The link displays nothing itself; it is there so that a new date in the row reaches the
    // band, whichever control or row change caused it.
    m_dateLink->SetOnDataChange([this]() { ShowDayInfo(); });
    // The link has no source yet, so this starts the band with empty labels.
    ShowDayInfo();
}

void TEditDiaryFrame::FillIconKinds(TycDBColorImageComboBox *combo)
{
    for (const TChoiceItem &item : TDiaryUtils::IconKindItems()) {
        combo->Properties()->AddItem({item.caption, item.value, 0, -1});
        // The icon goes to row count() - 1, the item added just before: with three items present
        // already, the new one is row 3. This relies on AddItem appending to the combo at once.
        combo->setItemIcon(combo->count() - 1, TImagesStore::Icon(TImagesStore::DiaryIconKindImageIndex(item.value)));
    }
}

void TEditDiaryFrame::SetDataSource(TDataSource *source)
{
    m_cbIconKind->SetDataSource(source);
    m_edtTitle->SetDataSource(source);
    m_edtContent->SetDataSource(source);
    m_dateLink->SetDataSource(source);
    // The band is refreshed here too, so it does not depend on the link reporting a change of
    // source.
    ShowDayInfo();
}

void TEditDiaryFrame::SetDataField(const QString &fieldName)
{
    // Only the content column can be replaced; icon, title and date keep the columns named in the
    // constructor.
    m_edtContent->SetDataField(fieldName);
}

void TEditDiaryFrame::SetInfo(TInfoObject *record)
{
    YC_ASSERT(!record || dynamic_cast<TDiary *>(record) != nullptr);
    m_fraContactsCategories->SetInfo(record);
    // The date is read through the link and not from the record, so the source must already stand
    // on this record's row for the right day to show.
    ShowDayInfo();
}

void TEditDiaryFrame::ShowDayInfo()
{
    // An inactive link, a null column and a stored NullDate all end in the same branch below,
    // which clears both labels so that the previous entry's day does not linger.
    const QVariant value = m_dateLink->Active() ? m_dateLink->Value() : QVariant();
    const TDateTime date = value.isNull() ? NullDate : value.toDouble();
    if (date == NullDate) {
        m_lblWeekYearMonthDayInfo->clear();
        m_lblWeekNumDayNumInfo->clear();
        return;
    }
    m_lblWeekYearMonthDayInfo->setText(THeCalendarUtils::GetDateTextWithSpareCalendar(date));
    m_lblWeekNumDayNumInfo->setText(THeCalendarUtils::GetWeekDayText(date));
}
