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

/// Answers file dialogs with a fixed path while alive, under the filter given (the dialog's first when
/// empty).
class FileDialogAnswer
{
public:
    explicit FileDialogAnswer(const QString &path, const QString &chosenFilter = {});
    ~FileDialogAnswer();
    QString lastTitle, lastFilter, lastProposed;
};
