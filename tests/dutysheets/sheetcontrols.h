#pragma once

#include <QWidget>

/// A control of the duty sheets' windows by its objectName: a control the window lacks ends the run.
template <typename T = QWidget> T *ctl(QWidget *w, const char *name)
{
    T *c = w->findChild<T *>(name);
    if (!c)
        qFatal("control %s not found", name);
    return c;
}
