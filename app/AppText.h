// The game's fixed texts: the application title, the level names of the new-game
// command and of a saved board, the maker's web address, the file dialogs' filter, and
// the messages that the commands show. Captions naming a level read title, " - ",
// level name.
#pragma once

#include <QString>

#include <optional>

namespace apptext {

inline constexpr const char* kTitle = "Velmor 1.0";

// The maker's web site, opened by the web-site command, and the menu item naming it.
inline constexpr const char* kWebSiteAddress = "https://velmor.games/";
inline constexpr const char* kWebSiteMenuCaption = "Velmor Games on the Web";

// What a screen reader calls the two boards.
inline constexpr const char* kBoardName = "Sudoku board";
inline constexpr const char* kSolutionBoardName = "Solution board";

inline constexpr const char* kCellStatus =
    "Set number with the left button or type digital directly. Clear with the right button.";
inline constexpr const char* kAskQuit = "Do you really want to exit?";
inline constexpr const char* kAskRestart =
    "Are you sure you want to reset this game to the initial state?";
inline constexpr const char* kAskSolution = "Are you sure you want to see the solution?";
inline constexpr const char* kSolved = "Puzzle solved";
inline constexpr const char* kNoErrors = "Sudoku is OK so far..";

// Save and Open: the one file type of both file dialogs ("Description|pattern"), the
// suffix they add to a typed name without one, and the question before a file is
// replaced.
inline constexpr const char* kSavedBoardFilter = "Zadirovo Dudoze|*.std";
inline constexpr const char* kSavedBoardSuffix = "std";
inline constexpr const char* kAskOverwrite = "This File name already exits,OK to overwrite it?";

// Saved-board file errors: %1 is the path as the player chose it, %2 the system's
// reason without its trailing full stop (the error box adds one).
inline constexpr const char* kCannotCreate = "Cannot create file \"%1\". %2";
inline constexpr const char* kCannotOpen = "Cannot open file \"%1\". %2";
inline constexpr const char* kStreamWriteError = "Stream write error";

// Level names of the new-game command: 0 "Easy", 2 "Normal", 4 "Hard"; none otherwise.
inline std::optional<QString> newGameLevelName(int level) {
    switch (level) {
    case 0:
        return QStringLiteral("Easy");
    case 2:
        return QStringLiteral("Normal");
    case 4:
        return QStringLiteral("Hard");
    default:
        return std::nullopt;
    }
}

// Level names of an opened saved board: 0..4 "Easy", "Standard", "Hard", "Expert",
// "Extreme"; none otherwise.
inline std::optional<QString> savedBoardLevelName(int level) {
    static const char* const names[] = {"Easy", "Standard", "Hard", "Expert", "Extreme"};
    if (level < 0 || level > 4)
        return std::nullopt;
    return QString::fromLatin1(names[level]);
}

// "Velmor 1.0 - <name>".
inline QString levelCaption(const QString& levelName) {
    return QString::fromLatin1(kTitle) + QStringLiteral(" - ") + levelName;
}

} // namespace apptext
