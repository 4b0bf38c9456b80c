<p>N={ParamName}|C={ParamCaption}|S={ParamShortCaption}|T={ParamText}|M={ParamMessage}|Note={ParamNote}</p>
<p>Ctl={ControlName}|Type={ControlType}|Help={HelpFileName}|Font={ControlFontName}</p>
<ul><!-- ControlList Begin --><li>{SubControlName}:{SubControlType}:{SubControlItem}</li><!-- ControlList End --></ul>
