#pragma once

class TMxHintWindow;

// What the component library installs at program start: the style object,
// the shared pictures (DataModuleImages) and the hint window that every tool
// tip of the application goes through. DoneControlsUi removes the pictures
// and the hint window again (before the application object goes).
void InitControlsUi();
void DoneControlsUi();
// The program's hint window; null before InitControlsUi.
TMxHintWindow* ProgramHintWindow();
