/*
 * Lets a person pick a date by year, month and day in a calendar taken from the store. Open has to
 * come first: it sets the calendar and the limits and fills the lists in the order year, month,
 * day, since each list depends on the ones before it. A change of year refills months and days, a
 * change of month refills the days, and the Gregorian date is then worked out again from the
 * lists. The buttons end in Choose, which closes the panel and sends the date. m_year holds the
 * year in force, while month and day are read from their boxes.
 */
#include "ycDateEditPopupControl.h"

#include "CalendarStore.h"
#include "util/ycDateUtils.h"
#include "util/ycException.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace {

// Keeps the low 16 bits of a month value, so 0x10004 comes down to 4. FillMonths uses it to fall
// back from a month the year lacks.
constexpr int PlainMonthMask = 0xFFFF;

// Holding the button down repeats the step, and without a focus policy a click leaves the keyboard
// focus where it is. The height is set later by PlaceLists.
QToolButton *MakeArrow(Qt::ArrowType arrow, const char *name, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setArrowType(arrow);
    button->setAutoRepeat(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Ignored);
    button->setFixedWidth(16);
    return button;
}

// Gives the index of the first item with this value, or -1 when there is none.
int FindData(const QComboBox &box, int value)
{
    for (int i = 0; i < box.count(); ++i)
        if (box.itemData(i).toInt() == value)
            return i;
    return -1;
}

} // namespace

TycDateEditPopupControl::TycDateEditPopupControl(QWidget *owner)
    : QFrame(owner, Qt::Popup)
{
    setObjectName(QStringLiteral("TycDateEditPopupControl"));
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Raised);
    setBackgroundRole(QPalette::Window);
    setAutoFillBackground(true);
    MakeParts();
}

// Builds everything that does not depend on a calendar. Grid row 1 stays empty until PlaceLists
// knows the order of the three lists.
void TycDateEditPopupControl::MakeParts()
{
    m_calendarName = new QLabel(this);
    m_calendarName->setObjectName(QStringLiteral("lblCalendarName"));
    QFont bold = m_calendarName->font();
    bold.setBold(true);
    m_calendarName->setFont(bold);

    m_yearBox = new QComboBox(this);
    m_yearBox->setObjectName(QStringLiteral("cbYear"));
    m_yearBox->setEditable(true);
    // A typed year must not become an item of its own: item indexes are turned into years by
    // adding m_minYear, and an extra item would shift them.
    m_yearBox->setInsertPolicy(QComboBox::NoInsert);
    m_yearBox->setMaxVisibleItems(12);
    m_yearBox->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_yearBox->setMinimumContentsLength(5);
    m_yearUp = MakeArrow(Qt::UpArrow, "btnYearUp", this);
    m_yearDown = MakeArrow(Qt::DownArrow, "btnYearDown", this);
    m_monthBox = new QComboBox(this);
    m_monthBox->setObjectName(QStringLiteral("cbMonth"));
    m_monthBox->setMaxVisibleItems(13);
    m_monthBox->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_dayBox = new QComboBox(this);
    m_dayBox->setObjectName(QStringLiteral("cbDay"));
    m_dayBox->setMaxVisibleItems(15);
    m_dayBox->setSizeAdjustPolicy(QComboBox::AdjustToContents);

    m_gregorianCaption = new QLabel(QString::fromUtf8("对应公历日期:"), this);
    m_gregorianCaption->setObjectName(QStringLiteral("lblGregorianCaption"));
    m_gregorianDate = new QLabel(this);
    m_gregorianDate->setObjectName(QStringLiteral("lblGregorianDate"));

    m_today = new QPushButton(QString::fromUtf8("今日"), this);
    m_today->setObjectName(QStringLiteral("btnToday"));
    m_clear = new QPushButton(QString::fromUtf8("清除"), this);
    m_clear->setObjectName(QStringLiteral("btnClear"));
    m_ok = new QPushButton(QString::fromUtf8("确定"), this);
    m_ok->setObjectName(QStringLiteral("btnOK"));
    m_ok->setDefault(true);

    m_grid = new QGridLayout(this);
    m_grid->setContentsMargins(8, 6, 8, 8);
    m_grid->setHorizontalSpacing(6);
    m_grid->setVerticalSpacing(6);
    m_grid->addWidget(m_calendarName, 0, 0, 1, 3);
    auto *gregorian = new QHBoxLayout;
    gregorian->addWidget(m_gregorianCaption);
    gregorian->addWidget(m_gregorianDate, 1);
    m_grid->addLayout(gregorian, 2, 0, 1, 3);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_today);
    buttons->addWidget(m_clear);
    buttons->addStretch(1);
    buttons->addWidget(m_ok);
    m_grid->addLayout(buttons, 3, 0, 1, 3);

    connect(m_yearBox, &QComboBox::activated, this, [this](int index) { SetYear(m_minYear + index); });
    connect(m_yearBox->lineEdit(), &QLineEdit::editingFinished, this,
            [this] { TypeYear(m_yearBox->lineEdit()->text()); });
    connect(m_yearUp, &QToolButton::clicked, this, [this] { StepYear(1); });
    connect(m_yearDown, &QToolButton::clicked, this, [this] { StepYear(-1); });
    connect(m_monthBox, &QComboBox::activated, this, [this] {
        // Months differ in length, so the days are refilled, keeping the chosen day where the new
        // month has it.
        FillDays(Day());
        ShowGregorian();
    });
    connect(m_dayBox, &QComboBox::activated, this, &TycDateEditPopupControl::ShowGregorian);
    connect(m_today, &QPushButton::clicked, this, [this] { Choose(Today()); });
    connect(m_clear, &QPushButton::clicked, this, [this] { Choose(EmptyEditDate); });
    // The lists offer whole years of the calendar, so a choice can lie outside the limits. With
    // limits 100 and 200 a choice of 250 is sent as 200.
    connect(m_ok, &QPushButton::clicked, this, [this] { Choose(std::clamp(Choice(), m_min, m_max)); });
}

const IycCalendarStore &TycDateEditPopupControl::Store() const
{
    const IycCalendarStore *store = GetCalendarStore();
    YC_ASSERT(store != nullptr);
    return *store;
}

// Year, month and day stand in the calendar's own order when it has its own
// day texts, else in the locale's.
void TycDateEditPopupControl::PlaceLists()
{
    int order = TCalendarUtils::doYMD;
    if (!Store().HasOwnDayTexts(m_calendarID))
        order = TCalendarUtils::GetDateOrder();
    static const char *const orders[] = {"YMD", "YDM", "MYD", "MDY", "DYM", "DMY"};
    // Guards the table lookup below, which takes the order as counted from 1.
    YC_ASSERT(order >= TCalendarUtils::doYMD && order <= TCalendarUtils::doDMY);
    // The up-down stands beside the year box, its two halves as tall as the box.
    auto *year = new QHBoxLayout;
    year->setSpacing(1);
    year->addWidget(m_yearBox);
    auto *arrows = new QVBoxLayout;
    arrows->setSpacing(0);
    const int half = m_yearBox->sizeHint().height() / 2;
    m_yearUp->setFixedHeight(half);
    m_yearDown->setFixedHeight(half);
    arrows->addWidget(m_yearUp);
    arrows->addWidget(m_yearDown);
    year->addLayout(arrows);
    int column = 0;
    // Each letter takes the next column: "DMY" puts the day in column 0, the month in 1 and the
    // year with its arrows in 2.
    for (const char *part = orders[order - 1]; *part; ++part, ++column) {
        if (*part == 'Y')
            m_grid->addLayout(year, 1, column);
        else
            m_grid->addWidget(*part == 'M' ? m_monthBox : m_dayBox, 1, column);
    }
}

void TycDateEditPopupControl::Open(int calendarID, TycDateButtons buttons, TDateTime minDate, TDateTime maxDate,
                                   TDateTime date)
{
    const IycCalendarStore &store = Store();
    YC_ASSERT(store.CalendarExists(calendarID));
    // An ID of 0 marks a panel not opened yet. The lists are placed only then, and after
    // m_calendarID is set, because PlaceLists asks the store about that calendar.
    const bool firstOpen = m_calendarID == 0;
    m_calendarID = calendarID;
    if (firstOpen)
        PlaceLists();
    const TDateTime calendarMin = store.GetMinDate(calendarID);
    const TDateTime calendarMax = store.GetMaxDate(calendarID);
    m_min = std::max(std::floor(minDate), calendarMin);
    // Keeps m_max from falling below m_min, which std::clamp requires. With limits 10 to 50 and a
    // calendar of 100 to 900, m_min is 100, the smaller upper bound is 50, and m_max becomes 100.
    m_max = std::max(m_min, std::min(std::floor(maxDate), calendarMax));
    m_minYear = GetCalendarMinYear(store, calendarID);
    m_maxYear = GetCalendarMaxYear(store, calendarID);
    m_calendarName->setText(store.GetCalendarName(calendarID));

    const TDateTime shown = std::clamp(std::floor(date == EmptyEditDate ? Today() : date), m_min, m_max);
    int year = 0, monthValue = 0, day = 0;
    store.DecodeDate(calendarID, shown, year, monthValue, day);
    FillYears();
    // m_year has to be set before FillMonths and FillDays, which both ask the store about that
    // year.
    m_year = year;
    {
        const QSignalBlocker silentYear(m_yearBox);
        m_yearBox->setCurrentIndex(year - m_minYear);
    }
    FillMonths(monthValue);
    FillDays(day);
    ShowGregorian();

    const TDateTime today = std::floor(Today());
    m_today->setVisible(buttons.testFlag(dbToday) && today >= calendarMin && today <= calendarMax);
    m_clear->setVisible(buttons.testFlag(dbClear));
}

// One item for each year without gaps, so the index is the year less m_minYear: in a range from
// 1901, the year 2024 stands at index 123.
void TycDateEditPopupControl::FillYears()
{
    const QSignalBlocker silent(m_yearBox);
    m_yearBox->clear();
    for (int y = m_minYear; y <= m_maxYear; ++y)
        m_yearBox->addItem(QString::number(y), y);
}

void TycDateEditPopupControl::StepYear(int step)
{
    const int year = m_year + step;
    if (year < m_minYear || year > m_maxYear)
        return; // the up-down stops at the calendar's range
    SetYear(year);
}

// A text that is not a number gives the first year, and a number outside the range the nearest
// end: with 1901 to 2100, "abc" gives 1901 and "2500" gives 2100.
void TycDateEditPopupControl::TypeYear(const QString &text)
{
    bool ok = false;
    int year = text.trimmed().toInt(&ok);
    if (!ok)
        year = m_minYear;
    SetYear(std::clamp(year, m_minYear, m_maxYear));
}

// Month and day are read before the lists are refilled, because refilling clears them. The caller
// has to keep the year within m_minYear and m_maxYear, as it becomes an index here.
void TycDateEditPopupControl::SetYear(int year)
{
    const int monthValue = MonthValue();
    const int day = Day();
    m_year = year;
    {
        const QSignalBlocker silent(m_yearBox);
        m_yearBox->setCurrentIndex(year - m_minYear);
        // The text is written as well, so that whatever was typed gives way to the year taken.
        m_yearBox->setEditText(QString::number(year));
    }
    FillMonths(monthValue);
    FillDays(day);
    ShowGregorian();
}

// The month kept by its value; else the plain month of its number (a leap
// month the new year does not have); else the first.
void TycDateEditPopupControl::FillMonths(int keepMonthValue)
{
    const IycCalendarStore &store = Store();
    const QSignalBlocker silent(m_monthBox);
    m_monthBox->clear();
    const int months = store.GetMonthsInYear(m_calendarID, m_year);
    for (int index = 1; index <= months; ++index) {
        // The item carries the month's value, not its position, so that a month can be found again
        // in a year where it stands elsewhere.
        const int value = store.MonthIndexToValue(m_calendarID, m_year, index);
        m_monthBox->addItem(store.GetMonthName(m_calendarID, value), value);
    }
    int chosen = FindData(*m_monthBox, keepMonthValue);
    if (chosen < 0)
        chosen = FindData(*m_monthBox, keepMonthValue & PlainMonthMask);
    m_monthBox->setCurrentIndex(std::max(chosen, 0));
}

void TycDateEditPopupControl::FillDays(int keepDay)
{
    const IycCalendarStore &store = Store();
    const int monthValue = MonthValue();
    const QSignalBlocker silent(m_dayBox);
    m_dayBox->clear();
    const int days = store.GetDaysInMonth(m_calendarID, m_year, monthValue);
    for (int day = 1; day <= days; ++day)
        m_dayBox->addItem(store.GetDayCellText(m_calendarID, m_year, monthValue, day), day);
    // A day the month lacks falls back to the first, not the last: day 30 in a month of 29 days
    // gives day 1, while day 15 is found at index 14.
    m_dayBox->setCurrentIndex(keepDay >= 1 && keepDay <= days ? keepDay - 1 : 0);
}

int TycDateEditPopupControl::MonthValue() const
{
    return m_monthBox->currentData().toInt();
}

int TycDateEditPopupControl::Day() const
{
    return m_dayBox->currentData().toInt();
}

// Needs filled lists and does not apply the limits; the handler of m_ok does that.
TDateTime TycDateEditPopupControl::Choice() const
{
    return Store().EncodeDate(m_calendarID, m_year, MonthValue(), Day());
}

void TycDateEditPopupControl::ShowGregorian()
{
    m_gregorianDate->setText(TycDateText::Format(Choice()));
}

void TycDateEditPopupControl::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Choice reads m_year and not the text, so a year still being typed is taken before the
        // click. The click then runs the same clamping as the mouse would.
        if (m_yearBox->lineEdit()->hasFocus())
            TypeYear(m_yearBox->lineEdit()->text());
        m_ok->click();
        return;
    case Qt::Key_Escape:
        hide();
        return;
    default:
        QFrame::keyPressEvent(event);
    }
}

// Hides before emitting, so slots run with the popup already out of the way. The panel is not
// deleted and can be opened again.
void TycDateEditPopupControl::Choose(TDateTime date)
{
    hide();
    emit dateChosen(date);
}
