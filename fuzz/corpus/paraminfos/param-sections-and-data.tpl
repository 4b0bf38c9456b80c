<html><body>
<!-- CalculationInfos Begin -->
<!-- Param_P2 Begin --><p>{Param_P2_LongLabel} {Param_P2_ShortLabel}: {Param_P2_Text} {Param_P2_Unit}</p><!-- Param_P2 End -->
<!-- Param_Unused Begin --><p>{Param_Unused_Note}</p><!-- Param_Unused End -->
<!-- param_missing_name Begin -->x<!-- param_missing_name End -->
<p>{PARAM_Q_1_comment} {Param_Text} {Param__Note} {Param_P2_Bogus}</p>
<!-- CalculationInfos End -->
<!-- not ParamNote Begin -->no note<!-- not ParamNote End -->
<!-- FileName Begin --><p>{FileName}</p><!-- FileName End -->
<p>{Date} {Year}</p>
</body></html>
