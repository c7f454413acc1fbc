#pragma once

#include "core/db.h"

#include <QList>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

/// The rest of one list read on a rest reader: the statement's result, whole in the client once it has run,
/// read by the list on its own thread meanwhile the rest reader waits for it back.
struct OdbcRest
{
    std::mutex mutex;
    std::condition_variable changed;
    /// The statement has run: `rows` holds its whole result, the list's to read until it gives it back, and
    /// the snapshot is no longer needed.
    bool ran = false;
    std::optional<QSqlQuery> rows;
    /// The statement failed (error says why), or ended once given back.
    bool done = false;
    QString error;
    /// The failure was the reader's, not the statement's: its connection could not be made or was lost.
    bool lost = false;
    /// The list has read the rows or dropped them: the rest reader ends the statement and its transaction.
    bool givenBack = false;
};

/// A connection of its own to the data source of an ODBC connection to PostgreSQL, plain (the driver reads a
/// statement's whole result, and the server may plan it with its parallel workers), and a thread that owns it
/// and runs one statement at a time there, each in a read-only transaction in a snapshot another session
/// exported; the result, whole in the client, is read on the list's thread while the thread waits for it
/// back. Made and ended on the program's thread.
class OdbcRestReader
{
public:
    /// Connects on its thread; a statement given it meanwhile waits for the connection. One that cannot be
    /// made fails each statement as lost.
    OdbcRestReader(const QString &source, const QString &schema, const QString &application);
    ~OdbcRestReader();

    /// True while a statement runs on the server (not while its list reads its result).
    bool busy() const { return m_busy; }

    /// Runs the statement in the snapshot; its rows come through the returned state.
    std::shared_ptr<OdbcRest> read(const SqlStatement &statement, const QString &snapshot);

private:
    struct Job
    {
        SqlStatement statement;
        QString snapshot;
        std::shared_ptr<OdbcRest> rest;
    };

    void run(QSqlDatabase db);
    void readOne(QSqlDatabase &db, const Job &job);

    const QString m_name;
    const QString m_schema;
    const QString m_application;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<Job> m_jobs;
    bool m_stop = false;
    std::atomic<bool> m_busy{false};
    std::thread m_thread;
};
