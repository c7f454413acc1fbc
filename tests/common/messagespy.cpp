#include "common/messagespy.h"

MessageSpy::MessageSpy()
{
    Msg::setHook([this](const Msg::Record &r) {
        records << r;
        if (r.kind == Msg::Kind::Question)
            return answers.isEmpty() ? true : answers.takeFirst();
        return true;
    });
}

MessageSpy::~MessageSpy()
{
    Msg::setHook({});
}

QStringList MessageSpy::texts() const
{
    QStringList out;
    for (const auto &r : records)
        out << r.text;
    return out;
}

FileDialogAnswer::FileDialogAnswer(const QString &path)
{
    FileDialogs::setHook([this, path](bool, const QString &title, const QString &filter) {
        lastTitle = title;
        lastFilter = filter;
        return path;
    });
}

FileDialogAnswer::~FileDialogAnswer()
{
    FileDialogs::setHook({});
}
