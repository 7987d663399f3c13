#include "ycDBDateEdit.h"

#include "util/ycDateUtils.h"
#include "util/ycMsgBox.h"

#include <cmath>

namespace {

// The model's empty date: the value a date column holds for "no date".
constexpr TDateTime ModelEmptyDate = 3000000.0;

class TLoadingScope
{
public:
    explicit TLoadingScope(int &count) : m_count(count) { ++m_count; }
    ~TLoadingScope() { --m_count; }
    TLoadingScope(const TLoadingScope &) = delete;
    TLoadingScope &operator=(const TLoadingScope &) = delete;

private:
    int &m_count;
};

} // namespace

TycDBDateEdit::TycDBDateEdit(QWidget *parent)
    : TycDateEditBase(parent)
    , m_dateLink(new TFieldDataLink(this))
    , m_calendarLink(new TFieldDataLink(this))
{
    m_dateLink->SetOnDataChange([this] { LoadDate(); });
    m_calendarLink->SetOnDataChange([this] { LoadCalendar(); });
    // What the person chose is written at once; only a typed date can be
    // pending, and it is taken before the row is written. A text it cannot
    // read writes nothing: the editor's save stops at the box before.
    m_dateLink->SetOnUpdateData([this] {
        CommitTypedText();
        return m_dateLink->Value();
    });
    m_calendarLink->SetOnUpdateData([this] { return m_calendarLink->Value(); });
    m_dateLink->SetOnReadOnlyChange([this](bool) { ApplyReadOnly(); });
    m_calendarLink->SetOnReadOnlyChange([this](bool) { ApplyReadOnly(); });
    ApplyReadOnly();
}

bool TycDBDateEdit::IsLoading() const
{
    return m_loading > 0;
}

bool TycDBDateEdit::PartsReadOnly() const
{
    return ReadOnly() || m_dateLink->IsReadOnly();
}

void TycDBDateEdit::LoadDate()
{
    TLoadingScope loading(m_loading);
    const QVariant value = m_dateLink->Value();
    const bool empty = value.isNull() || value.toDouble() == ModelEmptyDate;
    SetDate(empty ? EmptyEditDate : value.toDouble());
    ShowDateAfresh();
}

void TycDBDateEdit::LoadCalendar()
{
    // Unbound (the editor lets go of its record) the box keeps its calendar:
    // the data file, and with it the calendars, may be closed already.
    if (!m_calendarLink->Active())
        return;
    TLoadingScope loading(m_loading);
    const QVariant value = m_calendarLink->Value();
    SetCalendar(value.isNull() ? NoneID : value.toInt());
}

// Typing puts the row in edit state, as in any bound box, so that writing
// the row asks for what was typed.
void TycDBDateEdit::DateTyped()
{
    m_dateLink->Modified();
}

void TycDBDateEdit::DateChanged()
{
    TycDateEditBase::DateChanged();
    if (IsLoading() || !m_dateLink->Active())
        return;
    const QVariant stored = m_dateLink->Value();
    const bool storedEmpty = stored.isNull() || stored.toDouble() == ModelEmptyDate;
    if (IsEmptyDate() ? storedEmpty : !storedEmpty && TDateUtils::SameDate(stored.toDouble(), Date()))
        return;
    Write(*m_dateLink, IsEmptyDate() ? QVariant() : QVariant(std::floor(Date())));
}

void TycDBDateEdit::CalendarChanged()
{
    TycDateEditBase::CalendarChanged();
    if (IsLoading() || !m_calendarLink->Active())
        return;
    const QVariant stored = m_calendarLink->Value();
    if (!stored.isNull() && stored.toInt() == CalendarID())
        return;
    Write(*m_calendarLink, CalendarID());
}

void TycDBDateEdit::Write(TFieldDataLink &link, const QVariant &value)
{
    try {
        link.SetValue(value);
    } catch (const EDataSetAbort &) {
        link.Reset();
    } catch (const Exception &e) {
        TMsgBoxUtils::ShowWarning(e.Message(), this);
        link.Reset();
    }
}
