<html>
<head>
<meta http-equiv="Content-Type" content="text/html; charset=utf-8">
<title>Link Error</title>
<style type="text/css">
body { font-family: sans-serif; font-size: 10pt; background-color: #FFFFFF; margin: 6px; }
h1 { font-size: 13pt; color: #202070; margin: 0 0 4px 0; }
h2 { font-size: 11pt; color: #202070; }
.filename { font-family: monospace; color: #004080; }
.important { font-weight: bold; color: #A00000; }
.warning { font-weight: bold; color: #C06000; }
.mini { font-size: 8pt; color: #606060; font-weight: normal; }
.mini_right { font-size: 8pt; color: #606060; text-align: right; }
</style>
</head>
<body>
<!-- ErrorText -->
</body>
</html>
