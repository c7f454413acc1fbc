// How the window's thread holds and stops a move running on a thread of its own.
#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>

struct pg_conn;
struct pg_cancel;

namespace Kolvet {

/// Where a move running on a thread of its own stands, and how the window's thread stops it.
class MoveControl
{
public:
    enum class Stage
    {
        Copying,
        Committing,
        Moved
    };

    MoveControl() = default;
    ~MoveControl();
    MoveControl(const MoveControl &) = delete;
    MoveControl &operator=(const MoveControl &) = delete;

    /// Keeps the move before its COMMIT until release() or stop(), so that a question asked meanwhile about
    /// what stopping it leaves still holds when it is answered. Returns where the move stands.
    Stage hold();
    void release();
    /// Stops the move: what the server runs for it is cancelled, its COMMIT excepted. A move stopped before
    /// its COMMIT keeps nothing.
    void stop();
    bool stopped() const { return m_stopped; }

    /// The connection the move works on now (nullptr: none): stop() cancels what the server runs on it.
    void watch(pg_conn *connection);
    /// Whether the move may commit: waits while it is held; false once it was stopped.
    bool mayCommit();
    void committed();

private:
    std::mutex m_mutex;
    std::condition_variable m_released;
    Stage m_stage = Stage::Copying;
    bool m_held = false;
    std::atomic<bool> m_stopped{false};
    pg_cancel *m_cancel = nullptr;
};

} // namespace Kolvet
