#pragma once

#include <QString>

class QWidget;

// New topic pages from the template "TopicTemplate.htm" of a help source folder: its markers
// "<!-- QUILL.HelpSystem(Title) -->" and "...(Banner) -->" (any letter case) get the page's title, made HTML
// with caption markup as symbols. Pages are written only where help editing is allowed; an existing page is
// never touched. A missing template or a failed write raises EMxException.

// The text a new page for the control state would have; nothing is written.
QString CreateTopicFile(QWidget* control, int switchState);
// The page of a control state in the folder (relative to the source folder of the language), under the given
// file name or the control state's own; the file name.
QString CreateTopicFile(QWidget* control, const QString& relPath, int switchState, const QString& depSwitch,
                        int depSwitchIndex, const QString& fileName, int language);
// The page of a free title in a folder, named after the title; the file name.
QString CreateTopicFile(const QString& title, const QString& folder);

// The page of a free title under the file name, in a language's source folder; the file name.
QString CreateTopicPage(const QString& title, const QString& fileName, int language);

// The title as the page shows it.
QString TopicTitleHtml(const QString& title);

// Opens the file in the HTML editor of the help options: "Frontpage" and "Homesite" name the program in the
// settings values "FrontpageProgram" and "HomesiteProgram" of "HelpOptions", anything else is the program's
// path. A program that is not there starts nothing. True when the editor was started.
bool EditHTML(const QString& fileName);
