// The per-user data folder and its saves folder (see DataFolder.h), made with the
// system's own calls so that a path is never decoded and encoded again on its way.
#include "DataFolder.h"

#include <cstdlib>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace datafolder {

namespace {

bool isAbsolute(const std::string& path) {
    return !path.empty() && path.front() == '/';
}

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::string(value) : std::string();
}

bool isFolder(const std::string& path) {
    struct stat status = {};
    return ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

// Without the trailing slashes a path may carry; "/" stays "/".
std::string withoutTrailingSlashes(std::string path) {
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

void makeOneLevel(const std::string& path) {
    if (!isFolder(path))
        ::mkdir(path.c_str(), 0700); // the result is deliberately not examined
}

// Every missing folder along `path`, from the top down.
void makeWholePath(const std::string& path) {
    for (std::size_t slash = path.find('/', 1); slash != std::string::npos;
         slash = path.find('/', slash + 1))
        makeOneLevel(path.substr(0, slash));
    makeOneLevel(path);
}

} // namespace

std::string homeFolder() {
    const std::string fromEnvironment = environment("HOME");
    if (isAbsolute(fromEnvironment))
        return withoutTrailingSlashes(fromEnvironment);
    const passwd* account = ::getpwuid(::getuid());
    if (account != nullptr && account->pw_dir != nullptr && isAbsolute(account->pw_dir))
        return withoutTrailingSlashes(account->pw_dir);
    return {};
}

std::string xdgDataHome() {
    const std::string fromEnvironment = environment("XDG_DATA_HOME");
    if (isAbsolute(fromEnvironment))
        return withoutTrailingSlashes(fromEnvironment);
    const std::string home = homeFolder();
    if (home.empty())
        return {};
    return (home == "/" ? std::string() : home) + "/.local/share";
}

std::string dataFolder(const std::string& dataHome) {
    return dataHome + "/standard sudoku/";
}

std::string savesFolder(const std::string& dataHome) {
    return dataFolder(dataHome) + "saves";
}

void makeDataFolders(const std::string& dataHome) {
    if (!isAbsolute(dataHome))
        return;
    // The data home is the desktop's own folder and may not exist yet on a fresh
    // account; make it whole so that the saves folder can be made below it.
    makeWholePath(dataHome);
    makeOneLevel(dataFolder(dataHome));
    makeOneLevel(savesFolder(dataHome));
}

} // namespace datafolder
