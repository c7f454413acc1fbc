#pragma once

#include "core/settings.h"

#include <QByteArray>
#include <QMutex>
#include <QString>
#include <QThread>
#include <functional>

class QSemaphore;
class TestDb;

/// A loopback TCP relay between the program's connection and the test's PostgreSQL server that can lose the
/// answer to one COMMIT, at the one moment that matters: the tests' stand-in for a network or a server that
/// goes away while a save ends. It runs on a thread of its own, so that it relays while the program waits on
/// the server.
class CommitRelay : public QThread
{
public:
    enum class Cut
    {
        AfterCommit,  // the COMMIT reaches the server, which answers; the answer never reaches the program
        BeforeCommit, // the COMMIT never reaches the server, whose session ends with the program's
        BeforeCommitKept, // the same, but the server's session is left open, its transaction in progress
        // The marked write's transaction (its own, or the one it runs in) ends at the server, which answers;
        // the answer never reaches the program
        AfterWrite,
    };

    /// Relays to the server of the test database.
    explicit CommitRelay(TestDb &t);
    ~CommitRelay() override;

    /// Settings that reach the test database through the relay.
    AppSettings::DatabaseSettings settings() const { return m_relayed; }
    /// Makes `Main_Conn` again through the relay; false with the reason in error.
    bool routeMainConnection(QString *error);

    /// After the program next sends bytes holding `marker`, its next COMMIT is cut so; with refuseAfter no
    /// connection is let through once it is cut (the server cannot be reached). whileHeld runs on the
    /// relay's thread once the COMMIT (or its answer) is held, before the program's connection is cut: the
    /// program waits for the answer meanwhile.
    void arm(Cut cut, const QByteArray &marker, bool refuseAfter = false,
             std::function<void()> whileHeld = {});
    /// True once the armed cut was made.
    bool cut() const;
    QString error() const { return m_error; }

protected:
    void run() override;

private:
    struct Armed
    {
        bool armed = false;
        Cut cut = Cut::AfterCommit;
        QByteArray marker;
        bool refuseAfter = false;
        bool done = false;
        std::function<void()> whileHeld;
    };
    friend class RelayPair;
    Armed armed() const;
    void markCut();

    QString m_upstreamHost;
    quint16 m_upstreamPort = 0;
    quint16 m_port = 0;
    QSemaphore *m_listening = nullptr;
    AppSettings::DatabaseSettings m_relayed;
    QString m_error;
    mutable QMutex m_mutex;
    Armed m_armed;
};
