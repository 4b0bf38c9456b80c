<html>
<head>
<style>
body { font-family: sans-serif; font-size: 9pt; }
td.l { color: #555555; padding-right: 6px; vertical-align: top; }
.Symbol { font-family: Symbol; }
</style>
</head>
<body>
<!-- ParamInfos Begin -->
<h3>{ParamDisplayCaption}</h3>
<table cellspacing="0" cellpadding="2">
<!-- ParamName Begin --><tr><td class="l">{L_ParamName}</td><td>{ParamName}</td></tr><!-- ParamName End -->
<!-- ParamCaption Begin --><tr><td class="l">{L_ParamCaption}</td><td>{ParamCaption}</td></tr><!-- ParamCaption End -->
<!-- ParamShortCaption Begin --><tr><td class="l">{L_ParamShortCaption}</td><td>{ParamShortCaption}</td></tr><!-- ParamShortCaption End -->
<!-- ParamText Begin --><tr><td class="l">{L_ParamText}</td><td>{ParamText}</td></tr><!-- ParamText End -->
<!-- ParamDisplayText Begin --><tr><td class="l">{L_ParamDisplayText}</td><td>{ParamDisplayText}</td></tr><!-- ParamDisplayText End -->
<!-- ParamUnit Begin --><tr><td class="l">{L_ParamUnit}</td><td>{ParamUnit}</td></tr><!-- ParamUnit End -->
<!-- ParamState Begin --><tr><td class="l">{L_ParamState}</td><td>{ParamState}</td></tr><!-- ParamState End -->
<!-- ParamMessage Begin --><tr><td class="l">{L_ParamMessage}</td><td>{ParamMessage}</td></tr><!-- ParamMessage End -->
<!-- not ParamMessage Begin --><tr><td class="l"></td><td>-</td></tr><!-- not ParamMessage End -->
<!-- ParamNote Begin --><tr><td class="l">{L_ParamNote}</td><td>{ParamNote}</td></tr><!-- ParamNote End -->
<!-- ParamComment Begin --><tr><td class="l">{L_ParamComment}</td><td>{ParamComment}</td></tr><!-- ParamComment End -->
</table>
<!-- ParamDisplayCaption Begin --><!-- ParamDisplayCaption End -->
<!-- not ParamUnit Begin --><!-- not ParamUnit End -->
<!-- ParamInfos End -->
<!-- CalculationInfos Begin -->
<hr>
<!-- Param_p1 Begin --><p>p<sub>1</sub>: {Param_p1_Text} {Param_p1_Unit} ({Param_p1_LongLabel}, {Param_p1_ShortLabel})</p><!-- Param_p1 End -->
<!-- Param_p1 Begin --><p>{Param_p1_Note} {Param_p1_Comment} {Param_p1_DisplayText}</p><!-- Param_p1 End -->
<!-- FileName Begin --><p>{FileName}</p><!-- FileName End -->
<!-- CalculationInfos End -->
<!-- ControlInfos Begin --><p>{ControlName} {ControlType} {HelpFileName}</p><!-- ControlInfos End -->
<!-- ControlList Begin --><p></p><!-- ControlList End -->
<p><small>{Date} &copy; {Year}</small></p>
</body>
</html>
