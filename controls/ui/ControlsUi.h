#pragma once

class TMxHintWindow;

// What the component library installs at program start: the hint window
// that every tool tip of the application goes through. DoneControlsUi
// removes it again (before the application object goes).
void InitControlsUi();
void DoneControlsUi();
// The program's hint window; null before InitControlsUi.
TMxHintWindow* ProgramHintWindow();
