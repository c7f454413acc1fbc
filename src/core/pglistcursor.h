#pragma once

#include "core/pgrows.h"
#include "core/pgshownrows.h"

#include <QPointer>
#include <optional>

class PgReaders;

// A long list on a reader: a cursor in a read-only transaction, declared with its first page fetched in the
// same round trip, then read in fetches that grow four times over up to LargestPage rows. Each fetch is asked
// for as the page before it arrives, so the server makes the next page while the grid takes this one.
//
// A cursor is planned for its first rows and never with the server's parallel workers: for some lists that
// gives the first page at once and the rest slower than the statement alone would (ten years of sheets
// waiting for an advice note 9 times slower, the duty-sheet picker twice: bench/README.md). A list read
// FirstPageThenAll takes its first page from the cursor and then runs the statement itself on the reader,
// in the same transaction, its rows arriving one by one while the grid shows the first page. Its
// first rows are those the first page showed, give or take rows whose sort keys tie at the page's end: rows
// of the first page are passed over once each when the statement brings them, so every row shows once. A
// list read FirstPagesThenAll does so after the cursor's first two pages, which alone read a short list.
class PgListCursor final : public PgRows
{
public:
    PgListCursor(PgReaders *readers, PGconn *conn);
    ~PgListCursor() override;

    /// The program's connection is going: the rest of the list is not read.
    void abandon();

    /// Begins the transaction, declares the cursor(s) and fetches the first page, in one pipeline; false when
    /// the server refused any of it (the statement is then run the ordinary way, which says why).
    bool start(const QByteArray &sql, const std::vector<const char *> &values, int firstPage,
               RowCursor::Plan plan);

    bool next() override;

    bool waiting(const QDeadlineTimer &until) override;

    QString error() const override;

private:
    static constexpr int LargestPage = 8192;
    // How long a list dropped waits for its reader's results to be thrown away before it ends the reader.
    static constexpr int DiscardMs = 50;
    static constexpr const char *Cursor = "vorantik_rows";

    QByteArray fetchStatement() const;
    // What a failure of the reader says: the server's text, or for a session that is gone the office's words.
    QString failureText(const QString &serverText) const;

    // Takes a page: a short one is the last, and the reader is let go at once; after a full one the next,
    // larger, is asked for before this one is read. After the first page of a list read FirstPageThenAll,
    // the statement itself is asked for: its result, the last page, first brings again the rows of that page.
    void took(PGresult *page);

    // Waits for the page asked for, or the statement's next row; false at the statement's end, or (error()
    // says why) when the server could not give it.
    bool receive();

    // Ends the transaction, which closes the cursor however far it was read, and hands the reader back
    // without waiting for the server's answer (taken in when the reader is next taken). A fetch or the
    // statement still being made is cancelled first: a list dropped does not wait for rows no one will read.
    void endReading();

    QPointer<PgReaders> m_readers;
    PGconn *m_conn;             // the reader, until the list is read or dropped
    PGresult *m_page = nullptr; // the page being read
    int m_pageSize = 0;         // of the page asked for last
    int m_asked = 0;            // rows of the page asked for and not yet taken
    QByteArray m_restSql;       // FirstPageThenAll: the statement asked for after the first page(s)
    int m_pagesBeforeRest = 0;  // full pages of the cursor still to come before it
    std::vector<std::optional<QByteArray>> m_restValues; // and its values
    bool m_restComing = false;                           // the statement's rows are coming, one result each
    bool m_pageIsRest = false;                           // the page being read is one of them
    PgShownRows m_shown; // rows of the first page the statement has yet to bring
    QString m_error;
};

/// The statement through a cursor on a reader, or nullptr when it is to run the ordinary way: a statement
/// this road does not bind, no reader to be had, or one the server refused (the ordinary way then says why).
std::unique_ptr<RowCursor> pagedRows(const QSqlDatabase &db, const SqlStatement &statement, int firstPage,
                                     RowCursor::Plan plan);
