#pragma once

#include <QList>
#include <QTimer>
#include <chrono>
#include <functional>

/// Ends what a list reader keeps for the next list (a server session) once nothing has used it for a while,
/// so that a workstation whose lists are closed holds only its own session on the server: within half a
/// minute of the last list closing, and sooner than the next list of a user who reads one after another
/// would notice the session made again (a few milliseconds). For the GUI thread, whose events run it.
class IdleEnd
{
public:
    /// How long a kept session may lie unused.
    static constexpr std::chrono::milliseconds After = std::chrono::seconds(10);

    explicit IdleEnd(std::function<void()> end) : m_end(std::move(end))
    {
        m_timer.setSingleShot(true);
        m_timer.setInterval(After);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { m_end(); });
        watching().append(this);
    }
    ~IdleEnd() { watching().removeOne(this); }
    IdleEnd(const IdleEnd &) = delete;
    IdleEnd &operator=(const IdleEnd &) = delete;

    /// What it watches lies unused from now: it ends After from now, unless used before.
    void idle() { m_timer.start(); }
    /// What it watches is in use again.
    void used() { m_timer.stop(); }

    /// Ends now whatever lies unused, as After from now would: for tests, which wait for the end rather than
    /// for its time.
    static void endUnusedNow()
    {
        for (IdleEnd *e : QList<IdleEnd *>(watching()))
            if (watching().contains(e) && e->m_timer.isActive()) {
                e->m_timer.stop();
                e->m_end();
            }
    }

private:
    static QList<IdleEnd *> &watching()
    {
        static QList<IdleEnd *> all;
        return all;
    }

    std::function<void()> m_end;
    QTimer m_timer;
};
