// The per-user data folder and its saves folder (see DataFolder.h), made with the
// system's own calls so that a path is never decoded and encoded again on its way.
#include "DataFolder.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace datafolder {

namespace {

bool isAbsolute(const QByteArray& path) {
    return path.startsWith('/');
}

bool isFolder(const QByteArray& path) {
    struct stat status {};
    return ::stat(path.constData(), &status) == 0 && S_ISDIR(status.st_mode);
}

// Without the trailing slashes a path may carry; "/" stays "/".
QByteArray withoutTrailingSlashes(QByteArray path) {
    while (path.size() > 1 && path.endsWith('/'))
        path.chop(1);
    return path;
}

void makeOneLevel(const QByteArray& path) {
    if (!isFolder(path))
        ::mkdir(path.constData(), 0777); // the result is deliberately not examined
}

// Every missing folder along `path`, from the top down.
void makeWholePath(const QByteArray& path) {
    for (qsizetype slash = path.indexOf('/', 1); slash > 0; slash = path.indexOf('/', slash + 1))
        makeOneLevel(path.left(slash));
    makeOneLevel(path);
}

} // namespace

QByteArray homeFolder() {
    const QByteArray fromEnvironment = qgetenv("HOME");
    if (isAbsolute(fromEnvironment))
        return withoutTrailingSlashes(fromEnvironment);
    const passwd* account = ::getpwuid(::getuid());
    if (account != nullptr && account->pw_dir != nullptr && isAbsolute(account->pw_dir))
        return withoutTrailingSlashes(account->pw_dir);
    return {};
}

QByteArray xdgDataHome() {
    const QByteArray fromEnvironment = qgetenv("XDG_DATA_HOME");
    if (isAbsolute(fromEnvironment))
        return withoutTrailingSlashes(fromEnvironment);
    const QByteArray home = homeFolder();
    if (home.isEmpty())
        return {};
    return (home == "/" ? QByteArray() : home) + "/.local/share";
}

QByteArray dataFolder(const QByteArray& dataHome) {
    return dataHome + "/standard sudoku/";
}

QByteArray savesFolder(const QByteArray& dataHome) {
    return dataFolder(dataHome) + "saves";
}

void makeDataFolders(const QByteArray& dataHome) {
    if (!isAbsolute(dataHome))
        return;
    // The data home is the desktop's own folder and may not exist yet on a fresh
    // account; make it whole so that the saves folder can be made below it.
    makeWholePath(dataHome);
    makeOneLevel(dataFolder(dataHome));
    makeOneLevel(savesFolder(dataHome));
}

} // namespace datafolder
