# Field pages of the control-valve window, German and English: (group, the controls that lead to the page, context
# id, file, German title, English title, German body, English body). The controls are named as the window names
# them (a further control of an item on another page carries "_1", "_2", ...). An id in 1003-1099 is a field whose
# help differs for gases; its gas page has the id + 300, no controls and follows it here. Written for this
# program from what its engines compute.


def C(item, *more):
    """The field's edit container and the item's further containers, numbered as the window numbers them."""
    return ["CalcNumContainer" + item] + ["CalcNumContainer%s_%s" % (item, n) for n in more]


FIELDS = [
 ("AAGBOp1", C("P1", 1), 2001, "Fields\\P1.htm", "Eintrittsdruck p1", "Inlet pressure p1",
  "<p>Der absolute Druck des Mediums vor dem Ventil im ersten Betriebspunkt. Einheiten: bar(a), kPa, MPa, psia "
  "und weitere Druckeinheiten der Liste (F3). Ein Eingabewert; ist der Nachdruck gegeben und p1 gesucht, "
  "berechnet das Programm ihn aus Durchfluss und Kv-Wert. p1 bestimmt mit p2 den Differenzdruck, mit dem "
  "Dampfdruck pv die Kavitationsgrenzen und bei Gasen das Differenzdruckverhaeltnis x = (p1 - p2)/p1 nach "
  "IEC 60534-2-1.</p>",
  "<p>The absolute pressure of the medium ahead of the valve at the first operating point. Units: bar(a), kPa, "
  "MPa, psia and the further pressure units of the list (F3). An input; when the outlet pressure is given and p1 "
  "is sought, the program calculates it from flow and Kv. With p2, p1 sets the pressure drop, with the vapour "
  "pressure pv the cavitation limits, and for gases the pressure drop ratio x = (p1 - p2)/p1 of "
  "IEC 60534-2-1.</p>"),
 ("AAGBOp1", C("p2", 1), 2002, "Fields\\p2.htm", "Austrittsdruck p2", "Outlet pressure p2",
  "<p>Der absolute Druck hinter dem Ventil im ersten Betriebspunkt, in den Druckeinheiten der Liste. Eingabe "
  "oder, wenn Kv-Wert und Durchfluss gegeben sind, Ergebnis. Er muss unter p1 liegen; liegt er unter dem "
  "Dampfdruck, meldet das Programm Flashing.</p>",
  "<p>The absolute pressure behind the valve at the first operating point, in the pressure units of the list. "
  "An input or, when Kv and flow are given, a result. It must lie below p1; below the vapour pressure the "
  "program reports flashing.</p>"),
 ("AAGBOp1", C("T1", 1), 2003, "Fields\\T1.htm", "Betriebstemperatur t1", "Operating temperature t1",
  "<p>Die Temperatur des Mediums vor dem Ventil, in &deg;C, K oder &deg;F. Eine Eingabe; aus ihr und p1 "
  "berechnet die Stoffwertberechnung Dichte, Viskositaet, Dampfdruck und die Phase.</p>",
  "<p>The temperature of the medium ahead of the valve, in &deg;C, K or &deg;F. An input; from it and p1 the "
  "property calculation gets density, viscosity, vapour pressure and the phase.</p>"),
 ("AAGBOp1", ["CalcNumContainerQv", "CalcNumContainerQv1"], 2004, "Fields\\Qv.htm", "Volumenstrom qv", "Volumetric flow rate qv",
  "<p>Der Volumenstrom im ersten Betriebspunkt, in m&sup3;/h, l/min und weiteren Einheiten der Liste; bei Gasen "
  "auch im Normzustand. Eingabe anstelle des Massenstroms, oder Ergebnis, wenn der Kv-Wert gegeben ist. "
  "qv = qm / &rho;1.</p>",
  "<p>The volumetric flow at the first operating point, in m&sup3;/h, l/min and further units of the list; for "
  "gases also at standard conditions. An input in place of the mass flow, or a result when Kv is given. "
  "qv = qm / &rho;1.</p>"),
 ("AAGBOp1", C("kv", 1), 1004, "Fields\\kv.htm", "Durchflusskoeffizient Kv", "Flow coefficient Kv",
  "<p>Der Durchflusskoeffizient des Ventils im ersten Betriebspunkt in m&sup3;/h: der Wasserstrom bei 1 bar "
  "Differenzdruck. Das Programm berechnet ihn nach IEC 60534-2-1; fuer Fluessigkeiten "
  "Kv = qv &radic;((&rho;1/&rho;0)/&Delta;p), bei kritischer Stroemung mit &Delta;pc = FL&sup2; (p1 - FF pv), "
  "bei nicht turbulenter Stroemung mit dem Reynolds-Faktor FR und mit dem Rohrgeometriefaktor Fp.</p>",
  "<p>The valve's flow coefficient at the first operating point in m&sup3;/h: the water flow at 1 bar pressure "
  "drop. The program calculates it after IEC 60534-2-1; for liquids Kv = qv &radic;((&rho;1/&rho;0)/&Delta;p), "
  "for choked flow with &Delta;pc = FL&sup2; (p1 - FF pv), for flow that is not turbulent with the Reynolds "
  "factor FR, and with the piping geometry factor Fp.</p>"),
 ("AAGBOp1", [], 1304, "Fields\\kv_Gas.htm", "Durchflusskoeffizient Kv (Gase)", "Flow coefficient Kv (gases)",
  "<p>Der Durchflusskoeffizient des Ventils fuer Gase und Dampf in m&sup3;/h, nach IEC 60534-2-1 aus dem "
  "Massenstrom mit dem Expansionsfaktor Y = 1 - x/(3 F&gamma; xT), F&gamma; = &kappa;/1,4; das "
  "Differenzdruckverhaeltnis x ist auf F&gamma; xT begrenzt (kritische Stroemung).</p>",
  "<p>The valve's flow coefficient for gases and steam in m&sup3;/h, after IEC 60534-2-1 from the mass flow with "
  "the expansion factor Y = 1 - x/(3 F&gamma; xT), F&gamma; = &kappa;/1.4; the pressure drop ratio x is limited "
  "to F&gamma; xT (choked flow).</p>"),
 ("AAGBOp1", C("t2"), 2005, "Fields\\t2.htm", "Austrittstemperatur t2", "Outlet temperature t2",
  "<p>Die Temperatur des Mediums hinter dem Ventil, in &deg;C, K oder &deg;F. Fuer Wasser und Dampf berechnet "
  "das Programm sie aus dem Zustand vor dem Ventil und p2; fuer Gase der Stoffdatenbank bleibt sie leer. Mit t2 "
  "und p2 erhaelt das Programm die Dichte hinter dem Ventil fuer die Austrittsgeschwindigkeit.</p>",
  "<p>The temperature of the medium behind the valve, in &deg;C, K or &deg;F. For water and steam the program "
  "calculates it from the state ahead of the valve and p2; for gases of the substance database it stays empty. "
  "With t2 and p2 the program gets the density behind the valve for the outlet velocity.</p>"),
 ("AAGBOp1", ["CalcNumContainerQm", "CalcNumContainerQm1"], 2006, "Fields\\Qm.htm", "Massenstrom qm",
  "Mass flow rate qm",
  "<p>Der Massenstrom im ersten Betriebspunkt, in kg/h, t/h, kg/s, lb/h und weiteren Einheiten der Liste. Eingabe, "
  "wenn die Eingabe auf qm steht, sonst aus qv oder qn berechnet: qm = qv &rho;1. Ist Durchfluss gesucht, "
  "berechnet das Programm qm aus Kv, p1 und p2 nach IEC 60534-2-1.</p>",
  "<p>The mass flow at the first operating point, in kg/h, t/h, kg/s, lb/h and further units of the list. An "
  "input when the input is set to qm, otherwise calculated from qv or qn: qm = qv &rho;1. When the flow is "
  "sought, the program calculates qm from Kv, p1 and p2 after IEC 60534-2-1.</p>"),
 ("AAGBOp1", ["CalcNumContainerQn", "CalcNumContainerQn1"], 2007, "Fields\\Qn.htm", "Normvolumenstrom qn",
  "Standard volumetric flow rate qn",
  "<p>Der Volumenstrom eines Gases im Normzustand (0 &deg;C, 1,01325 bar), in m&sup3;/h und den weiteren "
  "Einheiten der Liste. Eingabe anstelle von qm oder qv, sonst berechnet: qn = qm / &rho;n mit der Normdichte "
  "&rho;n aus der molaren Masse M.</p>",
  "<p>The volumetric flow of a gas at standard conditions (0 &deg;C, 1.01325 bar), in m&sup3;/h and the further "
  "units of the list. An input in place of qm or qv, otherwise calculated: qn = qm / &rho;n with the standard "
  "density &rho;n from the molar mass M.</p>"),
 ("AAGBOp1", ["MultiSwitchGroupBoxQmOrQv", "CalcRadioButtonQmOrQv", "CalcRadioButtonQmOrQv1",
              "MultiSwitchGroupBoxQmOrQv_1", "CalcRadioButtonQmOrQv2", "CalcRadioButtonQmOrQv3"], 2008,
  "Fields\\QmOrQv.htm", "Eingabe des Durchflusses", "Input of the flow",
  "<p>Waehlt, welcher Durchfluss eingegeben wird: Massenstrom qm, Betriebsvolumenstrom qv oder Normvolumenstrom qn. "
  "Die beiden anderen berechnet das Programm aus der Dichte.</p>",
  "<p>Chooses which flow is entered: mass flow qm, operating volumetric flow qv or standard volumetric flow qn. "
  "The program calculates the other two from the density.</p>"),
 ("AAGBOp1", C("dp"), 2009, "Fields\\dp.htm", "Differenzdruck &Delta;p", "Pressure drop &Delta;p",
  "<p>Der Differenzdruck ueber dem Ventil, &Delta;p = p1 - p2, in bar und den weiteren Druckdifferenzeinheiten. "
  "Ein Ergebnis aus p1 und p2.</p>",
  "<p>The pressure drop across the valve, &Delta;p = p1 - p2, in bar and the further pressure difference units. "
  "A result of p1 and p2.</p>"),
 ("AAGBHead", C("WhatToCalculate", 1), 2010, "Fields\\WhatToCalculate.htm", "Berechnung", "Calculation",
  "<p>Waehlt die gesuchte Groesse: den Kv-Wert, den Durchfluss, den Vordruck p1 oder den Nachdruck p2. Das "
  "Programm loest die Gleichungen von IEC 60534-2-1 nach dieser Groesse auf; die anderen sind Eingaben.</p>",
  "<p>Chooses the quantity sought: Kv, the flow, the inlet pressure p1 or the outlet pressure p2. The program "
  "solves the equations of IEC 60534-2-1 for it; the others are inputs.</p>"),
 ("AAGBMedium", C("Fluidname", 1), 2011, "Fields\\Fluidname.htm", "Medium", "Medium",
  "<p>Das Medium aus der Stoffdatenbank (F3 oder der Knopf oeffnet die Auswahl). Aus ihm, p1 und t1 berechnet das "
  "Programm die Stoffwerte. Wasser und Dampf nach IAPWS-IF97 (Zaehigkeit nach IAPS 1985) geben der Eintrag "
  "Wasser/Wasserdampf der Liste und das Medium mit eigener Berechnungsmethode Wasser.</p>",
  "<p>The medium from the substance database (F3 or the button opens the choice). From it, p1 and t1 the program "
  "calculates the properties. Water and steam after IAPWS-IF97 (viscosity after IAPS 1985) come with the list's entry "
  "Water/Steam and with the medium of its own method Water.</p>"),
 ("AAGBMedium", C("Concentration"), 2012, "Fields\\Concentration.htm", "Gaszusammensetzung", "Gas composition",
  "<p>Die Zusammensetzung eines Gemisches in Anteilen seiner Komponenten. Aus ihr berechnet das Programm molare "
  "Masse, kritische Daten und die Stoffwerte des Gemisches.</p>",
  "<p>The composition of a mixture as fractions of its components. From it the program calculates the molar mass, "
  "the critical data and the properties of the mixture.</p>"),
 ("AAGBMedium", C("Phase", 1), 2013, "Fields\\Phase.htm", "Zustand", "State",
  "<p>Der Zustand, in dem Sie das Medium erwarten: fluessig, dampffoermig oder gasfoermig. Er waehlt "
  "die Gleichungen der Bemessung (Fluessigkeit oder kompressibles Medium).</p>",
  "<p>The state in which you expect the medium: liquid, vapour or gas. It chooses the sizing equations "
  "(liquid or compressible medium).</p>"),
 ("AAGBMedium", C("CalculatedPhase"), 2014, "Fields\\CalculatedPhase.htm", "Berechneter Zustand",
  "Calculated state",
  "<p>Der Zustand, den die Stoffwertberechnung bei p1 und t1 findet. Weicht er vom gewaehlten ab, meldet das "
  "Programm es. Nach ihm richtet sich auch die Hilfe: fuer Gase und Dampf zeigen manche Felder eine eigene "
  "Seite.</p>",
  "<p>The state the property calculation finds at p1 and t1. When it differs from the chosen one the program "
  "says so. The help follows it too: for gases and steam some fields show a page of their own.</p>"),
 ("AAGBConstants", C("M"), 2015, "Fields\\M.htm", "Molare Masse M", "Molar mass M",
  "<p>Die molare Masse des Mediums in kg/kmol, aus der Stoffdatenbank oder eingegeben. Mit ihr erhaelt das "
  "Programm die Gasdichte &rho; = p M/(Z R T) und die Normdichte.</p>",
  "<p>The molar mass of the medium in kg/kmol, from the substance database or entered. With it the program gets "
  "the gas density &rho; = p M/(Z R T) and the standard density.</p>"),
 ("AAGBConstants", C("Pc"), 2016, "Fields\\Pc.htm", "Kritischer Druck pc", "Critical pressure pc",
  "<p>Der thermodynamisch kritische Druck des Mediums in den Druckeinheiten der Liste. IEC 60534-2-1 braucht ihn "
  "fuer den Faktor des kritischen Drucks FF = 0,96 - 0,28 &radic;(pv/pc).</p>",
  "<p>The thermodynamic critical pressure of the medium in the pressure units of the list. IEC 60534-2-1 needs it "
  "for the critical pressure ratio factor FF = 0.96 - 0.28 &radic;(pv/pc).</p>"),
 ("AAGBConstants", C("Tc"), 2017, "Fields\\Tc.htm", "Kritische Temperatur tc", "Critical temperature tc",
  "<p>Die kritische Temperatur des Mediums in &deg;C, K oder &deg;F, aus der Stoffdatenbank oder eingegeben. "
  "Ueber ihr gibt es keine Fluessigkeit; die Stoffwertberechnung braucht sie fuer den Zustand.</p>",
  "<p>The critical temperature of the medium in &deg;C, K or &deg;F, from the substance database or entered. Above "
  "it there is no liquid; the property calculation needs it for the state.</p>"),
 ("AAGBConstants", C("Cf"), 2018, "Fields\\Cf.htm", "Schallgeschwindigkeit cf", "Speed of sound cf",
  "<p>Die Schallgeschwindigkeit im Medium in m/s. Die Schallberechnungen brauchen sie fuer Machzahlen und "
  "Frequenzen; das Programm berechnet sie, Sie koennen sie ueberschreiben.</p>",
  "<p>The speed of sound in the medium in m/s. The noise calculations need it for Mach numbers and frequencies; "
  "the program calculates it and you may overrule it.</p>"),
 ("AAGBFluidOp1", C("Rho1"), 2019, "Fields\\Rho1.htm", "Betriebsdichte &rho;1", "Density &rho;1",
  "<p>Die Dichte des Mediums bei p1 und t1 in kg/m&sup3;, kg/l, lb/ft&sup3; und weiteren Einheiten. Von der "
  "Stoffwertberechnung berechnet; ein eingegebener Wert ueberschreibt ihn. Sie geht in den Kv-Wert ein und "
  "verbindet Massen- und Volumenstrom.</p>",
  "<p>The density of the medium at p1 and t1 in kg/m&sup3;, kg/l, lb/ft&sup3; and further units. Calculated by the "
  "property calculation; a value you enter overrules it. It enters Kv and links mass and volumetric flow.</p>"),
 ("AAGBFluidOp1", C("Pv1"), 2020, "Fields\\Pv1.htm", "Dampfdruck pv", "Vapour pressure pv",
  "<p>Der Siededruck des Mediums bei t1 in den Druckeinheiten der Liste, berechnet oder eingegeben. Bei "
  "Fluessigkeiten bestimmt er mit FL den kritischen Differenzdruck &Delta;pc = FL&sup2; (p1 - FF pv) nach "
  "IEC 60534-2-1 und die Kavitation; liegt p2 darunter, verdampft das Medium (Flashing).</p>",
  "<p>The vapour pressure of the medium at t1 in the pressure units of the list, calculated or entered. For "
  "liquids it sets with FL the choked pressure drop &Delta;pc = FL&sup2; (p1 - FF pv) of IEC 60534-2-1 and the "
  "cavitation; when p2 lies below it, the medium flashes.</p>"),
 ("AAGBFluidOp1", C("Kappa1"), 2021, "Fields\\Kappa1.htm", "Isentropenexponent &kappa;",
  "Isentropic exponent &kappa;",
  "<p>Der Isentropenexponent des Gases bei p1 und t1, ohne Einheit, berechnet oder eingegeben. IEC 60534-2-1 "
  "nutzt das Verhaeltnis F&gamma; = &kappa;/1,4 im Expansionsfaktor und in der Grenze der kritischen "
  "Stroemung.</p>",
  "<p>The isentropic exponent of the gas at p1 and t1, without unit, calculated or entered. IEC 60534-2-1 uses the "
  "ratio F&gamma; = &kappa;/1.4 in the expansion factor and in the limit of choked flow.</p>"),
 ("AAGBFluidOp1", C("Z1"), 2022, "Fields\\Z1.htm", "Realgasfaktor Z", "Compressibility factor Z",
  "<p>Der Realgasfaktor Z = p M/(&rho; R T) bei p1 und t1, ohne Einheit; 1 fuer ein ideales Gas. Berechnet oder "
  "eingegeben.</p>",
  "<p>The compressibility factor Z = p M/(&rho; R T) at p1 and t1, without unit; 1 for an ideal gas. Calculated "
  "or entered.</p>"),
 ("AAGBViscosity", ["MultiSwitchGroupBoxViscosityType", "CalcRadioButtonViscosityType",
                    "CalcRadioButtonViscosityType1"], 2023, "Fields\\ViscosityType.htm", "Art der Viskositaet",
  "Kind of viscosity",
  "<p>Waehlt, ob Sie die dynamische Viskositaet &eta; oder die kinematische Viskositaet &nu; eingeben; die "
  "andere folgt aus &nu; = &eta;/&rho;.</p>",
  "<p>Chooses whether you enter the dynamic viscosity &eta; or the kinematic viscosity &nu;; the other follows "
  "from &nu; = &eta;/&rho;.</p>"),
 ("AAGBViscosity", C("Eta1", 1), 2024, "Fields\\Eta1.htm", "Dynamische Viskositaet &eta;", "Dynamic viscosity &eta;",
  "<p>Die dynamische Viskositaet bei p1 und t1 in Pa s, mPa s, cP und weiteren Einheiten; berechnet oder "
  "eingegeben. Sie bestimmt die Reynoldszahl des Ventils.</p>",
  "<p>The dynamic viscosity at p1 and t1 in Pa s, mPa s, cP and further units; calculated or entered. It sets the "
  "valve Reynolds number.</p>"),
 ("AAGBViscosity", C("Ny1", 1), 2025, "Fields\\Ny1.htm", "Kinematische Viskositaet &nu;",
  "Kinematic viscosity &nu;",
  "<p>Die kinematische Viskositaet &nu; = &eta;/&rho; bei p1 und t1 in m&sup2;/s, mm&sup2;/s (cSt) und weiteren "
  "Einheiten; berechnet oder eingegeben.</p>",
  "<p>The kinematic viscosity &nu; = &eta;/&rho; at p1 and t1 in m&sup2;/s, mm&sup2;/s (cSt) and further units; "
  "calculated or entered.</p>"),
 ("AAGBViscosity", C("Re"), 2026, "Fields\\Re.htm", "Reynoldszahl Rev", "Valve Reynolds number Rev",
  "<p>Die Reynoldszahl des Ventils nach IEC 60534-2-1, ohne Einheit, berechnet aus Durchfluss, &nu;, Fd, FL und "
  "dem Kv-Wert. Ab etwa 10000 ist die Stroemung turbulent, darunter vergroessert FR den Kv-Wert.</p>",
  "<p>The valve Reynolds number after IEC 60534-2-1, without unit, calculated from flow, &nu;, Fd, FL and Kv. "
  "From about 10000 the flow is turbulent; below it FR raises Kv.</p>"),
 ("AAGBViscosity", C("fr"), 2027, "Fields\\fr.htm", "Reynolds-Faktor FR", "Reynolds number factor FR",
  "<p>Der Faktor FR nach IEC 60534-2-1 (Ausgabe nach der Wahl der Berechnungsnorm: 1989, 1994 oder "
  "DIN EN 60534-2-1:2000), ohne Einheit, 1 bei turbulenter Stroemung. Der Kv-Wert wird durch FR geteilt.</p>",
  "<p>The factor FR of IEC 60534-2-1 (the edition chosen as sizing standard: 1989, 1994 or "
  "DIN EN 60534-2-1:2000), without unit, 1 for turbulent flow. Kv is divided by FR.</p>"),
 ("AAGBValveData", C("ValveType", 1), 2028, "Fields\\ValveType.htm", "Ventilbauart", "Valve style",
  "<p>Die Bauart des Ventils (Hubventil, Drehkegel, Klappe, Kugelhahn ...), aus der Datenbank oder gewaehlt. Fuer "
  "ein Ventil, das nicht aus der Datenbank kommt, gibt sie mit dem Drosselkoerper die typischen Werte von FL, xT "
  "und Fd vor.</p>",
  "<p>The style of the valve (globe, rotary plug, butterfly, ball ...), from the database or chosen. For a valve "
  "that does not come from the database it gives, with the trim, the typical values of FL, xT and Fd.</p>"),
 ("AAGBValveData", C("CharacteristicType"), 2029, "Fields\\CharacteristicType.htm", "Grundkennlinie",
  "Inherent characteristic",
  "<p>Die Grundkennlinie Kv/Kvs ueber dem Hub nach IEC 60534-2-4: gleichprozentig, linear, modifiziert, Auf/Zu "
  "oder Messwerte des Herstellers. Aus ihr berechnet das Programm den Hub.</p>",
  "<p>The inherent characteristic Kv/Kvs over travel after IEC 60534-2-4: equal percentage, linear, modified, "
  "on/off or the manufacturer's measured values. From it the program calculates the travel.</p>"),
 ("AAGBValveData", C("ListDN", 1) + C("DNV", 1), 2030, "Fields\\DNV.htm", "Ventilnennweite DN", "Valve size DN",
  "<p>Die Nennweite des Ventils, aus der Liste der Nennweiten oder als Wert in mm oder in. Sie bestimmt mit dem "
  "Rohr den Rohrgeometriefaktor Fp und die Geschwindigkeit im Ventil.</p>",
  "<p>The nominal size of the valve, from the list of sizes or as a value in mm or in. With the pipe it sets the "
  "piping geometry factor Fp and the velocity in the valve.</p>"),
 ("AAGBValveData", C("kvs", 1), 2031, "Fields\\kvs.htm", "Nenndurchflusskoeffizient Kvs",
  "Rated flow coefficient Kvs",
  "<p>Der Kv-Wert des Ventils bei Nennhub in m&sup3;/h (oder Cv in US gpm), aus der Datenbank oder eingegeben. "
  "Kv/Kvs ist die Auslastung, aus der die Kennlinie den Hub gibt.</p>",
  "<p>The valve's Kv at rated travel in m&sup3;/h (or Cv in US gpm), from the database or entered. Kv/Kvs is the "
  "utilisation from which the characteristic gives the travel.</p>"),
 ("AAGBValveData", ["CalcNumContainerkvsSuggMin", "CalcNumContainerKvsSuggMax"], 2032, "Fields\\kvsSugg.htm",
  "Empfohlener Kvs-Bereich", "Recommended Kvs range",
  "<p>Kvs,min und Kvs,max: der Bereich der Nenn-Kv-Werte fuer den Kv-Wert des ersten Punkts, auf zwei Stellen "
  "gerundet: das 1,1fache bis 2fache bei gleichprozentiger, bis 1,3fache bei linearer, bis 1,6fache bei anderer "
  "Kennlinie, das 1,05- bis 1,1fache bei Auf/Zu. Ergebnisse, in m&sup3;/h.</p>",
  "<p>Kvs,min and Kvs,max: the range of rated Kv for the first point's Kv, rounded to two digits: 1.1 to 2 times "
  "it for an equal-percentage, to 1.3 times for a linear, to 1.6 times for another characteristic, 1.05 to 1.1 "
  "times for on/off. Results, in m&sup3;/h.</p>"),
 ("AAGBValveData", C("MinDN"), 2033, "Fields\\MinDN.htm", "Empfohlene Mindestnennweite", "Recommended least size",
  "<p>Die kleinste Nennweite, bei der die Geschwindigkeiten am Ein- und Austritt unter den zulaessigen bleiben und "
  "die der Kvs braucht. Ein Ergebnis, in mm oder in.</p>",
  "<p>The smallest size at which the velocities at inlet and outlet stay below the admissible ones and which the "
  "Kvs needs. A result, in mm or in.</p>"),
 ("AAGBValveData", C("fl2_75", 1), 2034, "Fields\\fl2_75.htm", "Ventilfaktor FL&sup2;",
  "Liquid pressure recovery factor FL&sup2;",
  "<p>Das Quadrat des Druckrueckgewinnungsfaktors FL des Ventils bei Kv/Kvs = 0,75, ohne Einheit, aus der "
  "Datenbank oder eingegeben. Er setzt nach IEC 60534-2-1 die Grenze der kritischen Stroemung von "
  "Fluessigkeiten.</p>",
  "<p>The square of the valve's liquid pressure recovery factor FL at Kv/Kvs = 0.75, without unit, from the "
  "database or entered. After IEC 60534-2-1 it sets the limit of choked liquid flow.</p>"),
 ("AAGBValveData", C("xt_75", 1), 2035, "Fields\\xt_75.htm", "Ventilfaktor xT",
  "Pressure differential ratio factor xT",
  "<p>Der Differenzdruckverhaeltnisfaktor xT bei Kv/Kvs = 0,75, ohne Einheit: das Verhaeltnis x, bei dem ein Gas "
  "mit &kappa; = 1,4 kritisch stroemt (IEC 60534-2-1).</p>",
  "<p>The pressure differential ratio factor xT at Kv/Kvs = 0.75, without unit: the ratio x at which a gas with "
  "&kappa; = 1.4 chokes (IEC 60534-2-1).</p>"),
 ("AAGBValveData", C("fd_75", 1), 2036, "Fields\\fd_75.htm", "Ventilformfaktor Fd", "Valve style modifier Fd",
  "<p>Der Ventilformfaktor Fd bei voller Oeffnung, ohne Einheit. IEC 60534-2-1 braucht ihn fuer die Reynoldszahl "
  "des Ventils, IEC 60534-8 fuer den Strahldurchmesser.</p>",
  "<p>The valve style modifier Fd at full opening, without unit. IEC 60534-2-1 needs it for the valve Reynolds "
  "number, IEC 60534-8 for the jet diameter.</p>"),
 ("AAGBValveData", C("MaxU1") + C("MaxU2"), 2037, "Fields\\MaxU.htm", "Zulaessige Geschwindigkeit",
  "Admissible velocity",
  "<p>Die hoechste zulaessige Geschwindigkeit am Ein- (u1,max) und Austritt (u2,max) in m/s. Das Programm setzt "
  "sie nach dem Stroemungszustand; Sie koennen sie ueberschreiben. Ueber ihr warnt es.</p>",
  "<p>The highest admissible velocity at inlet (u1,max) and outlet (u2,max) in m/s. The program sets it by the "
  "flow state; you may overrule it. Above it the program warns.</p>"),
 ("AAGBUtilisation", C("h", 1), 2038, "Fields\\h.htm", "Hub h/h100", "Travel h/h100",
  "<p>Der Hub (bei Drehventilen der Drehwinkel) im ersten Betriebspunkt in % des Nennhubs, berechnet aus Kv/Kvs "
  "ueber die Grundkennlinie.</p>",
  "<p>The travel (the angle for rotary valves) at the first operating point in % of rated travel, calculated from "
  "Kv/Kvs through the inherent characteristic.</p>"),
 ("AAGBUtilisation", C("kvkvs"), 2039, "Fields\\kvkvs.htm", "Ventilauslastung Kv/Kvs", "Utilisation Kv/Kvs",
  "<p>Das Verhaeltnis des benoetigten Kv-Werts zum Kvs in %. Ein Ergebnis.</p>",
  "<p>The ratio of the Kv needed to Kvs in %. A result.</p>"),
 ("AAGBUtilisation", C("fl2"), 2040, "Fields\\fl2.htm", "FL&sup2; im Betriebspunkt", "FL&sup2; at the operating point",
  "<p>FL&sup2; bei der Auslastung des ersten Betriebspunkts, aus der Kurve des Ventils; Sie koennen ihn "
  "ueberschreiben. Mit ihm rechnet die Bemessung.</p>",
  "<p>FL&sup2; at the utilisation of the first operating point, from the valve's curve; you may overrule it. The "
  "sizing calculates with it.</p>"),
 ("AAGBUtilisation", C("xt"), 2041, "Fields\\xt.htm", "xT im Betriebspunkt", "xT at the operating point",
  "<p>xT bei der Auslastung des ersten Betriebspunkts, aus der Kurve des Ventils; ueberschreibbar.</p>",
  "<p>xT at the utilisation of the first operating point, from the valve's curve; it can be overruled.</p>"),
 ("AAGBUtilisation", C("fd"), 2042, "Fields\\fd.htm", "Fd im Betriebspunkt", "Fd at the operating point",
  "<p>Fd bei der Auslastung des ersten Betriebspunkts, aus der Kurve des Ventils; ueberschreibbar.</p>",
  "<p>Fd at the utilisation of the first operating point, from the valve's curve; it can be overruled.</p>"),
 ("AAGBUtilisation", C("fp"), 2043, "Fields\\fp.htm", "Rohrgeometriefaktor Fp", "Piping geometry factor Fp",
  "<p>Der Faktor Fp nach IEC 60534-2-1, ohne Einheit: 1 ohne Reduzierstuecke, sonst kleiner, berechnet aus den "
  "Verlustbeiwerten der Reduzierstuecke und Kv/d&sup2;.</p>",
  "<p>The factor Fp of IEC 60534-2-1, without unit: 1 without reducers, otherwise smaller, calculated from the "
  "loss coefficients of the reducers and Kv/d&sup2;.</p>"),
 ("AAGBUtilisation", C("FlowState"), 1005, "Fields\\FlowState.htm", "Stroemungszustand", "Flow state",
  "<p>Der Zustand der Fluessigkeitsstroemung im Ventil: unterkritisch, partielle, starke oder maximale Kavitation, "
  "Flashing (p2 unter pv), oder Kavitation ueber der Empfehlung des Herstellers. Ein Ergebnis aus &Delta;p, "
  "FL&sup2;, xFz und pv.</p>",
  "<p>The state of the liquid flow in the valve: subcritical, partial, strong or full cavitation, flashing (p2 "
  "below pv), or cavitation beyond the manufacturer's recommendation. A result of &Delta;p, FL&sup2;, xFz and "
  "pv.</p>"),
 ("AAGBUtilisation", [], 1305, "Fields\\FlowState_Gas.htm", "Stroemungszustand (Gase)", "Flow state (gases)",
  "<p>Bei Gasen und Dampf: unterkritisch, solange x = &Delta;p/p1 unter F&gamma; xT bleibt, sonst kritische "
  "Stroemung (choked flow): der Durchfluss steigt bei weiter sinkendem p2 nicht mehr.</p>",
  "<p>For gases and steam: subcritical while x = &Delta;p/p1 stays below F&gamma; xT, otherwise choked flow: the "
  "flow no longer rises as p2 falls further.</p>"),
 ("AAGBIsaValve", C("Sigma"), 2044, "Fields\\Sigma.htm", "Kavitationsindex &sigma;", "Cavitation index &sigma;",
  "<p>Der Kavitationsindex &sigma; = (p1 - pv)/(p1 - p2) des Betriebspunkts nach ISA-RP75.23, ohne Einheit. "
  "Je kleiner, desto staerker die Kavitation.</p>",
  "<p>The cavitation index &sigma; = (p1 - pv)/(p1 - p2) of the operating point after ISA-RP75.23, without unit. "
  "The smaller it is, the stronger the cavitation.</p>"),
 ("AAGBIsaValve", C("SigmaV") + C("SigmaMr"), 2045, "Fields\\SigmaLimits.htm", "Grenzwerte &sigma;v und &sigma;mr",
  "Limits &sigma;v and &sigma;mr",
  "<p>Die Grenzwerte des Kavitationsindex nach den Kavitationsdaten des Herstellers (ISA-RP75.23), umgerechnet auf "
  "Ventilgroesse und Druck. Liegt &sigma; darunter, meldet das Programm Kavitation ueber der Empfehlung.</p>",
  "<p>The limits of the cavitation index after the manufacturer's cavitation data (ISA-RP75.23), scaled to valve "
  "size and pressure. When &sigma; lies below them the program reports cavitation beyond the "
  "recommendation.</p>"),
 ("AAGBPipeIn", ["MultiSwitchGroupBoxEnterDi1", "CalcRadioButtonEnterDi1", "CalcRadioButtonEnterDi11",
                 "CalcRadioButtonEnterDi12", "MultiSwitchGroupBoxEnterDi", "CalcRadioButtonEnterDi",
                 "CalcRadioButtonEnterDi2", "CalcRadioButtonEnterDi3"], 2046, "Fields\\EnterDi.htm",
  "Eingabe der Rohrleitung", "Input of the pipe",
  "<p>Waehlt, wie Sie ein Rohr beschreiben: Nennweite und Nenndruck (die Masse kommen aus der Rohrklasse), "
  "Aussendurchmesser und Wandstaerke, oder der Innendurchmesser.</p>",
  "<p>Chooses how you describe a pipe: size and pressure rating (the dimensions come from the pipe class), outside "
  "diameter and wall thickness, or the inside diameter.</p>"),
 ("AAGBPipeIn", C("DN1", 1, 2) + C("PN1", 1) + C("DN", 1, 2) + C("PN", 1), 2047, "Fields\\DN.htm",
  "Nennweite und Nenndruck des Rohrs", "Pipe size and pressure rating",
  "<p>Nennweite DN und Nenndruckstufe PN der Rohrleitung vor (DN1, PN1) oder nach (DN2, PN2) dem Ventil, aus der "
  "Rohrklasse; aus ihnen folgen Aussendurchmesser, Wandstaerke und Innendurchmesser.</p>",
  "<p>Nominal size DN and pressure rating PN of the pipe ahead of (DN1, PN1) or behind (DN2, PN2) the valve, from "
  "the pipe class; the outside diameter, wall thickness and inside diameter follow from them.</p>"),
 ("AAGBPipeIn", C("DaP1", 1) + C("tp1") + C("DaP", 1) + C("tP"), 2048, "Fields\\DaP.htm",
  "Aussendurchmesser und Wandstaerke", "Outside diameter and wall thickness",
  "<p>Aussendurchmesser Da und Wandstaerke s des Rohrs in mm oder in, aus der Rohrklasse oder eingegeben. "
  "Di = Da - 2 s. Die Wandstaerke geht in die Schalldaemmung des Rohrs ein.</p>",
  "<p>Outside diameter Da and wall thickness s of the pipe in mm or in, from the pipe class or entered. "
  "Di = Da - 2 s. The wall thickness enters the pipe's transmission loss.</p>"),
 ("AAGBPipeIn", C("DiP1", 1) + C("DiP", 1), 2049, "Fields\\DiP.htm", "Innendurchmesser Di",
  "Inside diameter Di",
  "<p>Der Innendurchmesser des Rohrs vor (Di1) oder nach (Di2) dem Ventil in mm oder in; eingegeben oder aus Da "
  "und s. Er bestimmt die Geschwindigkeit und mit der Ventilnennweite Fp.</p>",
  "<p>The inside diameter of the pipe ahead of (Di1) or behind (Di2) the valve in mm or in; entered or from Da and "
  "s. It sets the velocity and, with the valve size, Fp.</p>"),
 ("AAGBPipeIn", C("u", 1) + C("u2", 1), 1006, "Fields\\u.htm", "Stroemungsgeschwindigkeit u", "Flow velocity u",
  "<p>Die mittlere Geschwindigkeit im Rohr vor (u1) und nach (u2) dem Ventil in m/s und weiteren Einheiten: "
  "u = qv/(&pi; Di&sup2;/4). Ein Ergebnis. Fuer Fluessigkeiten gelten Grenzen nach dem Stroemungszustand; "
  "Kavitation und Flashing verlangen kleinere Geschwindigkeiten.</p>",
  "<p>The mean velocity in the pipe ahead of (u1) and behind (u2) the valve in m/s and further units: "
  "u = qv/(&pi; Di&sup2;/4). A result. For liquids the limits follow the flow state; cavitation and flashing "
  "call for lower velocities.</p>"),
 ("AAGBPipeIn", [], 1306, "Fields\\u_Gas.htm", "Stroemungsgeschwindigkeit u (Gase)", "Flow velocity u (gases)",
  "<p>Bei Gasen und Dampf mit der Dichte am Ort: u2 mit &rho;2 bei p2 und t2, daher meist viel groesser als u1. "
  "Die Grenze ist eine Machzahl; nahe der Schallgeschwindigkeit steigt der Schall stark.</p>",
  "<p>For gases and steam with the local density: u2 with &rho;2 at p2 and t2, hence mostly much larger than u1. "
  "The limit is a Mach number; close to the speed of sound the noise rises steeply.</p>"),
 ("AAGBReducers", C("KvRed"), 2050, "Fields\\KvRed.htm", "Kv der Reduzierstuecke", "Kv of the reducers",
  "<p>Der Kv-Wert, den Ventil und Reduzierstuecke zusammen haben, in m&sup3;/h: Kv Fp nach IEC 60534-2-1. Ein "
  "Ergebnis.</p>",
  "<p>The Kv of valve and reducers together, in m&sup3;/h: Kv Fp after IEC 60534-2-1. A result.</p>"),
 ("AAGBReducers", C("flp2"), 2051, "Fields\\flp2.htm", "FLP&sup2; mit Reduzierstuecken",
  "FLP&sup2; with reducers",
  "<p>Das Quadrat des kombinierten Faktors FLP von Ventil und Reduzierstuecken nach IEC 60534-2-1, ohne Einheit; "
  "er ersetzt FL bei kritischer Stroemung mit Reduzierstuecken.</p>",
  "<p>The square of the combined factor FLP of valve and reducers after IEC 60534-2-1, without unit; it replaces "
  "FL for choked flow with reducers.</p>"),
 ("AAGBSoundVDMA89", C("NoiseNormLiquid", 1, 2), 2052, "Fields\\NoiseNormLiquid.htm",
  "Schallnorm fuer Fluessigkeiten", "Noise standard for liquids",
  "<p>Das Verfahren fuer den Schall von Fluessigkeiten: VDMA 24422:05.79, DIN/IEC 534 Teil 8-4 (das Verfahren "
  "von VDMA 24422:01.89) oder prIEC 60534-8-4:2003.</p>",
  "<p>The method for the noise of liquids: VDMA 24422:05.79, DIN/IEC 534 part 8-4 (the method of "
  "VDMA 24422:01.89) or prIEC 60534-8-4:2003.</p>"),
 ("AAGBSoundVDMA89", C("NoiseNormGas", 1, 2), 2053, "Fields\\NoiseNormGas.htm", "Schallnorm fuer Gase",
  "Noise standard for gases",
  "<p>Das Verfahren fuer den Schall von Gasen und Dampf: VDMA 24422:05.79, VDMA 24422:01.89, DIN/IEC 534 Teil 8-3 "
  "oder ISA-75.17-1989 (die beiden letzten rechnen gleich).</p>",
  "<p>The method for the noise of gases and steam: VDMA 24422:05.79, VDMA 24422:01.89, DIN/IEC 534 part 8-3 or "
  "ISA-75.17-1989 (the last two calculate alike).</p>"),
 ("AAGBSoundVDMA89", C("LpAa"), 1010, "Fields\\LpAaVDMA89.htm", "Schalldruckpegel LpAa (VDMA 24422:1989)",
  "Sound pressure level LpAa (VDMA 24422:1989)",
  "<p>Der A-bewertete Schalldruckpegel 1 m hinter dem Ventil und 1 m vom Rohr in dB(A). Fuer Fluessigkeiten nach "
  "DIN/IEC 534 Teil 8-4: aus der Stroemungsleistung mit einem Umwandlungsgrad, der vom Verhaeltnis x zum "
  "Kavitationsbeginn xFz abhaengt, ueber das Oktavspektrum und die Schalldaemmung des Rohrs. Ein Ergebnis.</p>",
  "<p>The A-weighted sound pressure level 1 m behind the valve and 1 m from the pipe in dB(A). For liquids after "
  "DIN/IEC 534 part 8-4: from the stream power with an acoustic efficiency that depends on the ratio x against "
  "incipient cavitation xFz, through the octave spectrum and the pipe's transmission loss. A result.</p>"),
 ("AAGBSoundVDMA89", [], 1310, "Fields\\LpAaVDMA89_Gas.htm", "Schalldruckpegel LpAa (VDMA 24422:1989, Gase)",
  "Sound pressure level LpAa (VDMA 24422:1989, gases)",
  "<p>Fuer Gase und Dampf nach VDMA 24422, Ausgabe Januar 1989: die Stroemungsleistung wird mit dem akustischen "
  "Umwandlungsgrad &eta; zum inneren Schallleistungspegel Lwi; abzueglich des Rohrschalldaemmmasses TL und mit "
  "der A-Bewertung der Oktavbaender ergibt sich LpAa in dB(A).</p>",
  "<p>For gases and steam after VDMA 24422, edition January 1989: the stream power becomes the internal sound "
  "power level Lwi through the acoustic efficiency &eta;; less the pipe transmission loss TL and with the "
  "A-weighting of the octave bands this gives LpAa in dB(A).</p>"),
 ("AAGBSoundVDMA89", C("dLaCo"), 2054, "Fields\\dLaCo.htm", "Pegelkorrektur &Delta;L,Co", "Level correction &Delta;L,Co",
  "<p>Eine Korrektur in dB, die Sie zum berechneten Pegel addieren, etwa aus Messungen des Herstellers.</p>",
  "<p>A correction in dB that you add to the calculated level, for example from the manufacturer's "
  "measurements.</p>"),
 ("AAGBSoundMoreVDMA89", C("Lwi", 1), 2055, "Fields\\Lwi.htm", "Innerer Schallleistungspegel Lwi",
  "Internal sound power level Lwi",
  "<p>Der Schallleistungspegel im Rohr hinter dem Ventil in dB, ein Ergebnis der Schallberechnung: aus der "
  "Stroemungsleistung und dem akustischen Umwandlungsgrad.</p>",
  "<p>The sound power level in the pipe behind the valve in dB, a result of the noise calculation: from the "
  "stream power and the acoustic efficiency.</p>"),
 ("AAGBSoundMoreVDMA89", C("Rr"), 2056, "Fields\\Rr.htm", "Rohrschalldaemmmass TL", "Pipe transmission loss TL",
  "<p>Um wie viel dB die Rohrwand den Schall daempft, aus Innendurchmesser, Wandstaerke und Frequenz. Ein "
  "Ergebnis.</p>",
  "<p>By how many dB the pipe wall damps the sound, from inside diameter, wall thickness and frequency. A "
  "result.</p>"),
 ("AAGBSoundMoreVDMA89", C("etaL"), 2057, "Fields\\etaL.htm", "Akustischer Umwandlungsgrad &eta;",
  "Acoustic efficiency &eta;",
  "<p>Der Anteil der Stroemungsleistung, der zu Schall wird, ohne Einheit. Ein Ergebnis.</p>",
  "<p>The part of the stream power that becomes sound, without unit. A result.</p>"),
 ("AAGBSoundMoreVDMA89", C("LwAa"), 2058, "Fields\\LwAa.htm", "Schallleistungspegel LwAa",
  "Sound power level LwAa",
  "<p>Der A-bewertete Schallleistungspegel, den das Rohr abstrahlt, in dB(A). Ein Ergebnis.</p>",
  "<p>The A-weighted sound power level the pipe radiates, in dB(A). A result.</p>"),
 ("AAGBSoundIEC", ["CalcNumContainerLpAa_1"], 1011, "Fields\\LpAaIEC.htm", "Schalldruckpegel LpAa (IEC)",
  "Sound pressure level LpAa (IEC)",
  "<p>Der A-bewertete Schalldruckpegel 1 m hinter dem Ventil und 1 m vom Rohr in dB(A), fuer Fluessigkeiten nach "
  "prIEC 60534-8-4:2003: die Stroemungsleistung in der Vena contracta, turbulent und kavitierend, wird ueber "
  "akustische Wirkungsgrade zum Pegel im Rohr und durch die Rohrwand nach aussen uebertragen.</p>",
  "<p>The A-weighted sound pressure level 1 m behind the valve and 1 m from the pipe in dB(A), for liquids after "
  "prIEC 60534-8-4:2003: the stream power in the vena contracta, turbulent and cavitating, becomes the level in "
  "the pipe through acoustic efficiencies and passes the pipe wall to the outside.</p>"),
 ("AAGBSoundIEC", [], 1311, "Fields\\LpAaIEC_Gas.htm", "Schalldruckpegel LpAa (IEC, Gase)",
  "Sound pressure level LpAa (IEC, gases)",
  "<p>Fuer Gase und Dampf nach ISA-75.17-1989 (gleich DIN/IEC 534 Teil 8-3): das Programm ordnet die Stroemung nach "
  "p2 einem der Regime I bis V zu; die Stroemungsleistung wird mit dem Wirkungsgrad des Regimes zur "
  "Schallleistung, die Rohrwand daempft sie, und ein schneller Ventilaustritt fuegt eigenen Schall hinzu.</p>",
  "<p>For gases and steam after ISA-75.17-1989 (equal to DIN/IEC 534 part 8-3): the program puts the flow into one "
  "of the regimes I to V by p2; the stream power becomes sound power through the regime's efficiency, the pipe "
  "wall damps it, and a fast valve outlet adds noise of its own.</p>"),
 ("AAGBSoundMoreIEC", C("MaVC"), 2059, "Fields\\MaVC.htm", "Machzahl in der Vena contracta",
  "Mach number in the vena contracta",
  "<p>Die Machzahl des Gasstrahls an der engsten Stelle, ohne Einheit; sie waehlt das Regime. Ein Ergebnis.</p>",
  "<p>The Mach number of the gas jet at its narrowest point, without unit; it chooses the regime. A result.</p>"),
 ("AAGBSoundMoreIEC", C("Regime"), 2060, "Fields\\Regime.htm", "Regime", "Regime",
  "<p>Das Stroemungsregime I bis V nach DIN/IEC 534 Teil 8-3, aus dem Verhaeltnis p2/p1 und den Grenzdruecken "
  "des Strahls. Ein Ergebnis.</p>",
  "<p>The flow regime I to V after DIN/IEC 534 part 8-3, from the ratio p2/p1 and the jet's limit pressures. A "
  "result.</p>"),
 ("AAGBSoundVDMA79", ["CalcNumContainerLpAa_2"], 1012, "Fields\\LpAaVDMA79.htm", "Schalldruckpegel LpAa (VDMA 24422:1979)",
  "Sound pressure level LpAa (VDMA 24422:1979)",
  "<p>Der A-bewertete Schalldruckpegel nach VDMA 24422, Ausgabe Mai 1979, in dB(A), die Summe seiner Anteile: "
  "fuer Fluessigkeiten der Grundanteil LA1 aus p1 - pv, Kv und &rho;1, der Anteil LA2 aus dem Verhaeltnis x zum "
  "Kavitationsbeginn xFz, dazu die Anteile von Machzahl, Rohrleitung, schallarmer Ausfuehrung und Korrektur.</p>",
  "<p>The A-weighted sound pressure level after VDMA 24422, edition May 1979, in dB(A), the sum of its parts: for "
  "liquids the base part LA1 from p1 - pv, Kv and &rho;1, the part LA2 from the ratio x against incipient "
  "cavitation xFz, and the parts of Mach number, pipe, low-noise design and correction.</p>"),
 ("AAGBSoundVDMA79", [], 1312, "Fields\\LpAaVDMA79_Gas.htm", "Schalldruckpegel LpAa (VDMA 24422:1979, Gase)",
  "Sound pressure level LpAa (VDMA 24422:1979, gases)",
  "<p>Fuer Gase und Dampf nach VDMA 24422:05.79: der Grundanteil LA1 aus Kv, p1, t1 und der Normdichte, der Anteil "
  "LA2 aus dem Druckverhaeltnis p1/p2, dazu die Anteile von Machzahl am Austritt und Rohrleitung.</p>",
  "<p>For gases and steam after VDMA 24422:05.79: the base part LA1 from Kv, p1, t1 and the standard density, the "
  "part LA2 from the pressure ratio p1/p2, and the parts of the outlet Mach number and the pipe.</p>"),
 ("AAGBResistors", ["CalcCheckBoxUseResistors"], 2061, "Fields\\UseResistors.htm", "Nachdruckanhebung",
  "Raising the outlet pressure",
  "<p>Eingeschaltet, steht hinter dem Ventil eine Widerstandsstruktur: das Ventil arbeitet gegen den hoeheren "
  "Druck vor ihr, und der Differenzdruck teilt sich auf Ventil und Stufen.</p>",
  "<p>When on, a resistor structure stands behind the valve: the valve works against the higher pressure ahead "
  "of it, and the pressure drop is shared by valve and stages.</p>"),
 ("AAGBResistors", C("ResistorType"), 2062, "Fields\\ResistorType.htm", "Art der Widerstandsstruktur",
  "Kind of resistor structure",
  "<p>Lochscheibe, Bohrungsfeld, Einspritzduese oder ein zweites Ventil; die Art gibt FL&sup2;, xT und den "
  "Kavitationsbeiwert der Stufen.</p>",
  "<p>Orifice plate, drilled field, injection nozzle or a second valve; the kind gives FL&sup2;, xT and the "
  "cavitation coefficient of the stages.</p>"),
 ("AAGBResistors", C("NRes"), 2063, "Fields\\NRes.htm", "Anzahl der Widerstaende n", "Number of resistors n",
  "<p>Die Zahl gleicher Stufen in Reihe. Gase teilen ein Druckverhaeltnis, Fluessigkeiten ein Verhaeltnis des "
  "Drucks ueber dem Dampfdruck. Der Knopf sucht die kleinste Zahl, bei der der Pegel der Widerstaende mindestens "
  "1 dB unter dem des Ventils liegt.</p>",
  "<p>The number of equal stages in series. Gases share one pressure ratio, liquids one ratio of the pressure "
  "above the vapour pressure. The button looks for the least number at which the level of the resistors lies at "
  "least 1 dB below that of the valve.</p>"),
 ("AAGBResistors", C("dRes"), 2064, "Fields\\dRes.htm", "Bohrungsdurchmesser d", "Bore diameter d",
  "<p>Der Richtdurchmesser einer Bohrung der Stufen in mm oder in; eingegeben oder aus dem Differenzdruck der "
  "Stufe berechnet.</p>",
  "<p>The guide diameter of one bore of the stages in mm or in; entered or calculated from the stage's pressure "
  "drop.</p>"),
 ("AAGBResistors", C("p2Res"), 2065, "Fields\\p2Res.htm", "Druck nach der Widerstandsstruktur",
  "Pressure behind the resistor structure",
  "<p>Der absolute Druck hinter dem letzten Widerstand, p2,end, in den Druckeinheiten der Liste: der Druck der "
  "Anlage hinter der ganzen Struktur.</p>",
  "<p>The absolute pressure behind the last resistor, p2,end, in the pressure units of the list: the plant's "
  "pressure behind the whole structure.</p>"),
 ("AAGBResistors", C("LaTot"), 2066, "Fields\\LaTot.htm", "Gesamtschalldruckpegel", "Total sound pressure level",
  "<p>Die energetische Summe der Pegel von Ventil und Stufen in dB(A); die Stufen rechnen nach "
  "VDMA 24422:05.79.</p>",
  "<p>The energetic sum of the levels of valve and stages in dB(A); the stages calculate after "
  "VDMA 24422:05.79.</p>"),
 ("AAGBOptimization", C("vDyn") + C("VdynX"), 2067, "Fields\\vDyn.htm", "Ventilautoritaet", "Valve authority",
  "<p>Die Ventilautoritaet &Delta;p100/&Delta;p0: der Differenzdruck am offenen Ventil durch den bei "
  "geschlossenem Ventil, ohne Einheit, aus der Anlagenkennlinie durch die Betriebspunkte. Kleine Werte verzerren "
  "die Betriebskennlinie.</p>",
  "<p>The valve authority &Delta;p100/&Delta;p0: the pressure drop across the open valve over that across the "
  "closed valve, without unit, from the plant curve through the operating points. Small values distort the "
  "installed characteristic.</p>"),
 ("AAGBOptimization", C("RecommendedCharacteristic") + ["CalcCheckBoxRecommendChar"], 2068,
  "Fields\\RecommendedCharacteristic.htm", "Kennlinienempfehlung", "Recommended characteristic",
  "<p>Die Grundkennlinie (linear oder gleichprozentig), mit der die Betriebskennlinie bei der Ventilautoritaet "
  "der Anlage am geradesten wird.</p>",
  "<p>The inherent characteristic (linear or equal percentage) that makes the installed characteristic most "
  "straight at the plant's valve authority.</p>"),
 ("AAGBOptimization", C("qmax") + C("Qmin"), 2069, "Fields\\qmax.htm", "Durchfluss bei 0 % und 100 % Hub",
  "Flow at 0 % and 100 % travel",
  "<p>Die Massenstroeme qm0 und qm100 in kg/h, die das Ventil in der Anlage beim kleinsten und vollen Hub "
  "durchlaesst; sie begrenzen den nutzbaren Regelbereich.</p>",
  "<p>The mass flows qm0 and qm100 in kg/h the valve passes in the plant at least and full travel; they bound the "
  "usable control range.</p>"),
 ("AAGBHead", C("Identifier", 1), 2075, "Fields\\Identifier.htm", "Kennung", "Identifier",
  "<p>Ein freier Text, der die Berechnung benennt (etwa die Messstellennummer); mit ihm erscheint sie in der Liste "
  "der Berechnungen der Werkzeugleiste. Er geht nicht in die Rechnung ein.</p>",
  "<p>A free text that names the calculation (for example the tag number); with it the calculation shows in the "
  "tool bar's list of calculations. It does not enter the calculation.</p>"),
 ("AAGBMorePoints", ["CalcCheckBoxUse2ndOp", "CalcCheckBoxUse3rdOp"], 2070, "Fields\\UseOp.htm",
  "Zweiter und dritter Betriebspunkt", "Second and third operating points",
  "<p>Eingeschaltet, rechnet das Programm den Punkt mit seinen eigenen p1, t1, p2 und qm und demselben Ventil; "
  "der Punkt geht in die Kennlinien, die Optimierung und die Uebersicht ein. Der erste Punkt soll den groessten "
  "Durchfluss haben; &quot;Betriebspunkte sortieren&quot; ordnet die Punkte danach.</p>",
  "<p>When on, the program calculates the point with its own p1, t1, p2 and qm and the same valve; the point "
  "enters the characteristics, the optimisation and the overview. The first point should have the largest flow; "
  "&quot;sort operating points&quot; orders the points by it.</p>"),
 ("AAGBSoundMoreIEC", C("LpAe0m"), 2074, "Fields\\LpAe0m.htm", "Pegel am Rohr", "Level at the pipe",
  "<p>Der A-bewertete Schalldruckpegel unmittelbar an der Rohraussenwand (0 m Abstand) in dB(A), vor der "
  "Ausbreitung auf 1 m. Ein Ergebnis.</p>",
  "<p>The A-weighted sound pressure level right at the outer pipe wall (0 m distance) in dB(A), before the "
  "spreading to 1 m. A result.</p>"),
 ("AAGBSoundMoreVDMA79", C("La1"), 2071, "Fields\\La1.htm", "Grundanteil LA1", "Base part LA1",
  "<p>Der Grundanteil des Pegels nach VDMA 24422:05.79 in dB: fuer Fluessigkeiten "
  "18 lg(p1 - pv) + 10 lg Kv - 5 lg &rho;1 + 40, fuer Gase aus 14 lg Kv, 18 lg p1, 5 lg T1 und der Normdichte "
  "(p in bar, T in K). Ein Ergebnis.</p>",
  "<p>The base part of the level after VDMA 24422:05.79 in dB: for liquids "
  "18 lg(p1 - pv) + 10 lg Kv - 5 lg &rho;1 + 40, for gases from 14 lg Kv, 18 lg p1, 5 lg T1 and the standard "
  "density (p in bar, T in K). A result.</p>"),
 ("AAGBSoundMoreVDMA79", C("DLaMa"), 2072, "Fields\\DLaMa.htm", "Anteil der Machzahl", "Part of the Mach number",
  "<p>Fuer Gase mit eingeschalteter Machzahlkorrektur: der Anteil aus der Machzahl in der Austrittsnennweite, "
  "von -13,6 dB (Ma unter 0,02) bis 6,6 dB (Ma ueber 1). Ein Ergebnis.</p>",
  "<p>For gases with the Mach number correction on: the part from the Mach number in the outlet size, from "
  "-13.6 dB (Ma below 0.02) to 6.6 dB (Ma above 1). A result.</p>"),
 ("AAGBSoundMoreVDMA79", C("dLaRed"), 2073, "Fields\\dLaRed.htm", "Anteil bei kritischer Stroemung",
  "Part at choked flow",
  "<p>Fuer Fluessigkeiten, deren Differenzdruckverhaeltnis x ueber FL&sup2; liegt: der Anteil -10 lg FL&sup2; in "
  "dB; sonst leer. Ein Ergebnis.</p>",
  "<p>For liquids whose pressure differential ratio x lies above FL&sup2;: the part -10 lg FL&sup2; in dB; empty "
  "otherwise. A result.</p>"),
]
