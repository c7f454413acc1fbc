#pragma once

#include "core/rowcursor.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QSqlDatabase>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

class OdbcRestReader;
struct OdbcRest;

/// A list being read on a reader, ended with the readers when the program's connection goes.
class OdbcReading
{
public:
    virtual ~OdbcReading() = default;
    /// The program's connection is going: the rest of the list is not read.
    virtual void abandon() = 0;
};

// The list readers of one ODBC connection to PostgreSQL: connections of their own to the same data source,
// made with the driver told to read a result through a server cursor a fetch at a time. A child of the
// program connection's driver, so they end with it, the lists still being read through them among them. A
// reader reads one list at a time; one is kept for the next list, and a list opened while another is still
// read gets one of its own, ended once that list is read.
class OdbcReaders final : public QObject
{
public:
    static OdbcReaders *of(const QSqlDatabase &db);

    ~OdbcReaders() override;

    /// The kept reader fetching `fetch` rows at a time, or a new one; nullopt when none can be made.
    std::optional<QSqlDatabase> take(int fetch, RowCursor::Plan plan);

    /// Keeps a reader whose list is done for the next list, when none is kept yet; else ends it.
    void giveBack(const QSqlDatabase &reader);
    /// Ends a reader that lost its server or failed a list.
    void drop(const QSqlDatabase &reader);

    void reading(OdbcReading *cursor);
    void doneReading(OdbcReading *cursor);

    /// The kept rest reader when it is free, or a new one; nullptr when none can be made.
    std::unique_ptr<OdbcRestReader> takeRest();
    /// Keeps a rest reader for the next list when none is kept yet; else ends it, once its statement is
    /// done when a dropped list's statement still runs there.
    void giveBackRest(std::unique_ptr<OdbcRestReader> reader);

private:
    OdbcReaders(const QSqlDatabase &db, QObject *parent);

    std::optional<QSqlDatabase> connect(int fetch);
    bool plannedFor(QSqlDatabase &reader, RowCursor::Plan plan);
    void end(QSqlDatabase reader);

    QString m_source;      // the program connection's name
    QString m_application; // what the readers are called on the server
    QString m_schema;
    std::optional<QSqlDatabase> m_idle;
    QHash<QString, int> m_fetch;    // each reader's rows a fetch
    QHash<QString, bool> m_allRows; // each reader's cursors planned for all their rows
    QList<OdbcReading *> m_reading;
    std::unique_ptr<OdbcRestReader> m_idleRest;
    std::vector<std::unique_ptr<OdbcRestReader>> m_endingRest; // still running a dropped list's statement
    bool m_usable = false;
};

/// A list read through a server cursor on a reader; the cells as QSqlQuery gives them (RowCursor::over).
class OdbcListCursor final : public RowCursor, public OdbcReading
{
public:
    OdbcListCursor(OdbcReaders *readers, const QSqlDatabase &reader, QSqlQuery &&query);
    ~OdbcListCursor() override;

    void abandon() override;

    bool next() override;
    QString error() const override;
    int indexOf(const QString &field) const override;
    QStringList fields() const override;
    bool isNull(int field) const override;
    bool needsValue(int) const override { return true; }
    QStringView text(int field) override;
    std::optional<qint64> whole(int field) const override;
    QVariant value(int field) override;

private:
    void finish();

    OdbcReaders *m_readers;
    QSqlDatabase m_reader;
    std::unique_ptr<RowCursor> m_rows; // until the list is read, dropped or abandoned
    QStringList m_fields;
    QString m_error;
};

/// A list read "first page, then all": its first page from a cursor on a reader, in a read-only transaction
/// whose snapshot that reader exports; the rest from the statement itself run plain on a rest reader in that
/// snapshot, on its thread, started as soon as the first page is in. Rows of the first page are passed over
/// once each when the statement brings them again, so every row shows once, all of them as of one moment.
/// When no rest reader can be had, or it is lost before its statement has run, the rest comes from the
/// cursor, as for any other list.
class OdbcThenAllCursor final : public RowCursor, public OdbcReading
{
public:
    /// `page` has run on `reader`, inside its transaction that exported `snapshot`.
    OdbcThenAllCursor(OdbcReaders *readers, const QSqlDatabase &reader, QSqlQuery &&page,
                      const SqlStatement &statement, const QString &snapshot, int firstPage);
    ~OdbcThenAllCursor() override;

    void abandon() override;

    bool next() override;
    QString error() const override;
    int indexOf(const QString &field) const override;
    QStringList fields() const override;
    bool isNull(int field) const override;
    bool needsValue(int) const override { return true; }
    QStringView text(int field) override;
    std::optional<qint64> whole(int field) const override;
    QVariant value(int field) override;
    bool waiting(const QDeadlineTimer &until) override;

private:
    enum class From
    {
        Page,   // the first page, read whole at the start
        Rest,   // the rest reader's result
        Cursor, // the cursor read on past the first page
        None    // the end, or a failure
    };

    // A row's cells as one key: rows with equal keys are rows no one can tell apart.
    static QString key(const QVariantList &row);
    // The rest reader's next row not yet shown; false at its end or on a failure.
    bool nextOfRest();
    // Once the rest reader has its rows, the cursor and its transaction are not needed.
    void takeRestOnceRan();
    void endCursor(bool failed);
    void endRest();
    // The rest reader could not read the rest: the cursor reads it, or the failure is said.
    bool restFailed();
    const QVariant &cell(int field) const;

    OdbcReaders *m_readers;
    QSqlDatabase m_reader;             // until the cursor is closed
    std::unique_ptr<RowCursor> m_rows; // the cursor, until the rest reader has run the statement
    QStringList m_fields;
    QList<QVariantList> m_page;
    qsizetype m_pageRow = -1;
    std::unique_ptr<OdbcRestReader> m_restReader;
    std::shared_ptr<OdbcRest> m_rest;
    std::unique_ptr<RowCursor> m_restRows; // the rest reader's result, once its statement has run
    QHash<QString, int> m_shown;           // rows of the first page the rest has yet to bring again
    From m_from = From::Page;
    QString m_error;
    QString m_scratch;
};

/// The statement through a cursor on a reader of the ODBC connection, or nullptr when it is to run the
/// ordinary way: a statement that writes, no reader to be had, or one the server refused (the ordinary way
/// then says why).
std::unique_ptr<RowCursor> odbcPagedRows(const QSqlDatabase &db, const SqlStatement &statement, int firstPage,
                                         RowCursor::Plan plan);
