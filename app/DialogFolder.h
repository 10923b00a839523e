// The folder both file dialogs start in, and where a name they return lies. The dialogs
// take folder names as text, while the system names folders by bytes: a saves folder
// whose name is not valid UTF-8 (a data home such as "/srv/d\xff") has no text that
// names it, and a dialog asked to start in a folder that does not exist starts in the
// working folder instead, with the last part of the name as the proposed file, so a
// save would land there as "saves.std". The dialogs therefore start in the first of
// these that text can name and that is a folder: the saves folder, the home folder, the
// root folder "/". A name a dialog returns that is not absolute lies in the folder the
// dialogs started in, never in the working folder.
#pragma once

#include <QString>

#include <string>

// The start folder for the saves folder and the home folder, both as the system names
// them (either may be empty: unknown).
QString dialogStartFolder(const std::string& savesFolder, const std::string& homeFolder);

// `chosen` as a full path: itself when absolute, otherwise inside `startFolder`.
QString inStartFolder(const QString& startFolder, const QString& chosen);
