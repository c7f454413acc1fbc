#pragma once

#include "core/refusal.h"

#include <QString>
#include <functional>

/// The text of the Refusal the action throws; empty when it throws none.
inline QString refusalText(const std::function<void()> &action)
{
    try {
        action();
    } catch (const Refusal &r) {
        return r.text();
    }
    return QString();
}
