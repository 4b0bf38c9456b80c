#pragma once

class ICVValveEditor;

// The control-valve window's valve-data editor: "Ventildaten" for the window's document.
ICVValveEditor& EditValveWindow();
