#include "shell/picker.h"

#include <QHash>
#include <QObject>
#include <QPair>
#include <QPointer>

namespace Picker {

struct Entry
{
    QPointer<QObject> caller;
    OnPick onPick;
};

static QHash<QPair<QString, qint16>, Entry> &callers()
{
    static QHash<QPair<QString, qint16>, Entry> c;
    return c;
}

void registerCaller(const QString &pickerName, qint16 callerCode, QObject *caller, OnPick onPick)
{
    const auto key = qMakePair(pickerName, callerCode);
    callers().insert(key, Entry{caller, std::move(onPick)});
    QObject::connect(caller, &QObject::destroyed, [key, caller] {
        auto it = callers().find(key);
        if (it != callers().end() && (it->caller.isNull() || it->caller == caller))
            callers().erase(it);
    });
}

Outcome handBack(const QString &pickerName, qint16 callerCode, const QString &id)
{
    if (callerCode == 0)
        return Outcome::Browse;
    auto it = callers().constFind(qMakePair(pickerName, callerCode));
    if (it == callers().constEnd() || it->caller.isNull())
        return Outcome::NoCaller;
    const OnPick onPick = it->onPick;
    onPick(id);
    return Outcome::HandedBack;
}

} // namespace Picker
