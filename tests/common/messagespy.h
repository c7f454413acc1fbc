#pragma once

#include "shell/messages.h"

#include <QList>
#include <QStringList>

/// Records every message box while alive and answers questions from a queue (Yes when it runs out).
class MessageSpy
{
public:
    MessageSpy();
    ~MessageSpy();
    QList<Msg::Record> records;
    QList<bool> answers;
    QStringList texts() const;
    QString last() const { return records.isEmpty() ? QString() : records.last().text; }
    void clear() { records.clear(); }
};

/// Answers file dialogs with a fixed path while alive.
class FileDialogAnswer
{
public:
    explicit FileDialogAnswer(const QString &path);
    ~FileDialogAnswer();
    QString lastTitle, lastFilter;
};
