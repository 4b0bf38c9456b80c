# The pages and groups of the control-valve window, German and English: (control name, context id, file, German
# title, English title, German body, English body). A group's page lists its fields after the body; a page's page
# lists its groups. Written for this program from its window.

PAGES = [
 ("cxTabSheetMain", 3001, "Pages\\Main.htm", "Seite Erster Betriebspunkt", "Page First operating point",
  "<p>Die Hauptseite einer Berechnung: was berechnet wird, das Medium und seine Stoffwerte, der erste "
  "Betriebspunkt (der groesste Durchfluss) und die Viskositaet. Aus diesen Werten bemisst das Programm das Ventil "
  "nach IEC 60534-2-1.</p>",
  "<p>The main page of a calculation: what is calculated, the medium and its properties, the first operating "
  "point (the largest flow) and the viscosity. From these values the program sizes the valve after "
  "IEC 60534-2-1.</p>"),
 ("cxTabSheetInjectionValve", 3002, "Pages\\Injection.htm", "Seite Einspritzventil", "Page Injection valve",
  "<p>Die Betriebsdaten eines Einspritzventils, das hinter einem Dampfumformventil Wasser zum Kuehlen des Dampfes "
  "einspritzt. Das Programm berechnet die Wassermenge aus der Energiebilanz mit den Wasser- und Dampfwerten der "
  "IAPWS-IF97.</p>",
  "<p>The operating data of an injection valve that sprays water behind a steam-conversion valve to cool the "
  "steam. The program calculates the water flow from the energy balance with the water and steam properties of "
  "IAPWS-IF97.</p>"),
 ("cxTabSheetValve", 3003, "Pages\\Valve.htm", "Seite Auswahl des Stellventils", "Page Choice of the control valve",
  "<p>Das Ventil: aus der Ventildatenbank gewaehlt oder von Hand beschrieben, mit Nennweite, Kvs und den "
  "Ventilfaktoren, und seine Auslastung im ersten Betriebspunkt.</p>",
  "<p>The valve: chosen from the valve database or described by hand, with its size, Kvs and valve factors, and "
  "its utilisation at the first operating point.</p>"),
 ("cxTabSheetPipelines", 3004, "Pages\\Pipes.htm", "Seite Rohrleitung", "Page Pipes",
  "<p>Die Rohrleitung vor und nach dem Ventil und die Reduzierstuecke zwischen Rohr und Ventil. Sie bestimmen "
  "die Stroemungsgeschwindigkeiten und den Rohrgeometriefaktor Fp nach IEC 60534-2-1.</p>",
  "<p>The pipe ahead of and behind the valve and the reducers between pipe and valve. They set the velocities "
  "and the piping geometry factor Fp of IEC 60534-2-1.</p>"),
 ("cxTabSheetNNVDMA89", 3005, "Pages\\NoiseVDMA89.htm", "Seite Schallberechnung nach prIEC 60534-8-4:2003",
  "Page Noise after prIEC 60534-8-4:2003",
  "<p>Der Schalldruckpegel fuer Fluessigkeiten nach prIEC 60534-8-4:2003, der Norm einer neuen Berechnung, oder "
  "nach DIN/IEC 534 Teil 8-4; fuer Gase und Dampf nach VDMA 24422, Ausgabe Januar 1989. Mit dem Oktavspektrum "
  "von 500 Hz bis 8 kHz. Die Norm waehlen Sie in der Gruppe Schalldaten.</p>",
  "<p>The sound pressure level for liquids after prIEC 60534-8-4:2003, the standard of a new calculation, or "
  "after DIN/IEC 534 part 8-4; for gases and steam after VDMA 24422, edition January 1989. With the octave "
  "spectrum from 500 Hz to 8 kHz. You choose the standard in the group Sound data.</p>"),
 ("cxTabSheetNNIEC", 3006, "Pages\\NoiseIEC.htm", "Seite Schall nach IEC 60534-8", "Page Noise after IEC 60534-8",
  "<p>Der Schalldruckpegel nach IEC: fuer Fluessigkeiten nach prIEC 60534-8-4:2003, fuer Gase und Dampf nach "
  "ISA-75.17-1989, die DIN/IEC 534 Teil 8-3 unveraendert uebernommen hat.</p>",
  "<p>The sound pressure level after IEC: for liquids after prIEC 60534-8-4:2003, for gases and steam after "
  "ISA-75.17-1989, which DIN/IEC 534 part 8-3 took over unchanged.</p>"),
 ("cxTabSheetNNVDMA79", 3007, "Pages\\NoiseVDMA79.htm", "Seite Schall nach VDMA 24422 (1979)",
  "Page Noise after VDMA 24422 (1979)",
  "<p>Der Schalldruckpegel nach VDMA 24422, Ausgabe Mai 1979, aus seinen Anteilen: Grundpegel, Machzahl und "
  "Rohrleitung.</p>",
  "<p>The sound pressure level after VDMA 24422, edition May 1979, from its parts: base level, Mach number and "
  "pipe.</p>"),
 ("cxTabSheetResistances", 3008, "Pages\\Resistors.htm", "Seite Widerstandsstrukturen", "Page Resistor structures",
  "<p>Feste Widerstaende hinter dem Ventil (Lochscheiben, Drosselstufen) heben den Druck hinter dem Ventil an und "
  "teilen den Differenzdruck auf; das senkt Kavitation und Schall.</p>",
  "<p>Fixed resistors behind the valve (orifice plates, throttling stages) raise the pressure behind the valve "
  "and share the pressure drop; this lowers cavitation and noise.</p>"),
 ("cxTabSheetMorePoints", 3009, "Pages\\MorePoints.htm", "Seite Weitere Betriebspunkte", "Page Further operating points",
  "<p>Der zweite und dritte Betriebspunkt (mittlerer und kleinster Durchfluss). Das Programm berechnet fuer jeden "
  "Hub und Kv wie im ersten Punkt und prueft damit Kennlinie und Regelbereich.</p>",
  "<p>The second and third operating points (mean and smallest flow). For each the program calculates travel and "
  "Kv as at the first point and checks the characteristic and the control range with them.</p>"),
 ("cxTabSheetOptimization", 3010, "Pages\\Optimization.htm", "Seite Regelungstechnische Optimierung",
  "Page Control optimisation",
  "<p>Die Ventilautoritaet und die Kennlinienempfehlung aus den Betriebspunkten und der Anlagenkennlinie.</p>",
  "<p>The valve authority and the recommended characteristic from the operating points and the plant "
  "curve.</p>"),
 ("cxTabSheetAccessories", 3012, "Pages\\Accessories.htm", "Seite Zubehoer", "Page Accessories",
  "<p>Die Bestelldaten des Herstellers in der vollstaendigen Ansicht: Garnitur, Bauform und Wirkungsweise seiner "
  "Segmentkugelhaehne, die Codes von Ventil, Antrieb und Stellungsregler, drei Notizzeilen und die Eigenschaften "
  "des Stellungsreglers. Sie gehen in den Ausdruck ein, nicht in die Berechnung.</p>",
  "<p>The maker's order data in the complete view: trim type, construction and mode of operation of its segmented "
  "ball valves, the codes of valve, actuator and positioner, three note lines and the positioner's properties. "
  "They go into the printout, not into the calculation.</p>"),
 ("cxTabSheetOverview", 3011, "Pages\\Overview.htm", "Seite Uebersicht", "Page Overview",
  "<p>Die wichtigsten Werte aller Seiten auf einer Seite: Kopf, Medium, Ventil, die drei Betriebspunkte und die "
  "Rohrleitungen. Die Felder sind dieselben wie auf ihren Seiten.</p>",
  "<p>The main values of all pages on one page: head, medium, valve, the three operating points and the pipes. "
  "The fields are the same as on their own pages.</p>"),
]

# (control name, its page's control name, context id, file, German title, English title, German body, English body)
GROUPS = [
 ("AAGBHead", "cxTabSheetMain", 3101, "Groups\\Head.htm", "Berechnungskopf", "Calculation head",
  "<p>Kennung der Berechnung und was sie sucht: Kv-Wert, Durchfluss, Vordruck oder Nachdruck. Die drei anderen "
  "Groessen sind dann Eingaben.</p>",
  "<p>The calculation's identifier and what it looks for: Kv, flow, inlet or outlet pressure. The other three "
  "quantities are then inputs.</p>"),
 ("AAGBMedium", "cxTabSheetMain", 3102, "Groups\\Medium.htm", "Auswahl und Zustand des Mediums",
  "Choice and state of the medium",
  "<p>Das Medium aus der Stoffdatenbank, bei Gemischen seine Zusammensetzung, der erwartete Zustand und der "
  "Zustand, den die Stoffwertberechnung bei p1 und t1 findet.</p>",
  "<p>The medium from the substance database, for mixtures its composition, the expected state and the state the "
  "property calculation finds at p1 and t1.</p>"),
 ("AAGBConstants", "cxTabSheetMain", 3103, "Groups\\Constants.htm", "Stoffkonstanten", "Substance constants",
  "<p>Konstanten des Mediums aus der Stoffdatenbank; fuer ein eigenes Medium geben Sie sie ein.</p>",
  "<p>Constants of the medium from the substance database; for a medium of your own you enter them.</p>"),
 ("AAGBOp1", "cxTabSheetMain", 3104, "Groups\\Op1.htm", "Erster Betriebspunkt", "First operating point",
  "<p>Druecke, Temperatur und Durchfluss des Betriebspunkts mit dem groessten Durchfluss, und der Kv-Wert, den "
  "das Ventil dort braucht.</p>",
  "<p>Pressures, temperature and flow of the operating point with the largest flow, and the Kv the valve needs "
  "there.</p>"),
 ("AAGBFluidOp1", "cxTabSheetMain", 3105, "Groups\\FluidOp1.htm", "Stoffdaten im ersten Betriebspunkt",
  "Properties at the first operating point",
  "<p>Die Stoffwerte bei p1 und t1, berechnet aus der Stoffdatenbank. Jeder Wert kann ueberschrieben werden; das "
  "Programm rechnet dann mit Ihrem Wert.</p>",
  "<p>The properties at p1 and t1, calculated from the substance database. Each value can be overruled; the "
  "program then calculates with your value.</p>"),
 ("AAGBViscosity", "cxTabSheetMain", 3106, "Groups\\Viscosity.htm", "Viskositaet und laminare Stroemung",
  "Viscosity and laminar flow",
  "<p>Die Viskositaet (dynamisch oder kinematisch), die Reynoldszahl des Ventils und der Faktor FR, mit dem "
  "IEC 60534-2-1 den Kv-Wert bei nicht turbulenter Stroemung vergroessert.</p>",
  "<p>The viscosity (dynamic or kinematic), the valve Reynolds number and the factor FR with which "
  "IEC 60534-2-1 raises Kv for flow that is not turbulent.</p>"),
 ("AAGBInjection", "cxTabSheetInjectionValve", 3107, "Groups\\Injection.htm", "Daten des Einspritzventils",
  "Injection valve data",
  "<p>Druck und Temperatur des Einspritzwassers, sein Siedezustand, die berechnete Wassermenge und die empfohlene "
  "Bauart des Kuehlers.</p>",
  "<p>Pressure and temperature of the injection water, its boiling state, the calculated water flow and the "
  "recommended kind of cooler.</p>"),
 ("AAGBValveSelection", "cxTabSheetValve", 3108, "Groups\\ValveSelection.htm", "Ventilauswahl", "Valve choice",
  "<p>Hersteller und Baureihe aus der Ventildatenbank; auf Wunsch nur die Ventile, die zum Betriebspunkt "
  "passen.</p>",
  "<p>Manufacturer and series from the valve database; on request only the valves that suit the operating "
  "point.</p>"),
 ("AAGBValveData", "cxTabSheetValve", 3109, "Groups\\ValveData.htm", "Ventildaten", "Valve data",
  "<p>Bauart, Kennlinie, Nennweite, Kvs und die Ventilfaktoren bei Kv/Kvs = 0,75, dazu die empfohlenen Grenzen "
  "fuer Kvs, Nennweite und Geschwindigkeit.</p>",
  "<p>Style, characteristic, size, Kvs and the valve factors at Kv/Kvs = 0.75, with the recommended limits for "
  "Kvs, size and velocity.</p>"),
 ("AAGBUtilisation", "cxTabSheetValve", 3110, "Groups\\Utilisation.htm", "Auslastungsabhaengige Nebenwerte",
  "Values at the valve's utilisation",
  "<p>Hub und Auslastung im ersten Betriebspunkt und die Ventilfaktoren bei dieser Auslastung, dazu der "
  "Stroemungszustand.</p>",
  "<p>Travel and utilisation at the first operating point, the valve factors at that utilisation and the flow "
  "state.</p>"),
 ("AAGBIsaValve", "cxTabSheetValve", 3111, "Groups\\IsaValve.htm", "Kavitation nach ISA-RP75.23",
  "Cavitation after ISA-RP75.23",
  "<p>Der Kavitationsindex &sigma; = (p1 - pv)/(p1 - p2) des Betriebspunkts nach ISA-RP75.23 und die "
  "Grenzwerte des Herstellers, wenn das Ventil Kavitationsdaten hat. Liegt &sigma; unter dem Grenzwert, "
  "warnt das Programm.</p>",
  "<p>The cavitation index &sigma; = (p1 - pv)/(p1 - p2) of the operating point after ISA-RP75.23 and the "
  "manufacturer's limits when the valve has cavitation data. Below the limit the program warns.</p>"),
 ("AAGBPipeIn", "cxTabSheetPipelines", 3112, "Groups\\PipeIn.htm", "Rohrleitung vor dem Ventil",
  "Pipe ahead of the valve",
  "<p>Die Rohrleitung vor dem Ventil: Nennweite und Nenndruck aus der Rohrklasse, oder Aussendurchmesser und "
  "Wandstaerke, oder der Innendurchmesser; dazu die Geschwindigkeit darin.</p>",
  "<p>The pipe ahead of the valve: size and pressure rating from the pipe class, or outside diameter and wall "
  "thickness, or the inside diameter; with the velocity in it.</p>"),
 ("AAGBPipeOut", "cxTabSheetPipelines", 3113, "Groups\\PipeOut.htm", "Rohrleitung nach dem Ventil",
  "Pipe behind the valve",
  "<p>Die Rohrleitung nach dem Ventil, eingegeben wie die vor dem Ventil; dazu die Geschwindigkeit darin.</p>",
  "<p>The pipe behind the valve, entered as the pipe ahead of it; with the velocity in it.</p>"),
 ("AAGBReducers", "cxTabSheetPipelines", 3114, "Groups\\Reducers.htm", "Einfluss von Reduzierstuecken",
  "Effect of reducers",
  "<p>Ist die Rohrleitung weiter als das Ventil, verringern die Reduzierstuecke die Kapazitaet: das Programm "
  "berechnet ihre Verlustbeiwerte und daraus Fp und FLP nach IEC 60534-2-1.</p>",
  "<p>When the pipe is wider than the valve, the reducers lower the capacity: the program calculates their loss "
  "coefficients and from them Fp and FLP after IEC 60534-2-1.</p>"),
 ("AAGBSoundVDMA89", "cxTabSheetNNVDMA89", 3115, "Groups\\SoundVDMA89.htm", "Schalldaten (VDMA 24422:1989)",
  "Noise data (VDMA 24422:1989)",
  "<p>Das Berechnungsverfahren fuer Fluessigkeiten und fuer Gase, der Schalldruckpegel und eine Korrektur, die Sie "
  "eingeben koennen.</p>",
  "<p>The method for liquids and for gases, the sound pressure level and a correction you can enter.</p>"),
 ("AAGBSoundMoreVDMA89", "cxTabSheetNNVDMA89", 3116, "Groups\\SoundMoreVDMA89.htm",
  "Schallnebenwerte (VDMA 24422:1989)", "Further noise values (VDMA 24422:1989)",
  "<p>Zwischenwerte der Schallberechnung: innerer Schallleistungspegel, Rohrschalldaemmmass, akustischer "
  "Umwandlungsgrad und A-bewerteter Schallleistungspegel.</p>",
  "<p>Intermediate values of the noise calculation: internal sound power level, pipe transmission loss, acoustic "
  "efficiency and A-weighted sound power level.</p>"),
 ("AAGBSpectren", "cxTabSheetNNVDMA89", 3117, "Groups\\OctaveBands.htm", "Spektren", "Spectra",
  "<p>Die Pegel in den Oktavbaendern 500 Hz bis 8 kHz; ihre energetische Summe ist der Gesamtpegel. Der Knopf "
  "zeigt die Spektren als Diagramm.</p>",
  "<p>The levels in the octave bands 500 Hz to 8 kHz; their energetic sum is the total level. The button shows "
  "the spectra as a chart.</p>"),
 ("AAGBSoundIEC", "cxTabSheetNNIEC", 3118, "Groups\\SoundIEC.htm", "Schalldaten (IEC 60534-8)",
  "Noise data (IEC 60534-8)",
  "<p>Das Berechnungsverfahren fuer Fluessigkeiten und fuer Gase und der Schalldruckpegel.</p>",
  "<p>The method for liquids and for gases and the sound pressure level.</p>"),
 ("AAGBSoundMoreIEC", "cxTabSheetNNIEC", 3119, "Groups\\SoundMoreIEC.htm", "Schallnebenwerte (IEC 60534-8)",
  "Further noise values (IEC 60534-8)",
  "<p>Innerer Schallleistungspegel, Machzahl in der Vena contracta, Pegel am Rohr (0 m Abstand) und das "
  "Stroemungsregime (I bis V) fuer Gase.</p>",
  "<p>Internal sound power level, Mach number in the vena contracta, level at the pipe (0 m distance) and the "
  "flow regime (I to V) for gases.</p>"),
 ("AAGBSoundVDMA79", "cxTabSheetNNVDMA79", 3120, "Groups\\SoundVDMA79.htm", "Schalldaten (VDMA 24422:1979)",
  "Noise data (VDMA 24422:1979)",
  "<p>Das Berechnungsverfahren fuer Fluessigkeiten und fuer Gase und der Schalldruckpegel.</p>",
  "<p>The method for liquids and for gases and the sound pressure level.</p>"),
 ("AAGBSoundMoreVDMA79", "cxTabSheetNNVDMA79", 3121, "Groups\\SoundMoreVDMA79.htm",
  "Schallnebenwerte (VDMA 24422:1979)", "Further noise values (VDMA 24422:1979)",
  "<p>Die Anteile des Pegels: der Grundanteil LA1, der Anteil der Machzahl und der der Rohrleitung.</p>",
  "<p>The parts of the level: the base part LA1, the part of the Mach number and that of the pipe.</p>"),
 ("AAGBResistors", "cxTabSheetResistances", 3122, "Groups\\Resistors.htm", "Einfluss von Widerstandsstrukturen",
  "Effect of resistor structures",
  "<p>Ob Widerstaende den Nachdruck anheben, ihre Art und Anzahl, der Bohrungsdurchmesser, der Druck hinter dem "
  "letzten Widerstand und der Gesamtpegel von Ventil und Widerstaenden.</p>",
  "<p>Whether resistors raise the outlet pressure, their kind and number, the bore, the pressure behind the last "
  "resistor and the total level of valve and resistors.</p>"),
 ("AAGBResistorDetails", "cxTabSheetResistances", 3123, "Groups\\ResistorDetails.htm", "Widerstaende Details",
  "Resistor details",
  "<p>Die Tabelle der Stufen: Druck, Temperatur, Dichte und Schall vor und nach jedem Widerstand.</p>",
  "<p>The table of the stages: pressure, temperature, density and noise ahead of and behind each "
  "resistor.</p>"),
 ("AAGBMorePoints", "cxTabSheetMorePoints", 3124, "Groups\\MorePoints.htm", "Weitere Betriebspunkte",
  "Further operating points",
  "<p>Schalten Sie einen Punkt ein und geben Sie p1, t1, p2 und den Massenstrom ein; Uebernehmen kopiert die Werte "
  "des ersten Punkts, Loeschen leert sie.</p>",
  "<p>Switch a point on and enter p1, t1, p2 and the mass flow; Take over copies the values of the first point, "
  "Clear empties them.</p>"),
 ("AAGBInjectionMorePoints", "cxTabSheetMorePoints", 3125, "Groups\\InjectionMorePoints.htm",
  "Einspritzwasser der weiteren Punkte", "Injection water of the further points",
  "<p>Druck, Temperatur und berechnete Menge des Einspritzwassers im zweiten und dritten Punkt.</p>",
  "<p>Pressure, temperature and calculated flow of the injection water at the second and third points.</p>"),
 ("AAGBIsaMorePoints", "cxTabSheetMorePoints", 3126, "Groups\\IsaMorePoints.htm",
  "Kavitation der weiteren Punkte", "Cavitation at the further points",
  "<p>Der Kavitationsindex &sigma; nach ISA-RP75.23 im zweiten und dritten Punkt.</p>",
  "<p>The cavitation index &sigma; after ISA-RP75.23 at the second and third points.</p>"),
 ("AAGBUtilisationMorePoints", "cxTabSheetMorePoints", 3127, "Groups\\UtilisationMorePoints.htm",
  "Auslastung der weiteren Punkte", "Utilisation at the further points",
  "<p>Hub und Kv-Wert im zweiten und dritten Punkt, berechnet wie im ersten.</p>",
  "<p>Travel and Kv at the second and third points, calculated as at the first.</p>"),
 ("AAGBOptimization", "cxTabSheetOptimization", 3128, "Groups\\Optimization.htm", "Regelungstechnische Optimierung",
  "Control optimisation",
  "<p>Ob die Betriebspunkte eine Anlagenkennlinie bilden, die empfohlene Grundkennlinie, die Ventilautoritaet und "
  "die Durchfluesse bei 0 % und 100 % Hub.</p>",
  "<p>Whether the operating points form a plant curve, the recommended inherent characteristic, the valve "
  "authority and the flows at 0 % and 100 % travel.</p>"),
 ("AAGBAccessories", "cxTabSheetAccessories", 3134, "Groups\\Accessories.htm", "Zubehoer", "Accessories",
  "<p>Die Codes und Notizen sind Texte; die Eigenschaften des Stellungsreglers (Hersteller, Antrieb, Bauart, "
  "Explosionsschutz, Anschluss, Eingangssignal, Rueckmeldung ...) waehlen Sie aus festen Listen.</p>",
  "<p>The codes and notes are texts; the positioner's properties (manufacturer, actuator, type, explosion "
  "protection, connection, input signal, feedback ...) you choose from fixed lists.</p>"),
 ("AAGBHeadOverview", "cxTabSheetOverview", 3129, "Groups\\HeadOverview.htm", "Uebersicht: Kopf", "Overview: head",
  "<p>Kennung und Berechnungsart wie im Berechnungskopf.</p>",
  "<p>Identifier and kind of calculation as in the calculation head.</p>"),
 ("AAGBMediumOverview", "cxTabSheetOverview", 3130, "Groups\\MediumOverview.htm", "Uebersicht: Medium",
  "Overview: medium", "<p>Medium und Zustand wie auf der ersten Seite.</p>",
  "<p>Medium and state as on the first page.</p>"),
 ("AAGBValveOverview", "cxTabSheetOverview", 3131, "Groups\\ValveOverview.htm", "Uebersicht: Ventil",
  "Overview: valve", "<p>Hersteller, Baureihe, Bauart, Nennweite, Kvs und Ventilfaktoren.</p>",
  "<p>Manufacturer, series, style, size, Kvs and valve factors.</p>"),
 ("AAGBOperatingOverview", "cxTabSheetOverview", 3132, "Groups\\OperatingOverview.htm", "Uebersicht: Betriebsdaten",
  "Overview: operating data",
  "<p>Die drei Betriebspunkte nebeneinander: Durchfluss, Druecke, Temperatur, Kv, Hub und Schalldruckpegel.</p>",
  "<p>The three operating points side by side: flow, pressures, temperature, Kv, travel and sound pressure "
  "level.</p>"),
 ("AAGBPipesOverview", "cxTabSheetOverview", 3133, "Groups\\PipesOverview.htm", "Uebersicht: Rohrleitungen",
  "Overview: pipes", "<p>Nennweiten und Geschwindigkeiten vor und nach dem Ventil.</p>",
  "<p>Sizes and velocities ahead of and behind the valve.</p>"),
]
