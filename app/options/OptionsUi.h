#pragma once

// The option dialogs' part of the program's start: the language module's dialog, the database languages it
// offers and the help router's stand-in. DoneOptionsUi undoes it.
void InitOptionsUi();
void DoneOptionsUi();
