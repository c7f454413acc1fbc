// The move's stages as the window's thread sees them: copying, committing, moved. A question about stopping
// holds the move before its COMMIT so the answer still fits what it asked; a stop cancels what the server
// runs on the move's connection, but never a COMMIT on its way, which would leave the user not knowing what
// the database holds.
#include "move_control.h"

#include <libpq-fe.h>

namespace Kolvet {

MoveControl::~MoveControl()
{
    if (m_cancel)
        PQfreeCancel(m_cancel);
}

MoveControl::Stage MoveControl::hold()
{
    std::lock_guard lock(m_mutex);
    m_held = true;
    return m_stage;
}

void MoveControl::release()
{
    std::lock_guard lock(m_mutex);
    m_held = false;
    m_released.notify_all();
}

void MoveControl::stop()
{
    std::lock_guard lock(m_mutex);
    m_stopped = true;
    m_released.notify_all();
    // A COMMIT cancelled on its way would leave the user not knowing what the database holds.
    if (m_cancel && m_stage != Stage::Committing) {
        char error[256];
        PQcancel(m_cancel, error, int(sizeof error));
    }
}

void MoveControl::watch(pg_conn *connection)
{
    std::lock_guard lock(m_mutex);
    if (m_cancel)
        PQfreeCancel(m_cancel);
    m_cancel = connection ? PQgetCancel(connection) : nullptr;
}

bool MoveControl::mayCommit()
{
    std::unique_lock lock(m_mutex);
    m_released.wait(lock, [this] { return !m_held || m_stopped; });
    if (m_stopped)
        return false;
    m_stage = Stage::Committing;
    return true;
}

void MoveControl::committed()
{
    std::lock_guard lock(m_mutex);
    m_stage = Stage::Moved;
}

} // namespace Kolvet
