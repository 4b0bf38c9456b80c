#pragma once

// Registers what the headless part of the database dialogs contributes: the regression and valve-data documents
// by class name, so that regression files read without a window.
void InitDbDialogsCore();
// Withdraws the registrations (a later start makes them again).
void DoneDbDialogsCore();
