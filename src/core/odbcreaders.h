#pragma once

#include "core/rowcursor.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QSqlDatabase>
#include <QString>
#include <memory>
#include <optional>

class OdbcListCursor;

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

    void reading(OdbcListCursor *cursor);
    void doneReading(OdbcListCursor *cursor);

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
    QList<OdbcListCursor *> m_reading;
    bool m_usable = false;
};

/// A list read through a server cursor on a reader; the cells as QSqlQuery gives them (RowCursor::over).
class OdbcListCursor final : public RowCursor
{
public:
    OdbcListCursor(OdbcReaders *readers, const QSqlDatabase &reader, QSqlQuery &&query);
    ~OdbcListCursor() override;

    /// The program's connection is going: the rest of the list is not read.
    void abandon();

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

/// The statement through a cursor on a reader of the ODBC connection, or nullptr when it is to run the
/// ordinary way: a statement that writes, no reader to be had, or one the server refused (the ordinary way
/// then says why).
std::unique_ptr<RowCursor> odbcPagedRows(const QSqlDatabase &db, const SqlStatement &statement, int firstPage,
                                         RowCursor::Plan plan);
