# The helps of the valve-data tools, each a project of its own under the file name its window asks for:
# (project, [(relative file, context id or 0, German title, English title, German body, English body)]). The
# first page is the default topic, which the contents show.

TOOL_HELPS = [
 ("Stellventildatenbank", [
  ("ValveData\\Editor.htm", 10001, "Ventildaten", "Valve data",
   "<p>Im Fenster Ventildaten bearbeiten Sie die Daten eines Stellventils: Nennweiten und Nenndruecke, "
   "Kvs-Werte, die Ventilfaktoren FL, xT und Fd, die Schalldaten, die Einsatzgrenzen und bis zu dreizehn "
   "Kennlinien des Ventils. Eine Kennlinie passen Sie im Fenster Kurvenregression an ihre Messpunkte an; die "
   "Diagramme zeigen eine oder alle Kennlinien.</p>"
   "<p>Ok uebernimmt das Ventil in die Berechnung, aus der Sie das Fenster geoeffnet haben; Abbrechen verwirft "
   "die Aenderungen. Die Ventildatenbank selbst bleibt dabei unveraendert.</p>",
   "<p>In the Valve data window you edit the data of one control valve: nominal sizes and pressure ratings, Kvs "
   "values, the valve factors FL, xT and Fd, the sound data, the application limits and up to thirteen "
   "characteristic curves of the valve. You fit a curve to its measured points in the Curve regression window; "
   "the charts show one or all curves.</p>"
   "<p>Ok takes the valve into the calculation from which you opened the window; Cancel drops the changes. The "
   "valve database itself stays unchanged.</p>"),
 ]),
 ("Regression", [
  ("Regression\\Regression.htm", 119000, "Kurvenregression", "Curve regression",
   "<p>Die Kurvenregression passt eine Kennlinie des Ventils an ihre Messpunkte an. Waehlen Sie den "
   "Funktionstyp (Polynom, Spline, Exponential-, Logarithmus- oder Potenzfunktion) mit den Knoepfen ueber dem "
   "Diagramm; das Programm berechnet die Koeffizienten und zeigt die Kurve mit den Punkten.</p>"
   "<p>Im Diagramm fuegen Sie Punkte hinzu, verschieben oder loeschen sie; die Liste darunter zeigt sie als "
   "Zahlen. Ok gibt die angepasste Kurve an die Ventildaten zurueck.</p>",
   "<p>The curve regression fits a characteristic curve of the valve to its measured points. Choose the type of "
   "function (polynomial, spline, exponential, logarithmic or power function) with the buttons above the chart; "
   "the program calculates the coefficients and shows the curve with the points.</p>"
   "<p>In the chart you add points, move them or delete them; the list below shows them as numbers. Ok returns "
   "the fitted curve to the valve data.</p>"),
 ]),
]
