# The help pages of the validation messages, German and English: one family text per group of messages,
# shared by the pages of its members. Written for this program from what its checks test (the conditions
# named in data/DEVAVUMessages.csv) and from the public standards the engines follow.

FAMILIES = {
 "missing": (
  "Fehlende Eingabe",
  "Missing input",
  "<p>Ein Wert, den die Berechnung braucht, ist leer. Das Feld ist ein Eingabefeld oder das Ziel einer Verbindung, "
  "und ohne seinen Wert kann der Betriebspunkt nicht berechnet werden: er zaehlt nicht zu den gueltigen Punkten.</p>"
  "<p>Geben Sie den Wert ein oder waehlen Sie einen Eintrag aus der Liste. Ein Doppelklick auf die Meldung setzt den "
  "Cursor in das Feld. Bei Messwerten einer Kurvenanpassung sind mindestens zwei Punkte noetig.</p>",
  "<p>A value the calculation needs is empty. The field is an input or the target of a connection, and without "
  "its value the operating point cannot be calculated: it does not count among the valid points.</p>"
  "<p>Enter the value or pick an entry from the list. A double click on the message puts the cursor into the "
  "field. A curve fit of measured values needs at least two points.</p>"),
 "approx": (
  "Naeherungswerte und typische Werte",
  "Approximated and typical values",
  "<p>Der Wert stammt nicht vom Benutzer, sondern aus einer Naeherung (etwa einem Ersatzwert der Werkstoff- oder "
  "Stoffdatenbank), oder er weicht in den ersten drei Stellen vom typischen Wert der Datenbank ab. Die Berechnung "
  "laeuft weiter; die Meldung ist ein Hinweis.</p>"
  "<p>Pruefen Sie, ob der Wert fuer Ihren Fall passt, und geben Sie bei Bedarf den genauen Wert ein.</p>",
  "<p>The value does not come from the user but from an approximation (for example a stand-in value of the "
  "material or fluid database), or it differs from the database's typical value in its first three digits. The "
  "calculation goes on; the message is a hint.</p>"
  "<p>Check whether the value suits your case and enter the exact value where needed.</p>"),
 "bounds": (
  "Werte ausserhalb des Bereichs",
  "Values out of range",
  "<p>Ein eingegebener Text ergab keinen zulaessigen Wert, oder ein Ergebnis liegt ausserhalb des ueblichen "
  "Bereichs. Die Meldung nennt die Grenzen. Ein abgelehnter Eintrag laesst den bisherigen Wert stehen; ein "
  "Ergebnis ausserhalb des ueblichen Bereichs bleibt stehen, ist aber zu pruefen.</p>"
  "<p>Geben Sie einen Wert innerhalb der Grenzen ein oder pruefen Sie die Eingaben, aus denen das Ergebnis "
  "folgt. Bei einer Geschwindigkeitsgrenze des Ventils gilt hoechstens die Grenze des Programms fuer den "
  "Stroemungszustand.</p>",
  "<p>A typed text gave no accepted value, or a result lies outside its usual range. The message names the "
  "bounds. A refused entry leaves the previous value in place; a result outside the usual range stands but "
  "should be checked.</p>"
  "<p>Enter a value within the bounds or check the inputs the result follows from. For a velocity limit of the "
  "valve, at most the program's limit for the flow state applies.</p>"),
 "pipe": (
  "Rohrleitung, Werkstoff und Druckstufe",
  "Pipe, material and pressure rating",
  "<p>Die Abmessungen der Rohrleitung, ihre Druckstufe oder ihr Werkstoff passen nicht zum Betriebszustand: die "
  "Wanddicke laesst keinen Innendurchmesser, die Nennweite der Armatur ist mehr als 7 Prozent groesser als der "
  "Innendurchmesser der Leitung, die Druckstufe PN liegt unter dem Vordruck, oder die Temperatur liegt ausserhalb "
  "des Einsatzbereichs des Werkstoffs.</p>"
  "<p>Pruefen Sie Aussendurchmesser, Wanddicke, Nennweite und Druckstufe der Leitung sowie den Werkstoff.</p>",
  "<p>The pipe's dimensions, its pressure rating or its material do not fit the operating state: the wall "
  "thickness leaves no inside diameter, the valve size is more than 7 per cent above the pipe's inside diameter, "
  "the rating PN lies below the inlet pressure, or the temperature lies outside the material's range of use.</p>"
  "<p>Check outside diameter, wall thickness, nominal size and rating of the pipe, and the material.</p>"),
 "phase": (
  "Phase des Mediums",
  "Phase of the medium",
  "<p>Die Phase, die aus Druck und Temperatur folgt, passt nicht zur gewaehlten Phase: eine Fluessigkeit liegt "
  "ueber der Siede- oder der kritischen Temperatur, ein Gas oder Dampf unter der Siedetemperatur, der Stoff ist "
  "fest oder zweiphasig, oder die Phase ist nicht bestimmbar. Bei eingeschalteter Phasenpruefung ist das ein "
  "Fehler, der den Betriebspunkt ungueltig macht; sonst eine Warnung. Ueberhitzter Dampf nahe der "
  "Sattdampftemperatur (weniger als 10 K) kann im Ventil kondensieren; hinter dem Ventil kann ein Stoff am "
  "Schmelzpunkt erstarren.</p>"
  "<p>Pruefen Sie Vordruck, Temperatur und die gewaehlte Phase des Mediums. Die Stoffwerte kommen aus der "
  "Stoffdatenbank oder einer externen Stoffbibliothek.</p>",
  "<p>The phase that follows from pressure and temperature does not match the phase chosen: a liquid lies above "
  "its boiling or critical temperature, a gas or vapour below its boiling temperature, the fluid is solid or "
  "two-phase, or the phase cannot be found. With the phase check on this is an error that makes the operating "
  "point invalid; otherwise a warning. Superheated steam close to saturation (less than 10 K) can condense in "
  "the valve; behind the valve a fluid at its melting point can freeze.</p>"
  "<p>Check inlet pressure, temperature and the phase chosen for the medium. The properties come from the fluid "
  "database or an external fluid library.</p>"),
 "gas": (
  "Gaszusammensetzung, Feuchte und Hydrate",
  "Gas composition, moisture and hydrates",
  "<p>Der Zustand des Gases liegt am Rand dessen, was die Stoffwertberechnung abdeckt: feuchtes Gas unter "
  "0 &deg;C, eine Feuchte, die bei diesem Druck nicht moeglich ist, Erdgas oder feuchtes Gas unter 3 &deg;C "
  "(Hydratbildung), trockenes Gas unter 3 &deg;C hinter dem Ventil (Vereisung), oder eine Zusammensetzung "
  "ausserhalb des Gueltigkeitsbereichs der Zustandsgleichung GERG-2004 (eine Komponente ueber 10 Prozent). "
  "GERG-2004 ist fuer die Zweiphasenberechnung nicht vorgesehen.</p>"
  "<p>Pruefen Sie Temperatur, Feuchte und Zusammensetzung oder waehlen Sie eine andere Stoffwertberechnung.</p>",
  "<p>The state of the gas is at the edge of what the property calculation covers: moist gas below 0 &deg;C, a "
  "humidity that cannot exist at this pressure, natural gas or moist gas below 3 &deg;C (hydrates can form), dry "
  "gas below 3 &deg;C behind the valve (icing), or a composition outside the range of the GERG-2004 equation of "
  "state (one component above 10 per cent). GERG-2004 is not meant for the two-phase calculation.</p>"
  "<p>Check temperature, humidity and composition, or choose another property calculation.</p>"),
 "data": (
  "Daten aus Datenbanken und Bibliotheken",
  "Data from databases and libraries",
  "<p>Ein Wert oder eine Kennlinie kommt nicht wie erwartet aus der Datenbank: ein getippter Eintrag steht nicht "
  "in der Liste, eine externe Stoffbibliothek fehlt oder ist abgeschaltet, das Ventil ist nicht in der "
  "Ventildatenbank, seine Kennlinien fuer FL, Kc und xFz widersprechen sich, es hat fuer einen Beiwert keine "
  "Kennlinie oder fuer eine Schallnorm keine Schalldaten. Hinweise sagen, woher ein verwendeter Wert stammt "
  "(Datenbank, Tabellenwert oder Eingabe von Hand).</p>"
  "<p>Waehlen Sie einen Eintrag aus der Liste, pruefen Sie die Ventildaten oder geben Sie den fehlenden Wert von "
  "Hand ein.</p>",
  "<p>A value or a curve does not come from the database as expected: a typed entry is not in the list, an "
  "external fluid library is missing or switched off, the valve is not in the valve database, its curves of FL, "
  "Kc and xFz contradict each other, it has no curve for a factor or no sound data for a noise standard. Hints "
  "say where a value used comes from (database, tabulated value or entered by hand).</p>"
  "<p>Pick an entry from the list, check the valve data or enter the missing value by hand.</p>"),
 "sizing": (
  "Bemessung: Kv-Wert, Druecke und Nennweite",
  "Sizing: Kv, pressures and nominal size",
  "<p>Aus den Eingaben laesst sich kein Ergebnis bilden: der Vordruck ist nicht groesser als der Nachdruck, mit "
  "dem Kv-Wert und dem Vordruck ist der Durchfluss nicht erreichbar, der Kv-Wert ist fuer die Nennweite zu gross "
  "(Kv ab 0,25 DN&sup2;), die Nennweite ist mehr als 1,2-mal der Sitz, oder der Kv-Wert mal dem "
  "Rohrgeometriefaktor Fp erreicht den Grenzwert der Rohrleitung. Ist Kv groesser als Kvs, reicht das gewaehlte "
  "Ventil nicht aus. Die Bemessung folgt IEC 60534-2-1.</p>"
  "<p>Pruefen Sie Durchfluss, Vor- und Nachdruck, waehlen Sie eine groessere Nennweite oder einen groesseren "
  "Kvs-Wert.</p>",
  "<p>No result can be formed from the inputs: the inlet pressure is not above the outlet pressure, the flow "
  "cannot be reached with this Kv and inlet pressure, the Kv is too large for the nominal size (Kv from "
  "0.25 DN&sup2;), the seat is more than 1.2 times the nominal size, or Kv times the piping geometry factor Fp "
  "reaches the limit of the pipe. When Kv is above Kvs the valve chosen is too small. The sizing follows "
  "IEC 60534-2-1.</p>"
  "<p>Check flow, inlet and outlet pressure; choose a larger nominal size or a larger Kvs.</p>"),
 "regime": (
  "Stroemungsform und Reynolds-Faktor",
  "Flow regime and Reynolds factor",
  "<p>Die Rohrreduzierungen mindern den Durchfluss (Rohrgeometriefaktor Fp unter 0,99), oder die Stroemung ist "
  "nicht voll turbulent. Im Uebergangsbereich und bei laminarer Stroemung korrigiert der Reynolds-Faktor FR nach "
  "IEC 60534-2-1 den Kv-Wert; ohne Viskositaet ist diese Korrektur nicht moeglich. Bei sehr zaehen Medien ist "
  "Pfropfenbildung moeglich.</p>"
  "<p>Geben Sie die Viskositaet ein und pruefen Sie Nennweiten von Ventil und Leitung.</p>",
  "<p>The reducers lower the flow (piping geometry factor Fp below 0.99), or the flow is not fully turbulent. In "
  "the transition range and for laminar flow the Reynolds factor FR of IEC 60534-2-1 corrects the Kv; without the "
  "viscosity this correction is not possible. Very viscous media can form plugs.</p>"
  "<p>Enter the viscosity and check the sizes of valve and pipe.</p>"),
 "choked": (
  "Kritische Stroemung (Choked Flow)",
  "Choked flow",
  "<p>Der Durchfluss steigt nicht mehr mit dem Differenzdruck. Fuer Gase und Dampf liegt die Grenze nach "
  "IEC 60534-2-1 beim Differenzdruckverhaeltnis x = F&gamma; xT mit F&gamma; = &kappa;/1,4, hoechstens beim "
  "halben Vordruck; fuer Fluessigkeiten beim Differenzdruck &Delta;pc = FL&sup2; (p1 - FF pv). Ein Hinweis "
  "meldet die unterkritische Stroemung oder einen Nachdruck genau an der Grenze.</p>"
  "<p>Oberhalb der Grenze rechnet das Programm mit dem begrenzten Differenzdruck. Ein hoeherer Nachdruck oder "
  "ein Ventil mit groesserem xT oder FL vermeidet die Grenze.</p>",
  "<p>The flow no longer rises with the pressure drop. For gases and steam the limit of IEC 60534-2-1 is the "
  "pressure drop ratio x = F&gamma; xT with F&gamma; = &kappa;/1.4, at most half the inlet pressure; for liquids "
  "the pressure drop &Delta;pc = FL&sup2; (p1 - FF pv). A hint reports subcritical flow or an outlet pressure "
  "right at the limit.</p>"
  "<p>Beyond the limit the program calculates with the limited pressure drop. A higher outlet pressure or a valve "
  "with a larger xT or FL avoids the limit.</p>"),
 "cavitation": (
  "Kavitation und Flashing",
  "Cavitation and flashing",
  "<p>In der Fluessigkeit bilden sich Dampfblasen. Das Programm unterscheidet nach dem Differenzdruck "
  "&Delta;p = p1 - p2: beginnende (partielle) Kavitation ab xFz (p1 - pv) nach VDMA 24422 und IEC 60534-8-4, "
  "starke Kavitation ab Kc (p1 - pv), maximale Kavitation ab &Delta;pc = FL&sup2; (p1 - FF pv), "
  "Beschaedigung bei starker Kavitation ueber 20, 10 oder 5 bar je nach Ventilart, und Flashing, wenn der "
  "Nachdruck unter dem Dampfdruck liegt und die Fluessigkeit teilweise verdampft. Mit Kavitationsdaten nach "
  "ISA-RP75.23 vergleicht es die Kavitationszahl &sigma; = (p1 - pv)/(p1 - p2) mit dem empfohlenen Wert "
  "&sigma;mr und dem Wert fuer Beschaedigung. Ohne Druck deutlich ueber dem Dampfdruck ist kein Schallpegel "
  "berechenbar.</p>"
  "<p>Vermeiden laesst sich Kavitation durch einen hoeheren Nachdruck, einen Differenzdruck, der auf mehrere "
  "Stufen oder Widerstaende verteilt ist, oder ein Ventil mit groesserem xFz und FL.</p>",
  "<p>Vapour bubbles form in the liquid. The program tells the states apart by the pressure drop "
  "&Delta;p = p1 - p2: incipient (partial) cavitation from xFz (p1 - pv) after VDMA 24422 and IEC 60534-8-4, "
  "strong cavitation from Kc (p1 - pv), maximum cavitation from &Delta;pc = FL&sup2; (p1 - FF pv), damage with "
  "strong cavitation above 20, 10 or 5 bar by valve type, and flashing when the outlet pressure lies below the "
  "vapour pressure and part of the liquid evaporates. With cavitation data after ISA-RP75.23 it compares the "
  "cavitation index &sigma; = (p1 - pv)/(p1 - p2) with the recommended value &sigma;mr and the damage value. "
  "Without a pressure well above the vapour pressure no sound level can be calculated.</p>"
  "<p>Cavitation is avoided by a higher outlet pressure, a pressure drop shared among several stages or "
  "resistors, or a valve with larger xFz and FL.</p>"),
 "injection": (
  "Wassereinspritzung",
  "Water injection",
  "<p>Die Kuehlung durch eingespritztes Wasser ist so nicht moeglich: das Einspritzwasser ist nicht fluessig, "
  "sein Druck liegt unter 0,85 p1 oder nicht genug ueber dem Nachdruck, seine Temperatur liegt ueber der des "
  "Dampfs, die Solltemperatur liegt ueber der Eintrittstemperatur oder der Dampf ist hinter dem Kuehler nicht "
  "mehr ueberhitzt. Eine negative Einspritzmenge zeigt dasselbe.</p>"
  "<p>Pruefen Sie Druck und Temperatur des Einspritzwassers und die Solltemperatur hinter dem Kuehler.</p>",
  "<p>Cooling by injected water is not possible this way: the injection water is not liquid, its pressure lies "
  "below 0.85 p1 or not enough above the outlet pressure, its temperature is above that of the steam, the set "
  "temperature is above the inlet temperature, or the steam is no longer superheated behind the cooler. A "
  "negative injection flow shows the same.</p>"
  "<p>Check pressure and temperature of the injection water and the set temperature behind the cooler.</p>"),
 "characteristic": (
  "Hub, Kennlinie und Betriebspunkte",
  "Travel, characteristic and operating points",
  "<p>Aus den Betriebspunkten soll eine gemeinsame Kennlinie folgen. Das gelingt nicht, wenn ein Punkt den Hub 0 "
  "ergibt, ein als bekannt markierter Punkt ungueltig ist, Beiwerte oder Stoffwerte von Hand eingegeben sind, "
  "der Durchfluss von Punkt zu Punkt nicht abnimmt, der Differenzdruck abnimmt, Kvs mehr als hundertmal Kv ist, "
  "oder Punkt 1 ueber 90 Prozent des groessten Durchflusses liegt. Ein Hinweis nennt die empfohlene Kennlinie.</p>"
  "<p>Ordnen Sie die Punkte nach fallendem Durchfluss, lassen Sie berechnete Werte berechnen und pruefen Sie den "
  "Kvs-Wert.</p>",
  "<p>A common characteristic is to follow from the operating points. This fails when a point gives travel 0, a "
  "point marked known is invalid, factors or properties were entered by hand, the flow does not fall from point "
  "to point, the pressure drop falls, Kvs is more than a hundred times Kv, or point 1 lies above 90 per cent of "
  "the largest flow. A hint names the recommended characteristic.</p>"
  "<p>Order the points by falling flow, let calculated values be calculated and check the Kvs.</p>"),
 "velocity": (
  "Stroemungsgeschwindigkeit",
  "Flow velocity",
  "<p>Die Geschwindigkeit am Ventilaustritt oder in der Leitung liegt ueber der zulaessigen Geschwindigkeit "
  "(aus den Ventildaten oder der Grenze des Programms fuer den Stroemungszustand), ueber 0,7 oder 0,5 der Grenze "
  "fuer Beschaedigung, oder bei Gasen ueber Mach 0,7 oder 0,3. Hohe Geschwindigkeit erhoeht Verschleiss und "
  "Schall.</p>"
  "<p>Waehlen Sie eine groessere Nennweite von Ventil oder Leitung.</p>",
  "<p>The velocity at the valve outlet or in the pipe lies above the permitted velocity (from the valve data or "
  "the program's limit for the flow state), above 0.7 or 0.5 of the damage limit, or for gases above Mach 0.7 or "
  "0.3. High velocity raises wear and noise.</p>"
  "<p>Choose a larger nominal size of valve or pipe.</p>"),
 "valvelimits": (
  "Einsatzgrenzen des Ventils",
  "Limits of the valve",
  "<p>Temperatur oder Differenzdruck liegen ueber den Grenzen, die die Ventildatenbank fuer das gewaehlte Ventil "
  "nennt.</p><p>Waehlen Sie ein anderes Ventil oder pruefen Sie den Betriebszustand.</p>",
  "<p>Temperature or pressure drop lie above the limits the valve database gives for the valve chosen.</p>"
  "<p>Choose another valve or check the operating state.</p>"),
 "result": (
  "Ergebnis nicht berechenbar",
  "Result not calculated",
  "<p>Ein Ergebnis, das gebraucht und angezeigt wird, hat keinen Wert: aus den Eingaben des Betriebspunkts "
  "liess es sich nicht berechnen. Meist folgt es einer anderen Meldung (fehlende Eingabe, falsche Phase, "
  "Vordruck nicht ueber dem Nachdruck), die die Ursache nennt.</p>"
  "<p>Beheben Sie zuerst die anderen Meldungen des Betriebspunkts und pruefen Sie dann die Eingaben, aus denen das "
  "Ergebnis folgt.</p>",
  "<p>A result that is needed and shown has no value: it could not be calculated from the inputs of the "
  "operating point. Mostly it follows another message (missing input, wrong phase, inlet pressure not above the "
  "outlet pressure) that names the cause.</p>"
  "<p>First clear the other messages of the operating point, then check the inputs the result follows from.</p>"),
 "regression": (
  "Kurvenanpassung",
  "Curve fit",
  "<p>Eine logarithmische, Potenz- oder Exponentialanpassung braucht positive Messwerte, und jede Anpassung "
  "mindestens zwei Punkte.</p><p>Pruefen Sie die Messwerte oder waehlen Sie eine andere Art der Anpassung.</p>",
  "<p>A logarithmic, power or exponential fit needs positive measured values, and every fit at least two "
  "points.</p><p>Check the measured values or choose another kind of fit.</p>"),
}

# Message number -> family.
def family_of(no):
    table = {
        "missing": [101, 2201], "approx": [102, 104, 107], "bounds": [119, 120, 968],
        "pipe": [108, 121, 934, 1702], "phase": [110, 111, 112, 114, 116, 117, 124, 125, 126, 127, 130, 132, 965, 978],
        "gas": [113, 115, 122, 123, 131, 979], "data": [118, 128, 129, 915, 960, 961, 962, 963, 969, 970, 972, 983],
        "result": [103], "sizing": [901, 902, 903, 904, 905, 907, 908, 909, 935, 977],
        "regime": [910, 911, 913, 914, 966], "choked": [916, 931, 976],
        "cavitation": [917, 918, 919, 920, 921, 922, 964, 971, 973, 974, 975],
        "injection": [923, 924, 940, 941, 942, 943, 946, 947],
        "characteristic": [925, 926, 927, 928, 936, 937, 938, 939, 944, 945, 980],
        "velocity": [912, 929, 930, 981, 982, 1808], "valvelimits": [996, 997, 998, 999], "regression": [2202],
    }
    for fam, nos in table.items():
        if no in nos:
            return fam
    raise KeyError(no)

# TypeNo -> what the kind means for the operating point.
KINDS = {
    0: ("Berechnungsfehler: das Ergebnis kann so nicht bestehen, der Betriebspunkt ist ungueltig.",
        "Calculation error: the result cannot exist this way; the operating point is invalid."),
    1: ("Wert ausserhalb der Grenzen: der Betriebspunkt ist ungueltig, bis der Wert passt.",
        "Value out of bounds: the operating point is invalid until the value fits."),
    2: ("Schwere Warnung: das Ergebnis steht, das Ventil ist so aber nicht geeignet.",
        "Serious warning: the result stands, but the valve is not suitable this way."),
    3: ("Fehlende Eingabe: der Betriebspunkt ist ungueltig, bis der Wert eingegeben ist.",
        "Missing input: the operating point is invalid until the value is entered."),
    4: ("Warnung: das Ergebnis steht, eine Grenze ist ueberschritten oder eine Annahme fraglich.",
        "Warning: the result stands; a limit is passed or an assumption is doubtful."),
    5: ("Hinweis: zur Information, das Ergebnis steht.",
        "Hint: for information; the result stands."),
    6: ("Korrektur: das Programm hat einen Wert angepasst.",
        "Correction: the program has adjusted a value."),
}
