#pragma once

class QBoxLayout;
class QPushButton;
class QWidget;

// "Ok" (default) and "Abbrechen" at the right of a row appended to the layout.
void AddOkCancel(QWidget* form, QBoxLayout* layout, QPushButton*& ok, QPushButton*& cancel);
