<html>
<head><title>{ParamName}</title></head>
<body>
<h3>{ParamCaption} ({ParamShortCaption})</h3>
<table border="1" cellspacing="0" cellpadding="3">
<tr><td>Name</td><td>{ParamName}</td></tr>
<tr><td>Caption</td><td>{ParamCaption}</td></tr>
<tr><td>ShortCaption</td><td>{ParamShortCaption}</td></tr>
<tr><td>Text</td><td>{ParamText}</td></tr>
<tr><td>DisplayText</td><td>{ParamDisplayText}</td></tr>
<tr><td>Message</td><td>{ParamMessage}</td></tr>
<tr><td>Note</td><td>{ParamNote}</td></tr>
<tr><td>Comment</td><td>{ParamComment}</td></tr>
</table>
<h3>Control</h3>
<table border="1" cellspacing="0" cellpadding="3">
<tr><td>Name</td><td>{ControlName}</td></tr>
<tr><td>Type</td><td>{ControlType}</td></tr>
<tr><td>Font</td><td>{ControlFontName}, {ControlFontSize} pt, {ControlFontCharset}, parent font: {ControlParentFont}</td></tr>
<tr><td>Frame</td><td>{ControlFrame}</td></tr>
<tr><td>Help</td><td>{HelpFileName}</td></tr>
</table>
<h3>Child controls</h3>
<table border="1" cellspacing="0" cellpadding="3">
<tr><th>Name</th><th>Type</th><th>Item</th></tr>
<!-- ControlList Begin --><tr><td>{SubControlName}</td><td>{SubControlType}</td><td>{SubControlItem}</td></tr>
<!-- ControlList End -->
</table>
</body>
</html>
