#pragma once

#include "shell/listwindow.h"

#include <QPushButton>
#include <QTest>

/// Waits until the list window's detailed list holds every row of its last "&Show Record" (a long list shows
/// its first screenful at once and reads the rest between events); false when it still reads after the time.
inline bool waitForList(const ListWindow &w, int timeoutMs = 30000)
{
    return QTest::qWaitFor([&w] { return !w.isFilling(); }, timeoutMs);
}

/// Presses "&Show Record" and waits until every row is in.
inline bool showAllRows(ListWindow &w)
{
    w.Cmd_Show->click();
    return waitForList(w);
}
