# Field pages of the control-valve window, German and English: (item name, context id, file, German title,
# English title, German body, English body). An id in 1003-1099 is a field whose help differs for gases; its gas
# page has the id + 300 and follows it here. Written for this program from what its engines compute.

FIELDS = [
 ("P1", 2001, "Fields\\P1.htm", "Eintrittsdruck p1", "Inlet pressure p1",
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
 ("p2", 2002, "Fields\\p2.htm", "Austrittsdruck p2", "Outlet pressure p2",
  "<p>Der absolute Druck hinter dem Ventil im ersten Betriebspunkt, in den Druckeinheiten der Liste. Eingabe "
  "oder, wenn Kv-Wert und Durchfluss gegeben sind, Ergebnis. Er muss unter p1 liegen; liegt er unter dem "
  "Dampfdruck, meldet das Programm Flashing.</p>",
  "<p>The absolute pressure behind the valve at the first operating point, in the pressure units of the list. "
  "An input or, when Kv and flow are given, a result. It must lie below p1; below the vapour pressure the "
  "program reports flashing.</p>"),
 ("T1", 2003, "Fields\\T1.htm", "Betriebstemperatur t1", "Operating temperature t1",
  "<p>Die Temperatur des Mediums vor dem Ventil, in &deg;C, K oder &deg;F. Eine Eingabe; aus ihr und p1 "
  "berechnet die Stoffwertberechnung Dichte, Viskositaet, Dampfdruck und die Phase.</p>",
  "<p>The temperature of the medium ahead of the valve, in &deg;C, K or &deg;F. An input; from it and p1 the "
  "property calculation gets density, viscosity, vapour pressure and the phase.</p>"),
 ("Qv", 2004, "Fields\\Qv.htm", "Volumenstrom qv", "Volumetric flow rate qv",
  "<p>Der Volumenstrom im ersten Betriebspunkt, in m&sup3;/h, l/min und weiteren Einheiten der Liste; bei Gasen "
  "auch im Normzustand. Eingabe anstelle des Massenstroms, oder Ergebnis, wenn der Kv-Wert gegeben ist. "
  "qv = qm / &rho;1.</p>",
  "<p>The volumetric flow at the first operating point, in m&sup3;/h, l/min and further units of the list; for "
  "gases also at standard conditions. An input in place of the mass flow, or a result when Kv is given. "
  "qv = qm / &rho;1.</p>"),
 ("kv", 1004, "Fields\\kv.htm", "Durchflusskoeffizient Kv", "Flow coefficient Kv",
  "<p>Der Durchflusskoeffizient des Ventils im ersten Betriebspunkt in m&sup3;/h: der Wasserstrom bei 1 bar "
  "Differenzdruck. Das Programm berechnet ihn nach IEC 60534-2-1; fuer Fluessigkeiten "
  "Kv = qv &radic;((&rho;1/&rho;0)/&Delta;p), bei kritischer Stroemung mit &Delta;pc = FL&sup2; (p1 - FF pv), "
  "bei nicht turbulenter Stroemung mit dem Reynolds-Faktor FR und mit dem Rohrgeometriefaktor Fp.</p>",
  "<p>The valve's flow coefficient at the first operating point in m&sup3;/h: the water flow at 1 bar pressure "
  "drop. The program calculates it after IEC 60534-2-1; for liquids Kv = qv &radic;((&rho;1/&rho;0)/&Delta;p), "
  "for choked flow with &Delta;pc = FL&sup2; (p1 - FF pv), for flow that is not turbulent with the Reynolds "
  "factor FR, and with the piping geometry factor Fp.</p>"),
 ("kv", 1304, "Fields\\kv_Gas.htm", "Durchflusskoeffizient Kv (Gase)", "Flow coefficient Kv (gases)",
  "<p>Der Durchflusskoeffizient des Ventils fuer Gase und Dampf in m&sup3;/h, nach IEC 60534-2-1 aus dem "
  "Massenstrom mit dem Expansionsfaktor Y = 1 - x/(3 F&gamma; xT), F&gamma; = &kappa;/1,4; das "
  "Differenzdruckverhaeltnis x ist auf F&gamma; xT begrenzt (kritische Stroemung).</p>",
  "<p>The valve's flow coefficient for gases and steam in m&sup3;/h, after IEC 60534-2-1 from the mass flow with "
  "the expansion factor Y = 1 - x/(3 F&gamma; xT), F&gamma; = &kappa;/1.4; the pressure drop ratio x is limited "
  "to F&gamma; xT (choked flow).</p>"),
]
