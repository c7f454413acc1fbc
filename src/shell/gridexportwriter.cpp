// The grid's export: its rows written out as the export text (see gridExportText) from the column store
// itself, numbers, paise and days spelled as the grid shows them without making their texts first, into one
// buffer sized for the worst case, or a block at a time through one reused buffer for a file.
#include "shell/gridmodel.h"

#include "shell/gridcells.h"

#include <QIODevice>
#include <cstring>

using GridCells::dayText;
using GridCells::startsFormula;

namespace {

// Writes the export into a buffer with room for the worst case (see exportRowsBound), a character at a time:
// each cell's own characters are read and only the bytes the text takes are written.
class ExportWriter
{
public:
    ExportWriter(qsizetype bound, QStringView separator, QStringView quote)
        : ExportWriter(QByteArray(), bound, separator, quote)
    {
    }
    /// Writes into `buffer`, grown to `bound` bytes when it is smaller (its memory is used again).
    ExportWriter(QByteArray &&buffer, qsizetype bound, QStringView separator, QStringView quote)
        : m_out(std::move(buffer)), m_separator(separator), m_quote(quote),
          m_q(quote.size() == 1 && quote.at(0).unicode() <= 0xFF ? quote.at(0).unicode() : 0),
          m_sep1(separator.size() == 1 && separator.at(0).unicode() <= 0xFF ? char(separator.at(0).unicode())
                                                                            : 0)
    {
        if (m_out.size() < bound)
            m_out.resize(bound);
        m_p = m_out.data();
    }

    void latin1(QStringView text)
    {
        for (QChar c : text)
            *m_p++ = c.unicode() <= 0xFF ? char(c.unicode()) : '?';
    }
    void cellStart(bool first)
    {
        if (!first) {
            if (m_sep1)
                *m_p++ = m_sep1;
            else
                latin1(m_separator);
        }
        if (m_q)
            *m_p++ = char(m_q);
        else
            latin1(m_quote);
    }
    void text(QStringView text)
    {
        if (m_quote.size() > 1) {
            latin1(text.toString().replace(m_quote.toString(), m_quote.toString() + m_quote.toString()));
            return;
        }
        const char16_t *s = text.utf16();
        const char16_t *const end = s + text.size();
        const char16_t q = m_q ? m_q : 0xFFFF;
        char *p = m_p;
        for (; s < end; ++s) {
            const char16_t u = *s;
            if (Q_LIKELY(u < 0x100 && u != q)) {
                *p++ = char(u);
                continue;
            }
            if (u == q)
                *p++ = char(u);
            *p++ = u <= 0xFF ? char(u) : '?';
        }
        m_p = p;
    }
    /// A data cell's text: one that a spreadsheet would take for a formula or a number it is not (=, @, +
    /// before anything, - before anything but a number) goes out behind an apostrophe, so an exported
    /// narration is shown, never run, and a phone keeps its "+".
    void cellText(QStringView text)
    {
        if (startsFormula(text))
            *m_p++ = '\'';
        this->text(text);
    }
    void digits(quint64 n, int atLeast = 1)
    {
        static constexpr char pairs[] =
            "00010203040506070809101112131415161718192021222324252627282930313233343536"
            "37383940414243444546474849505152535455565758596061626364656667686970717273"
            "7475767778798081828384858687888990919293949596979899";
        int length = 1;
        for (quint64 m = n; m >= 10; m /= 10)
            ++length;
        length = qMax(length, atLeast);
        char *end = m_p + length;
        char *p = end;
        while (n >= 100) {
            const auto two = unsigned(n % 100) * 2;
            n /= 100;
            *--p = pairs[two + 1];
            *--p = pairs[two];
        }
        if (n >= 10) {
            *--p = pairs[n * 2 + 1];
            *--p = pairs[n * 2];
        } else {
            *--p = char('0' + n);
        }
        while (p > m_p)
            *--p = '0';
        m_p = end;
    }
    void whole(qint64 n)
    {
        if (n < 0)
            *m_p++ = '-';
        digits(n < 0 ? quint64(-(n + 1)) + 1 : quint64(n));
    }
    void paise(qint64 n)
    {
        if (n < 0)
            *m_p++ = '-';
        const quint64 a = n < 0 ? quint64(-(n + 1)) + 1 : quint64(n);
        digits(a / 100);
        *m_p++ = '.';
        digits(a % 100, 2);
    }
    void day(qint64 julian)
    {
        // Lists come sorted by date: a run of rows of one day spells it once.
        if (julian == m_lastDay && m_lastDayLength > 0) {
            std::memcpy(m_p, m_lastDayText, size_t(m_lastDayLength));
            m_p += m_lastDayLength;
            return;
        }
        char *const start = m_p;
        spellDay(julian);
        m_lastDay = julian;
        m_lastDayLength = m_p - start <= qsizetype(sizeof m_lastDayText) ? int(m_p - start) : 0;
        if (m_lastDayLength > 0)
            std::memcpy(m_lastDayText, start, size_t(m_lastDayLength));
    }
    void spellDay(qint64 julian)
    {
        int y = 0, m = 0, d = 0;
        QDate::fromJulianDay(julian).getDate(&y, &m, &d);
        if (y < 0 || y > 9999) {
            latin1(dayText(julian));
            return;
        }
        digits(quint64(d), 2);
        *m_p++ = '/';
        digits(quint64(m), 2);
        *m_p++ = '/';
        digits(quint64(y), 4);
    }
    void cellEnd()
    {
        if (m_q)
            *m_p++ = char(m_q);
        else
            latin1(m_quote);
    }
    void lineEnd()
    {
        *m_p++ = '\r';
        *m_p++ = '\n';
    }
    qsizetype used() const { return m_p - m_out.constData(); }
    void rewind() { m_p = m_out.data(); }
    QByteArray take()
    {
        m_out.truncate(m_p - m_out.data());
        return std::move(m_out);
    }
    /// Room for `need` more bytes: what is written so far goes to `flush` (when there is one) and the buffer
    /// is used again; a buffer too small for the need grows.
    bool ensure(qsizetype need)
    {
        const qsizetype used = m_p - m_out.data();
        if (m_out.size() - used >= need)
            return true;
        if (m_flush) {
            if (!m_flush(QByteArrayView(m_out.constData(), used)))
                return false;
            m_p = m_out.data();
            if (m_out.size() >= need)
                return true;
        }
        const qsizetype at = m_p - m_out.data();
        m_out.resize(at + qMax(need, m_out.size()));
        m_p = m_out.data() + at;
        return true;
    }
    bool finish() { return !m_flush || m_flush(QByteArrayView(m_out.constData(), m_p - m_out.data())); }
    std::function<bool(QByteArrayView)> m_flush;

private:
    QByteArray m_out;
    char *m_p;
    qint64 m_lastDay = 0;
    int m_lastDayLength = 0;
    char m_lastDayText[16];
    QStringView m_separator, m_quote;
    char16_t m_q;
    char m_sep1;
};

} // namespace

// The most bytes data rows [from, to) of the export can take: every text character doubled (a quote), every
// cell 24 more (a number).
qsizetype GridModel::exportRowsBound(int from, int to, qsizetype perCell, qsizetype growth) const
{
    if (to <= from)
        return 0;
    qsizetype bound = qsizetype(to - from) * (2 + m_columns.size() * perCell);
    for (const Column &c : m_data)
        if (c.kind == GridColumn::Format::Text)
            bound += (c.textEnds[to - 1] - (from > 0 ? c.textEnds[from - 1] : 0)) * growth;
    return bound;
}

bool GridModel::writeExport(const QString &separator, const QString &quote, qsizetype chunk,
                            const std::function<bool(QByteArrayView)> &flush, QByteArray *all) const
{
    const int columns = int(m_columns.size());
    const qsizetype growth = qMax<qsizetype>(2, quote.size());
    const qsizetype perCell = separator.size() + 2 * quote.size() + 24;
    const auto rowsBound = [&](int from, int to) { return exportRowsBound(from, to, perCell, growth); };
    // Rows [from, to) into `out`; with `room`, room is made a line at a time (a writer that flushes).
    auto writeRows = [&](ExportWriter &out, int from, int to, bool room) {
        for (int r = from; r < to; ++r) {
            if (room && !out.ensure(rowsBound(r, r + 1)))
                return false;
            for (int c = 0; c < columns; ++c) {
                const Column &col = m_data[c];
                out.cellStart(c == 0);
                if (!col.blank[r]) {
                    switch (col.kind) {
                    case GridColumn::Format::Text:
                        out.cellText(textView(col, r));
                        break;
                    case GridColumn::Format::Amount:
                        out.paise(col.numbers[r]);
                        break;
                    case GridColumn::Format::Integer:
                        out.whole(col.numbers[r]);
                        break;
                    case GridColumn::Format::Date:
                        out.day(col.numbers[r]);
                        break;
                    }
                }
                out.cellEnd();
            }
            out.lineEnd();
        }
        return true;
    };

    // The header line and the blank last row: the captions, the placeholder's texts.
    qsizetype lastBound = 2 + columns * perCell;
    for (const GridColumn &c : m_columns)
        lastBound += c.caption.size() * growth;
    for (const QString &t : m_placeholder)
        lastBound += t.size() * growth;
    ExportWriter out(flush ? chunk : lastBound * 2 + rowsBound(0, m_rows), separator, quote);
    out.m_flush = flush;
    if (!out.ensure(lastBound))
        return false;
    for (int c = 0; c < columns; ++c) {
        out.cellStart(c == 0);
        out.text(m_columns.at(c).caption);
        out.cellEnd();
    }
    out.lineEnd();

    if (!writeRows(out, 0, m_rows, bool(flush)))
        return false;

    if (m_blankRow) {
        if (!out.ensure(lastBound))
            return false;
        for (int c = 0; c < columns; ++c) {
            out.cellStart(c == 0);
            out.text(text(m_rows, c));
            out.cellEnd();
        }
        out.lineEnd();
    }
    if (all)
        *all = out.take();
    return out.finish();
}

QByteArray GridModel::exportText(const QString &separator, const QString &quote) const
{
    QByteArray all;
    writeExport(separator, quote, 0, {}, &all);
    return all;
}

bool GridModel::exportTo(QIODevice &device, const QString &separator, const QString &quote) const
{
    // Written a block at a time through one reused buffer that fits the processor's cache: a long list is not
    // first built whole in fresh memory (100,000 rows in 19-28 ms so, 41-46 ms built whole: bench_export).
    constexpr qsizetype Block = 1 << 18;
    return writeExport(separator, quote, Block, [&device](QByteArrayView bytes) {
        return device.write(bytes.data(), bytes.size()) == bytes.size();
    });
}

QList<QStringList> GridModel::exportRows() const
{
    QList<QStringList> rows;
    QStringList header;
    for (const GridColumn &c : m_columns)
        header << c.caption;
    rows << header;
    for (int r = 0; r < rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < m_columns.size(); ++c)
            cells << text(r, c);
        rows << cells;
    }
    return rows;
}
