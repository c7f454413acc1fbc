#pragma once

// How a grid's cells turn dates and texts into what it keeps and shows: a day as "dd/MM/yyyy" written
// without a formatter, the dates a database or a window hands over read into a day, texts kept without their
// outer blanks. The column store, the fill and the export all read and write cells so; the functions are
// inline because a list calls them once a cell.

#include <QDate>
#include <QString>
#include <QStringView>
#include <QVariant>
#include <optional>

namespace GridCells {

inline void putDigits(QChar *out, qint64 value, int width)
{
    for (int i = width - 1; i >= 0; --i, value /= 10)
        out[i] = QChar(u'0' + int(value % 10));
}

// "dd/MM/yyyy" into ten characters; false for a year outside 0..9999.
inline bool writeDay(QChar *p, qint64 julianDay)
{
    int y = 0, m = 0, d = 0;
    QDate::fromJulianDay(julianDay).getDate(&y, &m, &d);
    if (y < 0 || y > 9999)
        return false;
    putDigits(p, d, 2);
    p[2] = u'/';
    putDigits(p + 3, m, 2);
    p[5] = u'/';
    putDigits(p + 6, y, 4);
    return true;
}

inline QString dayText(qint64 julianDay)
{
    QString out(10, Qt::Uninitialized);
    if (!writeDay(out.data(), julianDay))
        return QDate::fromJulianDay(julianDay).toString(QStringLiteral("dd/MM/yyyy"));
    return out;
}

inline void appendDay(QString &out, qint64 julianDay)
{
    QChar day[10];
    if (writeDay(day, julianDay))
        out.append(day, 10);
    else
        out += dayText(julianDay);
}

// A date from ISO text ("2026-12-16", "2026-12-16 10:30:00", "2026-12-16T10:30:00") or the text the grids
// show ("16/12/2026").
inline std::optional<QDate> readDateText(QStringView text)
{
    const QStringView t = text.trimmed();
    auto digit = [&t](int i) { return i < t.size() && t.at(i).isDigit() ? t.at(i).unicode() - u'0' : -1; };
    auto number = [&digit](std::initializer_list<int> at) {
        int n = 0;
        for (int i : at) {
            if (digit(i) < 0)
                return -1;
            n = n * 10 + digit(i);
        }
        return n;
    };
    QDate d;
    if (t.size() >= 10 && t.at(4) == u'-' && t.at(7) == u'-')
        d = QDate(number({0, 1, 2, 3}), number({5, 6}), number({8, 9}));
    else if (t.size() == 10 && t.at(2) == u'/' && t.at(5) == u'/')
        d = QDate(number({6, 7, 8, 9}), number({3, 4}), number({0, 1}));
    return d.isValid() ? std::optional(d) : std::nullopt;
}

// A date from what a database or a window hands over: a QDate, a QDateTime, or text as readDateText reads.
inline std::optional<QDate> readDate(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::QDate:
        return value.toDate().isValid() ? std::optional(value.toDate()) : std::nullopt;
    case QMetaType::QDateTime:
        return value.toDateTime().isValid() ? std::optional(value.toDateTime().date()) : std::nullopt;
    default:
        break;
    }
    return readDateText(value.toString());
}

// A text a spreadsheet would take for a formula or read as other than it is (the export writes it behind an
// apostrophe): one that starts with = or @, with - before anything but a plain number, or with + before
// anything at all: a spreadsheet reads "+919847000001" as the number 919847000001, and a phone loses its
// "+". A lone sign (the "-" of a row not cancelled) and a negative number ("-250.50") go out as they are.
inline bool startsFormula(QStringView text)
{
    if (text.isEmpty())
        return false;
    const QChar first = text.front();
    if (first == u'=' || first == u'@')
        return true;
    if (first == u'+')
        return text.size() > 1;
    if (first != u'-')
        return false;
    bool digit = false, point = false;
    for (QChar c : text.mid(1)) {
        if (c.isDigit())
            digit = true;
        else if (c == u'.' && !point)
            point = true;
        else
            return true;
    }
    return point && !digit;
}

inline QStringView trimmedView(QStringView v)
{
    if (!v.isEmpty() && (v.front().isSpace() || v.back().isSpace()))
        return v.trimmed();
    return v;
}

} // namespace GridCells
