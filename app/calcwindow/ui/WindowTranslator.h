#pragma once

// Translates the program's open windows again after the user chose another language: every caption, label,
// button, command, menu and tab text shown is looked up as the text of the previous language and shown in the new
// one; calculation windows bracket it with their document's translation.
void InstallWindowTranslator();
void RemoveWindowTranslator();
