#!/usr/bin/env python3
"""Writes tests/data/recurrence/rrule_golden.txt: Gregorian recurrence series
expanded by python3-dateutil's rrule, which the recurrence tests compare the
engine against. Run by hand after changing the series below:

    python3 tools/make_recurrence_golden.py

Each line: pattern sub-pattern frequency start workdays weekly-days
first-day-of-week ':' the first occurrences (ISO dates). Weekday sets are
bytes with bit d for weekday d (1 Monday .. 7 Sunday). The start is always the
first occurrence, as the program stores it.
"""

import datetime as dt
import os
import random

from dateutil import rrule
from dateutil.easter import easter

OCCURRENCES = 30
SEED = 20080104
WEEKDAYS = [rrule.MO, rrule.TU, rrule.WE, rrule.TH, rrule.FR, rrule.SA, rrule.SU]
WORKDAY_SETS = [62, 2 | 4 | 8 | 16 | 128, 2 | 8 | 32, 64 | 128 | 2]


def days_of(day_set):
    return [d for d in range(1, 8) if day_set & (1 << d)]


def weekday_objs(day_set, n=None):
    return [WEEKDAYS[d - 1] if n is None else WEEKDAYS[d - 1](n) for d in days_of(day_set)]


def iso_weekday(date):
    return date.isoweekday()


def first_in_set(date, day_set):
    while not day_set & (1 << iso_weekday(date)):
        date += dt.timedelta(days=1)
    return date


def expand(rule):
    return [d.date() for d in rule[:OCCURRENCES]]


def start_datetime(date):
    return dt.datetime(date.year, date.month, date.day)


def daily(rnd, start):
    sub = rnd.choice([0, 0, 1, 2])
    workdays = rnd.choice(WORKDAY_SETS)
    if sub == 0:
        freq = rnd.choice([1, 2, 3, 7, 10, 45])
        rule = rrule.rrule(rrule.DAILY, interval=freq, dtstart=start_datetime(start))
        return sub, freq, start, workdays, 0, 1, expand(rule)
    day_set = workdays if sub == 1 else (~workdays & 254)
    start = first_in_set(start, day_set)
    rule = rrule.rrule(rrule.DAILY, byweekday=weekday_objs(day_set), dtstart=start_datetime(start))
    return sub, 1, start, workdays, 0, 1, expand(rule)


def weekly(rnd, start):
    freq = rnd.choice([1, 1, 2, 2, 3, 4])
    days = 0
    while days == 0:
        days = sum(1 << d for d in range(1, 8) if rnd.random() < 0.3)
    wkst = rnd.choice([1, 1, 7, 6, 3])
    start = first_in_set(start, days)
    rule = rrule.rrule(rrule.WEEKLY, interval=freq, byweekday=weekday_objs(days),
                       wkst=WEEKDAYS[wkst - 1], dtstart=start_datetime(start))
    return freq, start, days, wkst, expand(rule)


def month_length(date):
    nxt = (date.replace(day=28) + dt.timedelta(days=4)).replace(day=1)
    return (nxt - dt.timedelta(days=1)).day


def days_in_set_of_month(date, day_set):
    first = date.replace(day=1)
    return [first + dt.timedelta(days=i) for i in range(month_length(date))
            if day_set & (1 << iso_weekday(first + dt.timedelta(days=i)))]


def sub_pattern_rule(sub, start, workdays):
    """The rrule keywords that pick, in each period's month, the day that the
    sub-pattern derives from the first occurrence; None when rrule cannot say
    it without the engine's clamping (an ordinal the month may lack)."""
    day, length = start.day, month_length(start)
    weekend = ~workdays & 254
    if sub == 0:
        return dict(bymonthday=list(range(28, day + 1)), bysetpos=-1) if day > 28 else dict(bymonthday=day)
    if sub == 1:
        back = length - day + 1
        return dict(bymonthday=list(range(-back, -27)), bysetpos=1) if back > 28 else dict(bymonthday=-back)
    if sub in (2, 3, 4, 5):
        day_set = workdays if sub in (2, 3) else weekend
        in_set = days_in_set_of_month(start, day_set)
        if start not in in_set:
            return None
        pos = in_set.index(start) + 1 if sub in (2, 4) else -(len(in_set) - in_set.index(start))
        # Every month has at least four of each weekday.
        if abs(pos) > 4 * len(days_of(day_set)):
            return None
        return dict(byweekday=weekday_objs(day_set), bysetpos=pos)
    wd = WEEKDAYS[iso_weekday(start) - 1]
    if sub == 6:
        n = (day - 1) // 7 + 1
        return dict(byweekday=[wd(4), wd(5)], bysetpos=-1) if n == 5 else dict(byweekday=wd(n))
    if start.day + 7 <= length:
        return None
    return dict(byweekday=wd(-1))


def monthly_or_yearly(rnd, start, yearly):
    while True:
        sub = rnd.randrange(8)
        workdays = rnd.choice(WORKDAY_SETS)
        candidate = start + dt.timedelta(days=rnd.randrange(31))
        keywords = sub_pattern_rule(sub, candidate, workdays)
        if keywords is not None:
            break
    freq = rnd.choice([1, 1, 2, 3, 5] if yearly else [1, 1, 2, 3, 6, 13])
    if yearly:
        keywords["bymonth"] = candidate.month
    rule = rrule.rrule(rrule.YEARLY if yearly else rrule.MONTHLY, interval=freq,
                       dtstart=start_datetime(candidate), **keywords)
    return sub, freq, candidate, workdays, expand(rule)


def festival(rnd):
    year = rnd.randrange(1900, 2060)
    offset = rnd.randrange(-40, 60)
    start = easter(year) + dt.timedelta(days=offset)
    freq = rnd.choice([1, 1, 2, 4])
    rule = rrule.rrule(rrule.YEARLY, interval=freq, byeaster=offset, dtstart=start_datetime(start))
    return freq, start, [d for d in expand(rule) if d.year <= 2099]


def random_start(rnd):
    return dt.date(1990, 1, 1) + dt.timedelta(days=rnd.randrange(365 * 40))


def line(pattern, sub, freq, start, workdays, weekly_days, wkst, dates):
    head = f"{pattern} {sub} {freq} {start.isoformat()} {workdays} {weekly_days} {wkst}"
    return head + " : " + " ".join(d.isoformat() for d in dates)


def series(rnd):
    for _ in range(80):
        sub, freq, start, workdays, days, wkst, dates = daily(rnd, random_start(rnd))
        yield line(1, sub, freq, start, workdays, days, wkst, dates)
    for _ in range(100):
        freq, start, days, wkst, dates = weekly(rnd, random_start(rnd))
        yield line(2, 0, freq, start, 62, days, wkst, dates)
    for pattern in (3, 4):
        for _ in range(100):
            sub, freq, start, workdays, dates = monthly_or_yearly(rnd, random_start(rnd), pattern == 4)
            yield line(pattern, sub, freq, start, workdays, 0, 1, dates)
    for _ in range(40):
        freq, start, dates = festival(rnd)
        yield line(5, 0, freq, start, 62, 0, 1, dates)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    target = os.path.join(here, "..", "tests", "data", "recurrence", "rrule_golden.txt")
    os.makedirs(os.path.dirname(target), exist_ok=True)
    rnd = random.Random(SEED)
    text = "\n".join(series(rnd)) + "\n"
    with open(target + ".tmp", "w", encoding="utf-8") as out:
        out.write(text)
    os.replace(target + ".tmp", target)


if __name__ == "__main__":
    main()
