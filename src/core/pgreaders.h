#pragma once

#include "core/idleend.h"
#include "core/settingsstep.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPair>
#include <QSqlDatabase>
#include <libpq-fe.h>
#include <optional>
#include <utility>

class PgListCursor;

// The reader sessions of one program connection: a child of its driver, so they end with it, the lists still
// being read through them among them (their transactions would hold the tables). A reader reads one list at a
// time; one is kept for the next list (ended once unused for IdleEnd::After), and a list opened while
// another is still read gets one of its own, ended once that list is read.
class PgReaders final : public QObject
{
public:
    static PgReaders *of(const QSqlDatabase &db);

    ~PgReaders() override;

    /// The kept reader, or a new one; nullptr when none can be made.
    PGconn *take();

    /// Keeps a reader whose transaction has ended (or is ending) for the next list, when none is kept yet,
    /// for IdleEnd::After.
    void giveBack(PGconn *c);

    void reading(PgListCursor *cursor);
    void doneReading(PgListCursor *cursor);

private:
    PgReaders(const QSqlDatabase &db, QObject *parent);

    PGconn *connect();

    QList<QPair<QByteArray, QByteArray>> m_params;
    std::optional<SettingsStep> m_step;
    PGconn *m_idle = nullptr;
    IdleEnd m_idleEnd{[this] { PQfinish(std::exchange(m_idle, nullptr)); }};
    QList<PgListCursor *> m_reading;
    bool m_settingsRead = false;
    bool m_usable = false;
};
