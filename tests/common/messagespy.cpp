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

FileDialogAnswer::FileDialogAnswer(const QString &path, const QString &chosenFilter)
{
    FileDialogs::setHook([this, path, chosenFilter](const FileDialogs::Request &r) {
        lastTitle = r.title;
        lastFilter = r.filter;
        lastProposed = r.proposed;
        const QString filter = chosenFilter.isEmpty() ? r.filter.section('|', 1, 1) : chosenFilter;
        return FileDialogs::Choice{path, filter};
    });
}

FileDialogAnswer::~FileDialogAnswer()
{
    FileDialogs::setHook({});
}
