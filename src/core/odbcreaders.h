#pragma once

#include "core/idleend.h"
#include "core/rowcursor.h"

#include <QList>
#include <QObject>
#include <QSqlDatabase>
#include <QString>
#include <memory>
#include <optional>
#include <utility>

class OdbcListCursor;

// The list readers of one ODBC connection to PostgreSQL: connections of their own to the same data source,
// exactly as the program's connection makes it, given its session's settings. A child of the program
// connection's driver, so they end with it, the lists still being read through them among them. A reader
// reads one list at a time; one is kept for the next list, and ended once it has sat idle (IdleEnd); a list
// opened while another is still read gets one of its own, ended once that list is read.
class OdbcReaders final : public QObject
{
public:
    static OdbcReaders *of(const QSqlDatabase &db);

    ~OdbcReaders() override;

    /// The kept reader, or a new one; nullopt when none can be made.
    std::optional<QSqlDatabase> take(RowCursor::Plan plan);

    /// Keeps a reader whose list is done for the next list, when none is kept yet; else ends it.
    void giveBack(const QSqlDatabase &reader);
    /// Ends a reader that lost its server or failed a list.
    void drop(const QSqlDatabase &reader);

    void reading(OdbcListCursor *cursor);
    void doneReading(OdbcListCursor *cursor);

private:
    OdbcReaders(const QSqlDatabase &db, QObject *parent);

    std::optional<QSqlDatabase> connect();
    bool plannedFor(QSqlDatabase &reader, RowCursor::Plan plan);
    void end(QSqlDatabase reader);

    QString m_source;                              // the program connection's name
    QString m_application;                         // what the readers are called on the server
    QList<std::pair<QString, QString>> m_settings; // the program session's own (Db::sessionSettings)
    std::optional<QSqlDatabase> m_idle;
    IdleEnd m_idleEnd{[this] {
        if (m_idle)
            end(*std::exchange(m_idle, std::nullopt));
    }};
    QList<QString> m_allRows; // the readers whose cursors are planned for all their rows
    QList<OdbcListCursor *> m_reading;
    bool m_usable = false;
};

/// A list read through a server cursor on a reader, in fetches growing from the first page, each fetch's
/// cells as QSqlQuery gives them (RowCursor::over).
class OdbcListCursor final : public RowCursor
{
public:
    /// The cursor is declared on the reader, inside its transaction; the first fetch asks for `firstPage`.
    OdbcListCursor(OdbcReaders *readers, const QSqlDatabase &reader, int firstPage);
    ~OdbcListCursor() override;

    /// Reads the first page; false with the cursor ended when the server refused it.
    bool start();
    /// The program's connection is going: the rest of the list is not read.
    void abandon();

    bool next() override;
    /// True, once before a fetch, when that fetch would hold the program past `until`: a fetch cannot be
    /// left half way, so the window goes back to its events (paints the rows it has) before it.
    bool waiting(const QDeadlineTimer &until) override;
    QString error() const override;
    int indexOf(const QString &field) const override;
    QStringList fields() const override;
    bool isNull(int field) const override;
    bool needsValue(int) const override { return true; }
    QStringView text(int field) override;
    std::optional<qint64> whole(int field) const override;
    QVariant value(int field) override;

private:
    bool fetch();
    int nextFetch() const;
    void finish(bool failed);

    OdbcReaders *m_readers;
    QSqlDatabase m_reader;             // until the list is read, dropped or abandoned
    std::unique_ptr<RowCursor> m_rows; // the current fetch's rows
    const int m_firstPage;
    int m_asked;          // rows the current fetch asked for
    int m_fetched = 0;    // fetches so far
    int m_came = 0;       // and those it brought so far
    qint64 m_fetchMs = 0; // how long the current fetch held the program
    bool m_yielded = false; // waiting() let the window go before the next fetch
    QStringList m_fields;
    QString m_error;
};

/// The statement through a cursor on a reader of the ODBC connection, or nullptr when it is to run the
/// ordinary way: a statement that writes, no reader to be had, or one the server refused (the ordinary way
/// then says why).
std::unique_ptr<RowCursor> odbcPagedRows(const QSqlDatabase &db, const SqlStatement &statement, int firstPage,
                                         RowCursor::Plan plan);
