# The control-valve help's window page (file, context id, German title, English title, German body, English body),
# the index entries of the symbols (symbol as text, the field page that explains it) and the fields a group page
# lists beside its own (a field shown in several groups has its page in the first).

WINDOW = ("Pages\\Window.htm", 3000, "Das Stellventilfenster", "The control-valve window",
  "<p>Im Stellventilfenster bemessen und pruefen Sie ein Stellventil. Die Navigationsleiste links waehlt die Seite; "
  "jede Seite ordnet ihre Felder in Gruppen. F1 auf einem Feld zeigt seine Seite dieser Hilfe, sonst die seiner "
  "Gruppe oder Seite. Fuer Gase und Dampf zeigen einige Felder eine eigene Seite.</p>",
  "<p>In the control-valve window you size and check a control valve. The navigation bar on the left chooses the "
  "page; each page arranges its fields in groups. F1 on a field shows its page of this help, otherwise that of its "
  "group or page. For gases and steam some fields show a page of their own.</p>")

SYMBOLS = [
 ("p1", "Fields\\P1.htm"), ("p2", "Fields\\p2.htm"), ("t1", "Fields\\T1.htm"), ("t2", "Fields\\t2.htm"),
 ("qm", "Fields\\Qm.htm"), ("qv", "Fields\\Qv.htm"), ("qn", "Fields\\Qn.htm"), ("Kv", "Fields\\kv.htm"),
 ("Kvs", "Fields\\kvs.htm"), ("Kv/Kvs", "Fields\\kvkvs.htm"), ("\u0394p", "Fields\\dp.htm"),
 ("\u03c11", "Fields\\Rho1.htm"), ("pv", "Fields\\Pv1.htm"), ("\u03ba", "Fields\\Kappa1.htm"),
 ("Z", "Fields\\Z1.htm"), ("M", "Fields\\M.htm"), ("pc", "Fields\\Pc.htm"), ("tc", "Fields\\Tc.htm"),
 ("cf", "Fields\\Cf.htm"), ("\u03b7 (Viskositaet/viscosity)", "Fields\\Eta1.htm"), ("\u03bd", "Fields\\Ny1.htm"),
 ("Rev", "Fields\\Re.htm"), ("FR", "Fields\\fr.htm"), ("FL\u00b2", "Fields\\fl2_75.htm"), ("xT", "Fields\\xt_75.htm"),
 ("Fd", "Fields\\fd_75.htm"), ("Fp", "Fields\\fp.htm"), ("FLP\u00b2", "Fields\\flp2.htm"), ("h/h100", "Fields\\h.htm"),
 ("\u03c3", "Fields\\Sigma.htm"), ("\u03c3v, \u03c3mr", "Fields\\SigmaLimits.htm"), ("u1, u2", "Fields\\u.htm"),
 ("u1,max, u2,max", "Fields\\MaxU.htm"), ("DN", "Fields\\DNV.htm"), ("DN1, DN2, PN", "Fields\\DN.htm"),
 ("Da, s", "Fields\\DaP.htm"), ("Di", "Fields\\DiP.htm"), ("LpAa", "Fields\\LpAaVDMA89.htm"),
 ("Lwi", "Fields\\Lwi.htm"), ("LwAa", "Fields\\LwAa.htm"), ("TL", "Fields\\Rr.htm"),
 ("\u03b7 (Schall/noise)", "Fields\\etaL.htm"), ("MaVC", "Fields\\MaVC.htm"), ("vDyn", "Fields\\vDyn.htm"),
 ("n (Widerstaende/resistors)", "Fields\\NRes.htm"), ("p2,end", "Fields\\p2Res.htm"),
 ("qm0, qm100", "Fields\\qmax.htm"), ("Kv,fit", "Fields\\KvRed.htm"),
]

ALSO = {
 "AAGBPipeOut": ["Fields\\EnterDi.htm", "Fields\\DN.htm", "Fields\\DaP.htm", "Fields\\DiP.htm", "Fields\\u.htm"],
 "AAGBSoundIEC": ["Fields\\NoiseNormLiquid.htm", "Fields\\NoiseNormGas.htm"],
 "AAGBSoundVDMA79": ["Fields\\NoiseNormLiquid.htm", "Fields\\NoiseNormGas.htm"],
 "AAGBSoundMoreIEC": ["Fields\\Lwi.htm"],
 "AAGBUtilisationMorePoints": ["Fields\\h.htm", "Fields\\kv.htm"],
 "AAGBIsaMorePoints": ["Fields\\Sigma.htm"],
 "AAGBMorePoints": ["Fields\\P1.htm", "Fields\\T1.htm", "Fields\\p2.htm", "Fields\\Qm.htm"],
 "AAGBHeadOverview": ["Fields\\WhatToCalculate.htm"],
 "AAGBMediumOverview": ["Fields\\Fluidname.htm", "Fields\\Phase.htm"],
 "AAGBValveOverview": ["Fields\\ValveType.htm", "Fields\\DNV.htm", "Fields\\kvs.htm", "Fields\\fl2_75.htm",
                       "Fields\\xt_75.htm", "Fields\\fd_75.htm"],
 "AAGBOperatingOverview": ["Fields\\Qm.htm", "Fields\\Qv.htm", "Fields\\Qn.htm", "Fields\\P1.htm", "Fields\\p2.htm",
                           "Fields\\T1.htm", "Fields\\kv.htm", "Fields\\h.htm"],
 "AAGBPipesOverview": ["Fields\\DN.htm", "Fields\\u.htm"],
}
