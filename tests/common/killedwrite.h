#pragma once

#include "core/userfile.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

/// Writes `name` through a UserFile in a child process that makes its part, writes into it and is killed
/// (SIGKILL, as a crash or a user's kill -9 are), or, when `killed` is false, stops with the part open, to be
/// killed by the test; returns the child's pid, or -1 when it did not come so far.
inline pid_t writeAndDie(const QString &name, bool killed)
{
    const pid_t pid = ::fork();
    if (pid == 0) {
        UserFile f(name);
        if (f.create() && f.write(QByteArray(1 << 17, 'x')) == 1 << 17)
            ::raise(killed ? SIGKILL : SIGSTOP);
        ::_exit(1);
    }
    int status = 0;
    ::waitpid(pid, &status, killed ? 0 : WUNTRACED);
    return killed ? (WIFSIGNALED(status) ? pid : -1) : (WIFSTOPPED(status) ? pid : -1);
}

/// Dates the file at `path` (a link itself, not its target) an hour back: a file of an earlier run of the
/// program, older than this process.
inline bool datedEarlier(const QString &path)
{
    const timespec earlier[2] = {{::time(nullptr) - 3600, 0}, {::time(nullptr) - 3600, 0}};
    return ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), earlier, AT_SYMLINK_NOFOLLOW) == 0;
}
