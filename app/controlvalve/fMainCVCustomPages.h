#pragma once

// The pages of the control-valve window as data: every page, every group with its place and every control
// with what it binds to. The window builds its input mask from these tables only.

#include <vector>

// What a row of a group makes.
enum TCVControlKind : int
{
    cvkItem = 0,         // the default control of the document's item of that name
    cvkAction = 1,       // a button of the window's action of that name
    cvkButton = 2,       // a button of that name with a handler of the window
    cvkListViewLiquid = 3,
    cvkListViewGas = 4,
    cvkLabel = 5,        // a caption line, the name is the text
    cvkAddDatas = 6,     // the document's user-defined fields, the name is the panel's
    cvkPointButtons = 7  // "Uebernehmen" and "Loeschen" of the point named ("Op2", "Op3", with "Overview" on the
                         // overview) in one line after the caption naming the point
};

struct TCVPageDef
{
    const char* Name;
    const char* Caption;
};

struct TCVGroupDef
{
    const char* Page;
    const char* Name;
    const char* Caption;
    const char* Parent; // null: a section of the page's main box
};

struct TCVControlDef
{
    const char* Group;
    const char* Name;
    TCVControlKind Kind;
    const char* Caption; // buttons and labels; null for the others
    const char* Hint = nullptr; // a button's hint
};

// A property of a value dialog set by the window: "Name", or "Part.Name" for a property of its part of that
// name (the item names of a pipe-class dialog).
struct TCVDialogName
{
    const char* Property;
    const char* Value;
};

// The value dialogs on the window: component, class, the items whose fields open it and the names the
// component gets from the window.
struct TCVDialogDef
{
    const char* Component;
    const char* ClassName;
    std::vector<const char*> Items;
    std::vector<TCVDialogName> Names = {};
};

const std::vector<TCVPageDef>& CVPages();
const std::vector<TCVGroupDef>& CVGroups();
const std::vector<TCVControlDef>& CVControls();
const std::vector<TCVDialogDef>& CVDialogs();
