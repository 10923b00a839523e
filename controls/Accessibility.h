// What assistive technology (a screen reader, through the desktop's accessibility bus)
// finds in the game's own controls, which paint themselves and so say nothing of
// their own:
//  - a board is a table of 9 rows and 9 columns, its cells as children in reading order
//    (row by row); its name is the board's accessible name;
//  - a cell is a table cell named by what it shows and where it is (CellSpeech.h);
//    fixed cells are read-only; a cell that takes input offers "Press" (what a left
//    click does) and "Clear" (what a right press does); the selected cell is focused;
//  - a round digit button is a push button named by its caption, with "Press";
//  - a toolbar button (TToolButton) is a push button named by its accessible name,
//    with "Press";
//  - the status bar is a status bar whose name and text are the text it shows;
//  - a panel finds the control at a point the way the pointer does: the topmost
//    visible child whose outline (a round button's disc) holds the point.
// Every action answers at once: it only queues what the click does, so a box that the
// click opens comes after the reply to the screen reader.
#pragma once

// Makes the interfaces above known to Qt. Called once at start-up; cheap, since Qt
// makes an interface only when assistive technology asks for one.
void installAccessibleControls();
