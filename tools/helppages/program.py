# The program help "DEVAVU" in German and English: (relative file, context id or 0, German title, English title,
# German body, English body). The first page is the default topic. Written for this program from its windows.

PAGES = [
 ("Program\\Start.htm", 100000, "Pelmora Valve Sizer", "Pelmora Valve Sizer",
  "<p>Mit Pelmora Valve Sizer bemessen und pruefen Sie Stellventile: aus Medium, Betriebspunkten, Ventil und "
  "Rohrleitung berechnet das Programm Kv-Wert, Hub, Stroemungszustand (Kavitation, kritische Stroemung), "
  "Geschwindigkeiten und Schallpegel nach IEC 60534 und VDMA 24422.</p>"
  "<h2>Der Start</h2><p>Nach dem Start oeffnet das Programm das Stellventilfenster mit einer neuen Berechnung. "
  "Links stehen die Gruppen der Seite, in der Mitte die Felder, rechts die Live-Hilfe, unten das Meldungsfeld.</p>"
  "<h2>Eine erste Berechnung</h2><p>Waehlen Sie das Medium und seinen Zustand, geben Sie Durchfluss, Vordruck p1, "
  "Nachdruck p2 und Temperatur t1 ein. Nach jeder Eingabe rechnet das Programm neu; der Kv-Wert und die "
  "Meldungen erscheinen sofort. Die Einheit eines Feldes waehlen Sie mit F3 oder dem Einheitenknopf.</p>"
  "<h2>Oeffnen und Speichern</h2><p>Neu, Oeffnen und Speichern im Menue Datei und in der Werkzeugleiste legen "
  "Berechnungen an, lesen und schreiben sie; eine Datei kann mehrere Berechnungen enthalten, die Sie in der "
  "Liste der Werkzeugleiste waehlen.</p>"
  "<h2>Hilfe</h2><p>F1 zeigt die Hilfe zum Feld, zur Meldung oder zum Fenster, in dem Sie gerade arbeiten. Die "
  "Live-Hilfe rechts folgt dem Feld mit dem Fokus. Das Menue ? oeffnet diese Hilfe und die Bedienung.</p>"
  "<ul><li><a href=\"CalcWindow.htm\">Bedienung des Berechnungsfensters</a></li>"
  "<li><a href=\"Options.htm\">Programmoptionen</a></li><li><a href=\"Units.htm\">Schemata (Einheiten und "
  "signifikante Stellen)</a></li><li><a href=\"Calculator.htm\">Taschenrechner</a></li></ul>",
  "<p>With Pelmora Valve Sizer you size and check control valves: from the medium, the operating points, the "
  "valve and the pipe the program calculates Kv, travel, flow state (cavitation, choked flow), velocities and "
  "sound levels after IEC 60534 and VDMA 24422.</p>"
  "<h2>Starting</h2><p>At start the program opens the control-valve window with a new calculation. The page's "
  "groups are on the left, the fields in the middle, the live help on the right, the message panel below.</p>"
  "<h2>A first calculation</h2><p>Choose the fluid and its state, then enter the flow, inlet pressure p1, outlet "
  "pressure p2 and temperature t1. After each entry the program calculates again; Kv and the messages show at "
  "once. Choose a field's unit with F3 or its unit button.</p>"
  "<h2>Opening and saving</h2><p>New, Open and Save in the File menu and on the tool bar create, read and write "
  "calculations; one file can hold several calculations, which you pick in the tool bar's list.</p>"
  "<h2>Help</h2><p>F1 shows the help of the field, message or window you are working in. The live help on the "
  "right follows the field with the focus. The ? menu opens this help and the operating help.</p>"
  "<ul><li><a href=\"CalcWindow.htm\">Operating the calculation window</a></li>"
  "<li><a href=\"Options.htm\">Program options</a></li><li><a href=\"Units.htm\">Schemes (units and "
  "significant digits)</a></li><li><a href=\"Calculator.htm\">Calculator</a></li></ul>"),
 ("Program\\CalcWindow.htm", 101000, "Bedienung des Berechnungsfensters", "Operating the calculation window",
  "<h2>Menues und Werkzeugleisten</h2><p>Datei (Neu, Oeffnen, Speichern, Drucken, Druckansicht, Exportieren), "
  "Berechnen (Kennlinien mit F11), Ansicht (Voreingestellte Einheiten, Signifikante Stellen), Fenster, Extras "
  "(Benutzerdefinierte Felder, Sprache, Programmoptionen) und ?. Die Werkzeugleisten tragen dieselben Befehle "
  "sowie Baumuebersicht, Fehlerliste, Life-Hilfe, Alle Details anzeigen, Wenig Details anzeigen und Zum "
  "naechsten Fehlerverursacher.</p>"
  "<h2>Navigation</h2><p>Die Leiste links fuehrt zu den Gruppen der Seite; Seite zurueck, Seite vor und die "
  "Gruppenknoepfe blaettern, Suchen findet ein Feld nach Namen oder Symbol. Ansicht wechseln schaltet zwischen "
  "der Uebersicht mit den wichtigsten Feldern und der vollstaendigen Ansicht mit allen Seiten.</p>"
  "<h2>Felder und Einheiten</h2><p>Weisse Felder sind Eingaben, graue berechnete Werte. Der Knopf hinter dem Wert "
  "oder F3 oeffnet die Liste der Einheiten; der Wert wird umgerechnet. Ein Symbol vor dem Wert zeigt, woher er "
  "stammt (Eingabe, Datenbank, Naeherung). Notizen zu einem Feld halten Sie im Notizfenster des Feldes fest.</p>"
  "<h2>Meldungen</h2><p>Das Meldungsfeld listet Fehler, Warnungen und Hinweise; rechts daneben die Felder, die "
  "eine Meldung betrifft. Ein Doppelklick springt zum Feld, F1 zeigt die Seite der Meldung.</p>"
  "<h2>Detailstufen</h2><p>Alle Details anzeigen und Wenig Details anzeigen blenden seltene Felder ein und aus; "
  "jede Gruppe hat im Kopf einen eigenen Knopf dafuer.</p>",
  "<h2>Menus and tool bars</h2><p>File (New, Open, Save, Print, Print preview, Export), Calculate "
  "(Characteristics with F11), View (Preset units, Significant digits), Window, Extras (User-defined fields, "
  "Language, Program options) and ?. The tool bars carry the same commands and Tree view, Error list, Live help, "
  "Show all details, Show few details and To the next cause of an error.</p>"
  "<h2>Navigation</h2><p>The bar on the left leads to the page's groups; Previous page, Next page and the group "
  "buttons leaf through, Search finds a field by name or symbol. Change view switches between the overview with "
  "the main fields and the complete view with every page.</p>"
  "<h2>Fields and units</h2><p>White fields are inputs, grey ones calculated values. The button behind the value "
  "or F3 opens the list of units; the value is converted. An icon before the value shows where it comes from "
  "(entered, database, approximation). Notes on a field are kept in the field's note window.</p>"
  "<h2>Messages</h2><p>The message panel lists errors, warnings and hints; beside it the fields a message "
  "concerns. A double click jumps to the field, F1 shows the message's page.</p>"
  "<h2>Detail levels</h2><p>Show all details and Show few details show and hide rarely used fields; each group "
  "has its own button for this in its head line.</p>"),
 ("Program\\Options.htm", 103000, "Programmoptionen", "Program options",
  "<p>Die Programmoptionen gelten fuer alle Berechnungen. Sie haben sechs Seiten:</p><ul>"
  "<li><a href=\"OptionsFileTypes.htm\">Dateierweiterungen</a></li><li><a href=\"OptionsDialog.htm\">Dialogeinstellungen"
  "</a></li><li><a href=\"OptionsSchemes.htm\">Schemata (Voreinstellung)</a></li><li><a href=\"OptionsFolders.htm"
  "\">Ordner</a></li><li><a href=\"OptionsPageFormats.htm\">Seitenformate</a></li><li><a href=\""
  "OptionsTemplates.htm\">Vorlagen</a></li></ul><p>OK uebernimmt die Aenderungen, Abbrechen verwirft sie.</p>",
  "<p>The program options apply to all calculations. They have six pages:</p><ul>"
  "<li><a href=\"OptionsFileTypes.htm\">File extensions</a></li><li><a href=\"OptionsDialog.htm\">Dialog settings"
  "</a></li><li><a href=\"OptionsSchemes.htm\">Schemes (default)</a></li><li><a href=\"OptionsFolders.htm"
  "\">Folders</a></li><li><a href=\"OptionsPageFormats.htm\">Page formats</a></li><li><a href=\""
  "OptionsTemplates.htm\">Templates</a></li></ul><p>OK applies the changes, Cancel drops them.</p>"),
 ("Program\\OptionsFileTypes.htm", 0, "Optionen: Dateierweiterungen", "Options: file extensions",
  "<p>Verbindet die Dateiendungen der Berechnungen mit dem Programm, damit ein Doppelklick auf eine Datei sie "
  "hier oeffnet; alle verbinden, nur freie verbinden oder alle loesen.</p>",
  "<p>Connects the calculations' file extensions with the program so that a double click on a file opens it "
  "here; connect all, connect only free ones, or disconnect all.</p>"),
 ("Program\\OptionsDialog.htm", 0, "Optionen: Dialogeinstellungen", "Options: dialog settings",
  "<p>Farben der Eingabe- und Ergebnisfelder, das Aussehen der Fenster und Menues, die Einstellungen der "
  "PDF-Ausgabe und weitere Einstellungen der Bedienung.</p>",
  "<p>Colours of input and result fields, the look of windows and menus, the settings of PDF output and further "
  "settings of operation.</p>"),
 ("Program\\OptionsSchemes.htm", 0, "Optionen: Schemata", "Options: schemes",
  "<p>Das Einheitenschema und das Schema der signifikanten Stellen, mit denen eine neue Berechnung beginnt, und "
  "die benutzerdefinierten Daten, die jede neue Berechnung erhaelt.</p>",
  "<p>The unit scheme and the significant-digit scheme a new calculation starts with, and the user-defined data "
  "each new calculation receives.</p>"),
 ("Program\\OptionsFolders.htm", 0, "Optionen: Ordner", "Options: folders",
  "<p>Die Ordner der Datenbanken und der oeffentlichen und privaten Vorlagen.</p>",
  "<p>The folders of the databases and of the public and private templates.</p>"),
 ("Program\\OptionsPageFormats.htm", 0, "Optionen: Seitenformate", "Options: page formats",
  "<p>Papierformat, Raender sowie Kopf- und Fusszeilen des Ausdrucks.</p>",
  "<p>Paper size, margins, and the headers and footers of print-outs.</p>"),
 ("Program\\OptionsTemplates.htm", 0, "Optionen: Vorlagen", "Options: templates",
  "<p>Die Berechnungsvorlagen, aus denen eine neue Berechnung ihre Vorgabewerte nimmt.</p>",
  "<p>The calculation templates from which a new calculation takes its defaults.</p>"),
 ("Program\\Units.htm", 105000, "Schemata verwalten", "Managing schemes",
  "<p>Ein Einheitenschema legt fuer jede Groesse die Einheit fest, in der Felder sie zeigen; ein Stellenschema "
  "die Zahl der signifikanten Stellen. Voreingestellte Einheiten und Signifikante Stellen im Menue Ansicht "
  "waehlen ein Schema fuer die Berechnung oder speichern das aktuelle unter einem Namen. Oeffentliche Schemata "
  "liegen im Vorlagenordner, private im eigenen Ordner. Die Einheit eines einzelnen Feldes aendert F3.</p>"
  "<p>Dieselbe Verwaltung, mit Laden, Speichern und Loeschen oeffentlicher und privater Schemata, haben die "
  "Entwuerfe der Kopf- und Fusszeilen, die Exportvorlagen und die Schemata der benutzerdefinierten Daten.</p>",
  "<p>A unit scheme sets for every quantity the unit in which fields show it; a digit scheme the number of "
  "significant digits. Preset units and Significant digits in the View menu pick a scheme for the calculation "
  "or store the current one under a name. Public schemes lie in the template folder, private ones in your own "
  "folder. F3 changes the unit of a single field.</p>"
  "<p>The designs of headers and footers, the export templates and the schemes of user-defined data are managed "
  "the same way, loading, saving and deleting public and private schemes.</p>"),
 ("Program\\Calculator.htm", 112000, "Taschenrechner", "Calculator",
  "<p>Der Taschenrechner rechnet mit Zahlen und Einheiten, kennt benannte Speicher und Formeln und kann einen "
  "Wert aus einem Feld der Berechnung holen oder in ein Eingabefeld zurueckgeben. Ergebnisse zeigt er in der "
  "gewaehlten Einheit.</p>",
  "<p>The calculator works with numbers and units, knows named memories and formulas, and can fetch a value "
  "from a field of the calculation or return one into an input field. It shows results in the unit chosen.</p>"),
 ("Program\\ResistorDetails.htm", 113000, "Widerstandsstrukturen", "Resistor structures",
  "<p>Das Fenster listet die Stufen der Widerstandsstrukturen hinter dem Ventil (Lochscheiben, Drosselstrecken): "
  "fuer jede Stufe Vor- und Nachdruck, Geschwindigkeit und Schallpegel, getrennt fuer Fluessigkeiten und Gase. "
  "Kopieren legt die Tabelle in die Zwischenablage, Speichern als... schreibt sie als HTML-, Excel-, Text- oder "
  "XML-Datei; die Endung des Namens bestimmt das Format.</p>",
  "<p>The window lists the stages of the resistor structures behind the valve (perforated plates, throttling "
  "sections): for each stage its inlet and outlet pressure, velocity and sound level, apart for liquids and gases. "
  "Copy puts the table on the clipboard, Save as... writes it as an HTML, spreadsheet, text or XML file; the "
  "extension of the name chooses the format.</p>"),
 ("Program\\SoundBands.htm", 114000, "Schallspektrum", "Sound spectrum",
  "<p>Das Fenster zeigt die Oktavpegel des Schalldruckpegels von 500 bis 8000 Hz als Balken, wie die "
  "Schallberechnung nach VDMA 24422 sie liefert, und den Gesamtpegel. Es folgt der Berechnung und, neben den "
  "Betriebskennlinien, dem Lineal.</p>",
  "<p>The window shows the octave-band levels of the sound pressure level from 500 to 8000 Hz as bars, as the "
  "noise calculation after VDMA 24422 gives them, and the total level. It follows the calculation and, beside the "
  "operating characteristics, the ruler.</p>"),
 ("Program\\CalcTemplates.htm", 116000, "Berechnungsvorlagen", "Calculation templates",
  "<p>Eine Berechnungsvorlage ist eine gespeicherte Berechnung, aus der eine neue Berechnung ihre Vorgabewerte "
  "nimmt. Der Dialog listet die oeffentlichen Vorlagen des Vorlagenordners und die privaten des eigenen Ordners; "
  "Neu... oeffnet die gewaehlte, Als Vorlage speichern legt die aktuelle Berechnung unter einem Namen ab. Die "
  "Berechnung selbst bleibt dabei an ihre eigene Datei gebunden.</p>",
  "<p>A calculation template is a stored calculation from which a new calculation takes its defaults. The dialog "
  "lists the public templates of the template folder and the private ones of your own folder; New... opens the "
  "one chosen, Save as template stores the present calculation under a name. The calculation itself stays bound "
  "to its own file.</p>"),
 ("Program\\OldImport.htm", 111000, "Import aus Version 4.0", "Import from version 4.0",
  "<p>Der Import der Daten der Version 4.0 im Menue Datei liest Berechnungen der alten Version aus den "
  "Satzdateien eines Projekts der Version 4.0, das im eigenen Satzdateiformat des Programms vorliegt; Dateien der alten Satzverwaltung "
  "werden abgewiesen. Nach der Wahl der Projektdatei listet der Dialog die Projekte und deren Berechnungen.</p>"
  "<p>Berechnung oeffnen uebernimmt die markierte Berechnung in das aktuelle Fenster. Konvertieren speichert die "
  "markierten Berechnungen als Dateien des neuen Formats; der Ordner wird fuer die erste erfragt, vorhandene "
  "Dateien bleiben erhalten (der Name erhaelt eine Nummer in Klammern), es sei denn, Daten ueberschreiben ist "
  "gewaehlt. Nachrechnen rechnet die markierten Berechnungen neu und vergleicht die Werte mit den von der Version "
  "4.0 gespeicherten, mit der eingestellten Zahl signifikanter Stellen (5, wenn dort keine Zahl steht). Leere Va4 "
  "Felder, Felder mit Nullen und Leere Da5 Felder nehmen auch Unterschiede zu leeren alten, zu alten Null- und zu "
  "leeren neuen Werten auf.</p>"
  "<p>Das Import Protokoll zeigt nach jedem Durchlauf je Berechnung ihre Kennung, Fehler und Unterschiede; "
  "Speichern schreibt es als Textdatei, Leeren leert es.</p>",
  "<p>The import of version 4.0 data in the File menu reads calculations of the old version from the record "
  "files of a version 4.0 project kept in the program's own record-file form; files the old record manager wrote are refused. Once "
  "the project file is chosen the dialog lists the projects and their calculations.</p>"
  "<p>Open calculation takes the calculation marked into the present window. Convert saves the calculations "
  "marked as files of the new format; the folder is asked for the first one, and existing files are kept (the "
  "name gets a number in brackets) unless Overwrite data is ticked. Recalculate calculates the calculations "
  "marked again and compares the values with those version 4.0 stored, at the significant digits set (5 when no "
  "number stands there). Empty Va4 fields, Fields with zeros and Empty Da5 fields also take in differences to "
  "old empty values, to old zeros and to new empty values.</p>"
  "<p>The import log shows after each run, for each calculation, its identifier, its errors and its "
  "differences; Save writes it as a text file, Clear empties it.</p>"),
 ("Program\\MessageWindow.htm", 200, "Meldungsfenster", "Message window",
  "<p>Das kleine Fenster neben einem Feld listet die Meldungen dieses Feldes. F1 zeigt die Seite der gewaehlten "
  "Meldung.</p>",
  "<p>The small window beside a field lists that field's messages. F1 shows the page of the message chosen.</p>"),
 ("Program\\Study.htm", 115000, "Parameterstudie", "Parameter study",
  "<p>Die Parameterstudie zeichnet ein Ergebnis der Berechnung (Y-Achse) ueber einer Eingabe (X-Achse), auf "
  "Wunsch als Kurvenschar ueber einer dritten Groesse (Z). Die Kurven rechnet das Programm im Hintergrund auf "
  "Kopien der Berechnung; Ihre Berechnung bleibt dabei unveraendert.</p>"
  "<h2>Menues</h2><p>Grafik: Berechnen, Abbrechen, Automatisch, Drucken, Druckansicht, PDF, Bild, Kurve "
  "einfrieren, eingefrorene Kurven entfernen, Einstellungen und Schliessen. Ansicht: Legende, X- und Y-Achse "
  "(logarithmisch, umgekehrt, Y ab 0), Z, X und Z tauschen, Vollbild. Tools: festes Lineal, Linealwerte "
  "uebernehmen, Zoommodus, Zoom zuruecknehmen, Wertetabelle.</p>"
  "<h2>Lineal</h2><p>Das Lineal folgt der Maus und zeigt in der Statusleiste die Werte der Kurven an seiner "
  "Stelle. Linealwerte uebernehmen schreibt den X-Wert des Lineals in Ihre Berechnung. Die Wertetabelle listet "
  "die Punkte der Kurven.</p>",
  "<p>The parameter study charts a result of the calculation (Y axis) over an input (X axis), if you wish as a "
  "family of curves over a third quantity (Z). The program computes the curves in the background on copies of "
  "the calculation; your calculation stays unchanged.</p>"
  "<h2>Menus</h2><p>Chart: Calculate, Cancel, Automatic, Print, Print preview, PDF, Image, Freeze curve, Remove "
  "frozen curves, Settings and Close. View: Legend, X and Y axis (logarithmic, inverted, Y from 0), Z, Swap X and "
  "Z, Full screen. Tools: Fixed ruler, Apply ruler values, Zoom mode, Undo zoom, Value table.</p>"
  "<h2>Ruler</h2><p>The ruler follows the mouse and shows in the status bar the curves' values at its place. "
  "Apply ruler values writes the ruler's X value into your calculation. The value table lists the curves' "
  "points.</p>"),
 ("Program\\PrintOptions.htm", 104000, "Druckoptionen", "Print options",
  "<p>Die Druckoptionen legen fest, was und wie eine Berechnung gedruckt wird; sie werden mit der Berechnung "
  "gespeichert. Die Seiten:</p><ul><li>Inhalte: die Berechnung, leere Felder, Symbole, benutzerdefinierte "
  "Daten, Meldungen, Legende, Notizen und weitere Infos zum Parameter, jeweils direkt hinter dem Parameter oder "
  "am Ende der Berechnung.</li><li>Grafiken und Tabellen: die Kennlinien und Tabellen, die mitgedruckt "
  "werden.</li><li>Abschnitte: die Seiten und Gruppen des Fensters, die gedruckt werden.</li><li>Seitenraender, "
  "Papierformat und Seitenlayout.</li><li>Kopf- und Fusszeilen: die Entwuerfe der Zeilen mit ihren "
  "Platzhaltern.</li></ul><p>Standard setzt die aktive Seite zurueck; OK uebernimmt, Abbrechen verwirft die "
  "Aenderungen.</p>",
  "<p>The print options set what of a calculation is printed and how; they are saved with the calculation. The "
  "pages:</p><ul><li>Contents: the calculation, empty fields, symbols, user-defined data, messages, legend, notes "
  "and further information on a parameter, each right behind the parameter or at the end of the "
  "calculation.</li><li>Charts and tables: the characteristics and tables printed with it.</li><li>Sections: "
  "the window's pages and groups that are printed.</li><li>Page margins, paper size and page layout.</li>"
  "<li>Headers and footers: the designs of the lines with their placeholders.</li></ul><p>Default resets the "
  "active page; OK applies, Cancel drops the changes.</p>"),
 ("Program\\AddData.htm", 109000, "Feldeinstellungen", "Field settings",
  "<p>Ein benutzerdefiniertes Feld ergaenzt eine Berechnung um eigene Angaben, etwa eine Anlagennummer. Der "
  "Dialog legt Name, lange und kurze Beschriftung und den Datentyp des Feldes fest: ganze Zahl, Fliesskommazahl, "
  "Datum, Wahrheitswert, Zeichenfolge, Memo, Parameter (eine physikalische Groesse mit Einheit), Trennlinie oder "
  "Ueberschrift. Name und lange Beschriftung sind Pflicht. Die Felder stehen in der "
  "Berechnung, werden mit ihr gespeichert und auf Wunsch gedruckt; Benutzerdefinierte Felder im Menue Extras "
  "legt sie an, loescht sie oder laedt und speichert sie als Schema.</p>",
  "<p>A user-defined field adds data of your own to a calculation, a plant number for instance. The dialog sets "
  "the field's name, long and short caption and its data type: whole number, floating-point number, date, "
  "yes/no value, text, memo, parameter (a physical quantity with a unit), separator line or heading. Name and "
  "long caption must be given. The fields stand in the calculation, are saved with it and "
  "printed if you wish; User-defined fields in the Extras menu adds them, deletes them or loads and stores them "
  "as a scheme.</p>"),
 ("Program\\ToolBarStandard.htm", 101001, "Werkzeugleiste Standard", "Tool bar Standard",
  "<p>Neu legt eine Berechnung an, Oeffnen liest eine Datei, Speichern schreibt die aktuelle Berechnung; "
  "Drucken druckt sie mit ihren Druckoptionen, Druckansicht zeigt den Ausdruck vorher.</p>",
  "<p>New creates a calculation, Open reads a file, Save writes the present calculation; Print prints it with "
  "its print options, Print preview shows the printout first.</p>"),
 ("Program\\ToolBarIdent.htm", 101002, "Werkzeugleiste Kennung", "Tool bar Identifier",
  "<p>Die Liste Berechnung zeigt die Kennung der aktuellen Berechnung und waehlt unter den Berechnungen der "
  "Datei die, die das Fenster zeigt.</p>",
  "<p>The Calculation list shows the identifier of the present calculation and chooses among the calculations "
  "of the file the one the window shows.</p>"),
 ("Program\\ToolBarView.htm", 101003, "Werkzeugleiste Ansicht", "Tool bar View",
  "<p>Baumuebersicht, Fehlerliste und Life-Hilfe blenden die Leiste der Gruppen, das Meldungsfeld und die "
  "Live-Hilfe ein und aus. Alle Details anzeigen und Wenig Details anzeigen blenden die seltenen Felder ein und "
  "aus, Rahmen zeichnet die Felder mit oder ohne Rahmen; Zum naechsten Fehlerverursacher springt zum Feld der "
  "naechsten Fehlermeldung.</p>",
  "<p>Tree view, Error list and Live help show and hide the bar of groups, the message panel and the live help. "
  "Show all details and Show few details show and hide the rarely used fields, Frame draws the fields with or "
  "without a frame; To the next cause of an error jumps to the field of the next error message.</p>"),
 ("Program\\ToolBarNavigation.htm", 101004, "Werkzeugleiste Navigation", "Tool bar Navigation",
  "<p>Seite zurueck, Seite vor, Gruppe zurueck und Gruppe vor blaettern durch die Seiten und Gruppen des "
  "Fensters. Suchen findet ein Feld nach seinem Namen oder Symbol; die Wahl in der Liste fuehrt zum Feld.</p>",
  "<p>Previous page, Next page, Previous group and Next group leaf through the window's pages and groups. Search "
  "finds a field by its name or symbol; choosing it in the list leads to the field.</p>"),
 ("Program\\ToolBarExtras.htm", 101005, "Werkzeugleiste Extras", "Tool bar Extras",
  "<p>Voreingestellte Einheiten und Signifikante Stellen waehlen oder speichern ein Schema der Berechnung, "
  "Benutzerdefinierte Felder legt eigene Felder an; Programmoptionen oeffnet die Optionen des Programms.</p>",
  "<p>Preset units and Significant digits choose or store a scheme of the calculation, User-defined fields adds "
  "fields of your own; Program options opens the program's options.</p>"),
 ("Program\\ExportWizard.htm", 117000, "Export-Assistent", "Export wizard",
  "<p>Der Assistent fuehrt Schritt fuer Schritt durch einen Export: Zielformat, Vorlage, Berechnungen und, je "
  "nach Vorlage, Parameter, weitere Elemente und weitere Einstellungen. Weiter prueft die Angaben des Schritts und geht zum naechsten, Zurueck zum "
  "vorigen; Fertigstellen im letzten Schritt fuehrt den Export aus, Abbrechen beendet ihn ohne Export.</p>",
  "<p>The wizard leads step by step through an export: target format, template, calculations and, as the "
  "template asks, parameters, further elements and further settings. Next checks the step's entries and goes to the next one, Back to the one before; Finish in the last step runs "
  "the export, Cancel ends it without exporting.</p>"),
 ("Program\\PlantSystem.htm", 118000, "Anlagensystem", "Plant system",
  "<p>Das Fenster zeigt den Druck vor und hinter dem Ventil ueber dem Massendurchfluss, wie Pumpe und Anlage ihn "
  "in den Betriebspunkten vorgeben. Die gruenen und gelben Punkte verschieben Sie mit der linken Maustaste; die "
  "Felder links folgen. Ausblenden nimmt einen Betriebspunkt aus dem Bild, Ventilauswahl waehlt ein Ventil mit "
  "passendem Kvs, Drucken druckt das Bild. Uebernehmen und Ok schreiben die Werte in die Berechnung, Abbrechen "
  "verwirft sie. Verdampft die Fluessigkeit vor dem Ventil, sagt das die rote Zeile unten.</p>",
  "<p>The window shows the pressure ahead of and behind the valve over the mass flow, as pump and plant set it "
  "at the operating points. You move the green and yellow points with the left mouse button; the fields on the "
  "left follow. Hide takes an operating point out of the picture, Valve choice chooses a valve with a fitting "
  "Kvs, Print prints the picture. Apply and Ok write the values into the calculation, Cancel drops them. When the "
  "liquid evaporates ahead of the valve, the red line below says so.</p>"),
]
